-- The books' schema, version 8: indexes that hold, beside the columns a sum is looked up
-- by, every column it reads, so what the screens sum on every visit (what is owed, the
-- month's VAT) is read from the index alone, without a row of the documents, their
-- lines or the expenses. Where it grows an index, the old columns stay its first ones.

-- What each client owes in each currency, and what the open invoices of a currency
-- carry and how much of it is past due.
CREATE INDEX zelto_documentos_saldos ON zelto_documentos (tipo, estado, cliente_id, moneda, total_c, aplicado_c, vence);

-- What the pending expenses of a currency still owe.
CREATE INDEX zelto_gastos_saldos ON zelto_gastos (estado, moneda, total_c, pagado_c);

-- The documents of a kind issued within some days, with their tax and subtotal: the VAT,
-- the income tax and the profitability of those days.
DROP INDEX zelto_documentos_fecha;
CREATE INDEX zelto_documentos_fecha ON zelto_documentos (tipo, fecha, estado, moneda, impuesto_c, subtotal_c, id);

-- A document's lines by their rate, taxed or not.
DROP INDEX zelto_documento_lineas_doc;
CREATE INDEX zelto_documento_lineas_doc ON zelto_documento_lineas (documento_id, tasa, subtotal_c);

-- The VAT the expenses of some days give credit for.
CREATE INDEX zelto_gastos_iva ON zelto_gastos (fecha, iva_acreditable, estado, moneda, impuesto_c);
