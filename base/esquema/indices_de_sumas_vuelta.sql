-- Undoes the books' schema version 8: drops the indexes it added and puts back those it
-- grew as they were.
DROP INDEX IF EXISTS zelto_gastos_iva;
DROP INDEX IF EXISTS zelto_documento_lineas_doc;
CREATE INDEX zelto_documento_lineas_doc ON zelto_documento_lineas (documento_id);
DROP INDEX IF EXISTS zelto_documentos_fecha;
CREATE INDEX zelto_documentos_fecha ON zelto_documentos (tipo, fecha);
DROP INDEX IF EXISTS zelto_gastos_saldos;
DROP INDEX IF EXISTS zelto_documentos_saldos;
