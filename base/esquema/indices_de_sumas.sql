-- The books' schema, version 8: indexes that hold, beside the state they are summed by,
-- every column the sums of what is owed read, so the balances of a decade's invoices
-- and expenses are summed from the index alone, client by client and currency by
-- currency, without reading a row of the documents or the expenses.

-- What each client owes in each currency, and what the open invoices of a currency
-- carry and how much of it is past due.
CREATE INDEX zelto_documentos_saldos ON zelto_documentos (tipo, estado, cliente_id, moneda, total_c, aplicado_c, vence);

-- What the pending expenses of a currency still owe.
CREATE INDEX zelto_gastos_saldos ON zelto_gastos (estado, moneda, total_c, pagado_c);
