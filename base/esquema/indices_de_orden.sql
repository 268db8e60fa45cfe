-- The books' schema, version 7: indexes that hand the lists and the journal their rows in
-- the order they show them, so a screen reads the rows that fill its view first without
-- sorting the whole table. Each index leaves out nothing an older one served: where it
-- grows an index, the old columns stay its first ones.

-- The journal, newest first in one currency; and the entries of one day in number order,
-- which the ledger's first lines walk day by day.
CREATE INDEX zelto_asientos_moneda_fecha ON zelto_asientos (moneda, fecha, numero);

-- The reversal of an entry, which the guard on posted entries looks for before one is
-- marked reversed.
CREATE INDEX zelto_asientos_revierte ON zelto_asientos (revierte_id);

-- The lines of one entry on one account in their place within it.
DROP INDEX zelto_asiento_lineas_asiento;
CREATE INDEX zelto_asiento_lineas_asiento ON zelto_asiento_lineas (asiento_id, cuenta_id, orden);

-- A kind of sales document, newest first: by issue, or by creation while not issued.
CREATE INDEX zelto_documentos_lista ON zelto_documentos (tipo, coalesce(emitido, creado), fecha);

-- Open invoices, the oldest due first (an invoice without a due date is due the day it
-- was issued).
CREATE INDEX zelto_documentos_abiertos ON zelto_documentos (tipo, estado, coalesce(vence, fecha), fecha, numero);

-- Collections, newest first.
CREATE INDEX zelto_cobros_fecha ON zelto_cobros (fecha, creado);

-- The first application of a collection or a credit, in the order it was made.
DROP INDEX zelto_aplicaciones_origen;
CREATE INDEX zelto_aplicaciones_origen ON zelto_aplicaciones (origen, origen_id, creado, id);

-- Expenses, newest first.
DROP INDEX zelto_gastos_fecha;
CREATE INDEX zelto_gastos_fecha ON zelto_gastos (fecha, creado);

-- Pending expenses, the oldest due first (an expense without a due date is due the day
-- it was made).
CREATE INDEX zelto_gastos_por_pagar ON zelto_gastos (estado, coalesce(vence, fecha), fecha, creado);
