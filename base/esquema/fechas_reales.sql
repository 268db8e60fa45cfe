-- The books' schema, version 3: a dated row that reaches the books holds a real day.
-- An entry, a numbered document, a collection, an expense, a payment or a movement
-- dated "" or 31 February would drop out of every period's statements while still
-- counting in the balance sheet, so the database refuses it whatever the interface
-- sends: date(x) gives back x only for a real day written YYYY-MM-DD. Rows already in
-- older books are not rewritten, and the guards fire only when a date is written, so
-- such books still open, are read, backed up and restored as before.

CREATE TRIGGER zelto_fecha_asiento_alta
BEFORE INSERT ON zelto_asientos
FOR EACH ROW
WHEN date(NEW.fecha) IS NOT NEW.fecha
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_asiento_cambio
BEFORE UPDATE OF fecha ON zelto_asientos
FOR EACH ROW
WHEN date(NEW.fecha) IS NOT NEW.fecha
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

-- A draft or a quote may wait for its dates; a document is held to them once it has
-- its number, which is also the moment an invoice or a credit note is posted.
CREATE TRIGGER zelto_fecha_documento_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN NEW.numero IS NOT NULL
 AND (date(NEW.fecha) IS NOT NEW.fecha OR (NEW.vence IS NOT NULL AND date(NEW.vence) IS NOT NEW.vence))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_documento_cambio
BEFORE UPDATE OF numero, fecha, vence ON zelto_documentos
FOR EACH ROW
WHEN NEW.numero IS NOT NULL
 AND (date(NEW.fecha) IS NOT NEW.fecha OR (NEW.vence IS NOT NULL AND date(NEW.vence) IS NOT NEW.vence))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_cobro_alta
BEFORE INSERT ON zelto_cobros
FOR EACH ROW
WHEN date(NEW.fecha) IS NOT NEW.fecha
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_cobro_cambio
BEFORE UPDATE OF fecha ON zelto_cobros
FOR EACH ROW
WHEN date(NEW.fecha) IS NOT NEW.fecha
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_gasto_alta
BEFORE INSERT ON zelto_gastos
FOR EACH ROW
WHEN date(NEW.fecha) IS NOT NEW.fecha OR (NEW.vence IS NOT NULL AND date(NEW.vence) IS NOT NEW.vence)
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_gasto_cambio
BEFORE UPDATE OF fecha, vence ON zelto_gastos
FOR EACH ROW
WHEN date(NEW.fecha) IS NOT NEW.fecha OR (NEW.vence IS NOT NULL AND date(NEW.vence) IS NOT NEW.vence)
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_pago_alta
BEFORE INSERT ON zelto_pagos
FOR EACH ROW
WHEN date(NEW.fecha) IS NOT NEW.fecha
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_pago_cambio
BEFORE UPDATE OF fecha ON zelto_pagos
FOR EACH ROW
WHEN date(NEW.fecha) IS NOT NEW.fecha
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_movimiento_alta
BEFORE INSERT ON zelto_movimientos
FOR EACH ROW
WHEN date(NEW.fecha) IS NOT NEW.fecha
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_movimiento_cambio
BEFORE UPDATE OF fecha ON zelto_movimientos
FOR EACH ROW
WHEN date(NEW.fecha) IS NOT NEW.fecha
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;
