-- Undoes the books' schema version 7: drops the indexes it added and puts back those it
-- grew as they were.
DROP INDEX IF EXISTS zelto_gastos_por_pagar;
DROP INDEX IF EXISTS zelto_gastos_fecha;
CREATE INDEX zelto_gastos_fecha ON zelto_gastos (fecha);
DROP INDEX IF EXISTS zelto_aplicaciones_origen;
CREATE INDEX zelto_aplicaciones_origen ON zelto_aplicaciones (origen, origen_id);
DROP INDEX IF EXISTS zelto_cobros_fecha;
DROP INDEX IF EXISTS zelto_documentos_abiertos;
DROP INDEX IF EXISTS zelto_documentos_lista;
DROP INDEX IF EXISTS zelto_asiento_lineas_asiento;
CREATE INDEX zelto_asiento_lineas_asiento ON zelto_asiento_lineas (asiento_id);
DROP INDEX IF EXISTS zelto_asientos_moneda_fecha;
DROP INDEX IF EXISTS zelto_asientos_revierte;
