-- Undoes the books' schema version 8: drops the indexes it added.
DROP INDEX IF EXISTS zelto_gastos_saldos;
DROP INDEX IF EXISTS zelto_documentos_saldos;
