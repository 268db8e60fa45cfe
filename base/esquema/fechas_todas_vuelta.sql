-- Undoes the books' schema version 5: drops the guards it added and puts back those of
-- version 3 as that version wrote them.
DROP TRIGGER IF EXISTS zelto_fecha_cuenta_banco_cambio;
DROP TRIGGER IF EXISTS zelto_fecha_cuenta_banco_alta;
DROP TRIGGER IF EXISTS zelto_fecha_registro_fiscal_cambio;
DROP TRIGGER IF EXISTS zelto_fecha_registro_fiscal_alta;
DROP TRIGGER IF EXISTS zelto_fecha_presupuesto_cambio;
DROP TRIGGER IF EXISTS zelto_fecha_presupuesto_alta;
DROP TRIGGER IF EXISTS zelto_fecha_tipo_cambio_cambio;
DROP TRIGGER IF EXISTS zelto_fecha_tipo_cambio_alta;
DROP TRIGGER IF EXISTS zelto_fecha_linea_banco_cambio;
DROP TRIGGER IF EXISTS zelto_fecha_linea_banco_alta;
DROP TRIGGER IF EXISTS zelto_fecha_aplicacion_cambio;
DROP TRIGGER IF EXISTS zelto_fecha_aplicacion_alta;
DROP TRIGGER IF EXISTS zelto_fecha_movimiento_cambio;
DROP TRIGGER IF EXISTS zelto_fecha_movimiento_alta;
DROP TRIGGER IF EXISTS zelto_fecha_pago_cambio;
DROP TRIGGER IF EXISTS zelto_fecha_pago_alta;
DROP TRIGGER IF EXISTS zelto_fecha_gasto_cambio;
DROP TRIGGER IF EXISTS zelto_fecha_gasto_alta;
DROP TRIGGER IF EXISTS zelto_fecha_cobro_cambio;
DROP TRIGGER IF EXISTS zelto_fecha_cobro_alta;
DROP TRIGGER IF EXISTS zelto_fecha_documento_cambio;
DROP TRIGGER IF EXISTS zelto_fecha_documento_alta;
DROP TRIGGER IF EXISTS zelto_fecha_asiento_cambio;
DROP TRIGGER IF EXISTS zelto_fecha_asiento_alta;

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
