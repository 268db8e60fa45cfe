-- The books' schema, version 5: every dated row holds a real day of a real year. The
-- settlements of invoices, bank statement lines, exchange rates, budgets, tax records and
-- the opening day of a funds account join the entries, numbered documents, collections,
-- expenses, payments and movements that version 3 guards; and every guard, old and new,
-- also refuses a year before 0001 ("0000-01-01", "-0001-01-01"), which date() gives back
-- unchanged but no calendar of the books can show. As in version 3, rows already in the
-- books are not rewritten and a guard fires only when a date is written.

-- The guards of version 3, remade with the year.
DROP TRIGGER zelto_fecha_asiento_alta;
DROP TRIGGER zelto_fecha_asiento_cambio;
DROP TRIGGER zelto_fecha_documento_alta;
DROP TRIGGER zelto_fecha_documento_cambio;
DROP TRIGGER zelto_fecha_cobro_alta;
DROP TRIGGER zelto_fecha_cobro_cambio;
DROP TRIGGER zelto_fecha_gasto_alta;
DROP TRIGGER zelto_fecha_gasto_cambio;
DROP TRIGGER zelto_fecha_pago_alta;
DROP TRIGGER zelto_fecha_pago_cambio;
DROP TRIGGER zelto_fecha_movimiento_alta;
DROP TRIGGER zelto_fecha_movimiento_cambio;

CREATE TRIGGER zelto_fecha_asiento_alta
BEFORE INSERT ON zelto_asientos
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_asiento_cambio
BEFORE UPDATE OF fecha ON zelto_asientos
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

-- A draft or a quote still waits for its dates; only a numbered document is held to them.
CREATE TRIGGER zelto_fecha_documento_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN NEW.numero IS NOT NULL
 AND ((date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
  OR (NEW.vence IS NOT NULL AND (date(NEW.vence) IS NOT NEW.vence OR NEW.vence < '0001')))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_documento_cambio
BEFORE UPDATE OF numero, fecha, vence ON zelto_documentos
FOR EACH ROW
WHEN NEW.numero IS NOT NULL
 AND ((date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
  OR (NEW.vence IS NOT NULL AND (date(NEW.vence) IS NOT NEW.vence OR NEW.vence < '0001')))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_cobro_alta
BEFORE INSERT ON zelto_cobros
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_cobro_cambio
BEFORE UPDATE OF fecha ON zelto_cobros
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_gasto_alta
BEFORE INSERT ON zelto_gastos
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
  OR (NEW.vence IS NOT NULL AND (date(NEW.vence) IS NOT NEW.vence OR NEW.vence < '0001'))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_gasto_cambio
BEFORE UPDATE OF fecha, vence ON zelto_gastos
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
  OR (NEW.vence IS NOT NULL AND (date(NEW.vence) IS NOT NEW.vence OR NEW.vence < '0001'))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_pago_alta
BEFORE INSERT ON zelto_pagos
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_pago_cambio
BEFORE UPDATE OF fecha ON zelto_pagos
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_movimiento_alta
BEFORE INSERT ON zelto_movimientos
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_movimiento_cambio
BEFORE UPDATE OF fecha ON zelto_movimientos
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

-- The dates version 3 left unguarded.

-- The day a collection, a credit note or a credit balance settles an invoice.
CREATE TRIGGER zelto_fecha_aplicacion_alta
BEFORE INSERT ON zelto_aplicaciones
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_aplicacion_cambio
BEFORE UPDATE OF fecha ON zelto_aplicaciones
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

-- A bank statement's line, as imported.
CREATE TRIGGER zelto_fecha_linea_banco_alta
BEFORE INSERT ON zelto_lineas_banco
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_linea_banco_cambio
BEFORE UPDATE OF fecha ON zelto_lineas_banco
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

-- The day an exchange rate holds for.
CREATE TRIGGER zelto_fecha_tipo_cambio_alta
BEFORE INSERT ON zelto_tipos_cambio
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_tipo_cambio_cambio
BEFORE UPDATE OF fecha ON zelto_tipos_cambio
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

-- A budget's period.
CREATE TRIGGER zelto_fecha_presupuesto_alta
BEFORE INSERT ON zelto_presupuestos
FOR EACH ROW
WHEN (date(NEW.desde) IS NOT NEW.desde OR NEW.desde < '0001')
  OR (date(NEW.hasta) IS NOT NEW.hasta OR NEW.hasta < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_presupuesto_cambio
BEFORE UPDATE OF desde, hasta ON zelto_presupuestos
FOR EACH ROW
WHEN (date(NEW.desde) IS NOT NEW.desde OR NEW.desde < '0001')
  OR (date(NEW.hasta) IS NOT NEW.hasta OR NEW.hasta < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

-- A tax record's period, and the days it was filed and paid once they are known.
CREATE TRIGGER zelto_fecha_registro_fiscal_alta
BEFORE INSERT ON zelto_registros_fiscales
FOR EACH ROW
WHEN (date(NEW.desde) IS NOT NEW.desde OR NEW.desde < '0001')
  OR (date(NEW.hasta) IS NOT NEW.hasta OR NEW.hasta < '0001')
  OR (NEW.presentado IS NOT NULL AND (date(NEW.presentado) IS NOT NEW.presentado OR NEW.presentado < '0001'))
  OR (NEW.pagado IS NOT NULL AND (date(NEW.pagado) IS NOT NEW.pagado OR NEW.pagado < '0001'))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_registro_fiscal_cambio
BEFORE UPDATE OF desde, hasta, presentado, pagado ON zelto_registros_fiscales
FOR EACH ROW
WHEN (date(NEW.desde) IS NOT NEW.desde OR NEW.desde < '0001')
  OR (date(NEW.hasta) IS NOT NEW.hasta OR NEW.hasta < '0001')
  OR (NEW.presentado IS NOT NULL AND (date(NEW.presentado) IS NOT NEW.presentado OR NEW.presentado < '0001'))
  OR (NEW.pagado IS NOT NULL AND (date(NEW.pagado) IS NOT NEW.pagado OR NEW.pagado < '0001'))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

-- The day of a funds account's opening amount, when it has one.
CREATE TRIGGER zelto_fecha_cuenta_banco_alta
BEFORE INSERT ON zelto_cuentas_banco
FOR EACH ROW
WHEN (NEW.fecha_inicial IS NOT NULL AND (date(NEW.fecha_inicial) IS NOT NEW.fecha_inicial OR NEW.fecha_inicial < '0001'))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_cuenta_banco_cambio
BEFORE UPDATE OF fecha_inicial ON zelto_cuentas_banco
FOR EACH ROW
WHEN (NEW.fecha_inicial IS NOT NULL AND (date(NEW.fecha_inicial) IS NOT NEW.fecha_inicial OR NEW.fecha_inicial < '0001'))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;
