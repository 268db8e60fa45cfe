-- Undoes the books' schema version 2: the totals' triggers, then their table.
DROP TRIGGER IF EXISTS zelto_sumas_linea_cambio;
DROP TRIGGER IF EXISTS zelto_sumas_linea_baja;
DROP TRIGGER IF EXISTS zelto_sumas_linea_alta;
DROP TRIGGER IF EXISTS zelto_sumas_asiento_baja;
DROP TRIGGER IF EXISTS zelto_sumas_asiento_sale;
DROP TRIGGER IF EXISTS zelto_sumas_asiento_entra;
DROP TABLE IF EXISTS zelto_sumas_diarias;
