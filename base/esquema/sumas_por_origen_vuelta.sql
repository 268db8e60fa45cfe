-- Undoes the totals by origin: their triggers, then their table.
DROP TRIGGER IF EXISTS zelto_origen_linea_cambio;
DROP TRIGGER IF EXISTS zelto_origen_linea_baja;
DROP TRIGGER IF EXISTS zelto_origen_linea_alta;
DROP TRIGGER IF EXISTS zelto_origen_asiento_baja;
DROP TRIGGER IF EXISTS zelto_origen_revertido_cambia;
DROP TRIGGER IF EXISTS zelto_origen_asiento_sale;
DROP TRIGGER IF EXISTS zelto_origen_asiento_entra;
DROP TABLE IF EXISTS zelto_sumas_por_origen;
