-- The books' schema, version 6: the guards close what a statement could still slip past
-- them. A line may enter, leave or change only within a draft, judged by the entry it
-- comes from and the entry it goes to. An entry counts in the books only once it is
-- posted balanced: it is born a draft (or balanced, checked as a posting is), and a
-- draft leaves that state only to be posted. A posted entry changes only by its
-- reversal, which marks it "revertido" once the posted mirror that cancels it is in the
-- books, leaving every other column as it was. A document past draft holds a real day
-- whether it is numbered or not. And every amount in cents is a whole number: the
-- journal's lines and the totals kept from them stay below 10^15 (a trillion colones in
-- cents) so that no sum the reports take of them can overflow. As in versions 3 and 5,
-- no row already in the books is rewritten: a row that breaks a new guard stays as it is
-- (the runner reports it), and a guard judges only what a statement writes.

-- A line is judged by the entry it leaves and by the entry it joins.
DROP TRIGGER zelto_lineas_cambio_inmutable;

CREATE TRIGGER zelto_lineas_cambio_inmutable
BEFORE UPDATE ON zelto_asiento_lineas
FOR EACH ROW
WHEN (SELECT estado FROM zelto_asientos WHERE id = OLD.asiento_id) <> 'borrador'
  OR (SELECT estado FROM zelto_asientos WHERE id = NEW.asiento_id) <> 'borrador'
BEGIN
  SELECT RAISE(ABORT, 'asiento_mayorizado');
END;

-- Leaving draft is posting, and posting asks for at least two lines that balance with
-- something on each side.
DROP TRIGGER zelto_asiento_cuadrado;

CREATE TRIGGER zelto_asiento_cuadrado
BEFORE UPDATE OF estado ON zelto_asientos
FOR EACH ROW
WHEN OLD.estado = 'borrador' AND NEW.estado <> 'borrador' AND (
  NEW.estado <> 'mayorizado'
  OR (SELECT coalesce(sum(debe_c), 0) - coalesce(sum(haber_c), 0)
        FROM zelto_asiento_lineas WHERE asiento_id = NEW.id) <> 0
  OR (SELECT count(*) FROM zelto_asiento_lineas WHERE asiento_id = NEW.id) < 2
  OR (SELECT coalesce(sum(debe_c), 0) FROM zelto_asiento_lineas WHERE asiento_id = NEW.id) = 0
)
BEGIN
  SELECT RAISE(ABORT, 'asiento_descuadrado');
END;

-- A new entry has no lines yet, so one born posted or reversed never balances.
CREATE TRIGGER zelto_asiento_nace_borrador
BEFORE INSERT ON zelto_asientos
FOR EACH ROW
WHEN NEW.estado <> 'borrador' AND (
  NEW.estado <> 'mayorizado'
  OR (SELECT coalesce(sum(debe_c), 0) - coalesce(sum(haber_c), 0)
        FROM zelto_asiento_lineas WHERE asiento_id = NEW.id) <> 0
  OR (SELECT count(*) FROM zelto_asiento_lineas WHERE asiento_id = NEW.id) < 2
  OR (SELECT coalesce(sum(debe_c), 0) FROM zelto_asiento_lineas WHERE asiento_id = NEW.id) = 0
)
BEGIN
  SELECT RAISE(ABORT, 'asiento_descuadrado');
END;

-- The reversal's mirror is posted in the same batch just before the reversed entry is
-- marked: an entry that names this one in revierte_id, in its currency, whose lines and
-- this entry's cancel out account by account. Nothing else of the entry moves with the
-- mark, so it keeps counting on its own day, in its own currency and under its origin.
DROP TRIGGER zelto_asiento_inmutable;

CREATE TRIGGER zelto_asiento_inmutable
BEFORE UPDATE ON zelto_asientos
FOR EACH ROW
WHEN OLD.estado <> 'borrador' AND NOT (
  OLD.estado = 'mayorizado' AND NEW.estado = 'revertido'
  AND NEW.id IS OLD.id AND NEW.numero IS OLD.numero AND NEW.fecha IS OLD.fecha
  AND NEW.descripcion IS OLD.descripcion AND NEW.origen IS OLD.origen
  AND NEW.origen_id IS OLD.origen_id AND NEW.revierte_id IS OLD.revierte_id
  AND NEW.moneda IS OLD.moneda AND NEW.creado IS OLD.creado
  AND NEW.mayorizado IS OLD.mayorizado
  AND EXISTS (
    SELECT 1 FROM zelto_asientos r
     WHERE r.revierte_id = OLD.id AND r.id <> OLD.id AND r.estado = 'mayorizado'
       AND r.moneda IS OLD.moneda
       AND NOT EXISTS (
         SELECT 1 FROM zelto_asiento_lineas l
          WHERE l.asiento_id IN (OLD.id, r.id)
          GROUP BY l.cuenta_id
         HAVING sum(l.debe_c) <> sum(l.haber_c)))
)
BEGIN
  SELECT RAISE(ABORT, 'asiento_mayorizado');
END;

-- A document past draft is held to its dates as a numbered one is, and leaving draft is
-- the moment it is held to them.
DROP TRIGGER zelto_fecha_documento_alta;
DROP TRIGGER zelto_fecha_documento_cambio;

CREATE TRIGGER zelto_fecha_documento_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN (NEW.numero IS NOT NULL OR NEW.estado <> 'borrador')
 AND ((date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
  OR (NEW.vence IS NOT NULL AND (date(NEW.vence) IS NOT NEW.vence OR NEW.vence < '0001')))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_documento_cambio
BEFORE UPDATE OF numero, fecha, vence ON zelto_documentos
FOR EACH ROW
WHEN (NEW.numero IS NOT NULL OR NEW.estado <> 'borrador')
 AND ((date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
  OR (NEW.vence IS NOT NULL AND (date(NEW.vence) IS NOT NEW.vence OR NEW.vence < '0001')))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_documento_sale_borrador
BEFORE UPDATE OF estado ON zelto_documentos
FOR EACH ROW
WHEN OLD.estado = 'borrador' AND NEW.estado <> 'borrador'
 AND ((date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
  OR (NEW.vence IS NOT NULL AND (date(NEW.vence) IS NOT NEW.vence OR NEW.vence < '0001')))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

-- The journal's lines: whole cents below the bound. A line already there keeps its
-- amount when another column of it changes.
CREATE TRIGGER zelto_centavos_asiento_linea_alta
BEFORE INSERT ON zelto_asiento_lineas
FOR EACH ROW
WHEN typeof(NEW.debe_c) <> 'integer' OR NEW.debe_c >= 1000000000000000
  OR NEW.debe_c <= -1000000000000000
  OR typeof(NEW.haber_c) <> 'integer' OR NEW.haber_c >= 1000000000000000
  OR NEW.haber_c <= -1000000000000000
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_asiento_linea_cambio
BEFORE UPDATE OF debe_c, haber_c ON zelto_asiento_lineas
FOR EACH ROW
WHEN (NEW.debe_c IS NOT OLD.debe_c AND (typeof(NEW.debe_c) <> 'integer'
      OR NEW.debe_c >= 1000000000000000 OR NEW.debe_c <= -1000000000000000))
  OR (NEW.haber_c IS NOT OLD.haber_c AND (typeof(NEW.haber_c) <> 'integer'
      OR NEW.haber_c >= 1000000000000000 OR NEW.haber_c <= -1000000000000000))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

-- The totals, which their own triggers alone write, refuse a posting that would carry
-- them past the bound (or make a whole total anything but whole): the statement that
-- posts fails and takes its lines with it. A total that older books already hold broken
-- is left to take its postings as before.
CREATE TRIGGER zelto_centavos_suma_diaria_alta
BEFORE INSERT ON zelto_sumas_diarias
FOR EACH ROW
WHEN typeof(NEW.debe_c) <> 'integer' OR NEW.debe_c >= 1000000000000000
  OR NEW.debe_c <= -1000000000000000
  OR typeof(NEW.haber_c) <> 'integer' OR NEW.haber_c >= 1000000000000000
  OR NEW.haber_c <= -1000000000000000
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_suma_diaria_cambio
BEFORE UPDATE OF debe_c, haber_c ON zelto_sumas_diarias
FOR EACH ROW
WHEN (typeof(OLD.debe_c) = 'integer' AND OLD.debe_c < 1000000000000000
      AND OLD.debe_c > -1000000000000000
      AND (typeof(NEW.debe_c) <> 'integer' OR NEW.debe_c >= 1000000000000000
           OR NEW.debe_c <= -1000000000000000))
  OR (typeof(OLD.haber_c) = 'integer' AND OLD.haber_c < 1000000000000000
      AND OLD.haber_c > -1000000000000000
      AND (typeof(NEW.haber_c) <> 'integer' OR NEW.haber_c >= 1000000000000000
           OR NEW.haber_c <= -1000000000000000))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_suma_por_origen_alta
BEFORE INSERT ON zelto_sumas_por_origen
FOR EACH ROW
WHEN typeof(NEW.debe_c) <> 'integer' OR NEW.debe_c >= 1000000000000000
  OR NEW.debe_c <= -1000000000000000
  OR typeof(NEW.haber_c) <> 'integer' OR NEW.haber_c >= 1000000000000000
  OR NEW.haber_c <= -1000000000000000
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_suma_por_origen_cambio
BEFORE UPDATE OF debe_c, haber_c ON zelto_sumas_por_origen
FOR EACH ROW
WHEN (typeof(OLD.debe_c) = 'integer' AND OLD.debe_c < 1000000000000000
      AND OLD.debe_c > -1000000000000000
      AND (typeof(NEW.debe_c) <> 'integer' OR NEW.debe_c >= 1000000000000000
           OR NEW.debe_c <= -1000000000000000))
  OR (typeof(OLD.haber_c) = 'integer' AND OLD.haber_c < 1000000000000000
      AND OLD.haber_c > -1000000000000000
      AND (typeof(NEW.haber_c) <> 'integer' OR NEW.haber_c >= 1000000000000000
           OR NEW.haber_c <= -1000000000000000))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

-- Every other amount in cents is a whole number; one already there passes unchanged.

CREATE TRIGGER zelto_centavos_producto_alta
BEFORE INSERT ON zelto_productos
FOR EACH ROW
WHEN typeof(NEW.precio_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_producto_cambio
BEFORE UPDATE OF precio_c ON zelto_productos
FOR EACH ROW
WHEN (NEW.precio_c IS NOT OLD.precio_c AND typeof(NEW.precio_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_cuenta_banco_alta
BEFORE INSERT ON zelto_cuentas_banco
FOR EACH ROW
WHEN typeof(NEW.saldo_inicial_c) <> 'integer'
  OR (NEW.alerta_minimo_c IS NOT NULL AND typeof(NEW.alerta_minimo_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_cuenta_banco_cambio
BEFORE UPDATE OF saldo_inicial_c, alerta_minimo_c ON zelto_cuentas_banco
FOR EACH ROW
WHEN (NEW.saldo_inicial_c IS NOT OLD.saldo_inicial_c AND typeof(NEW.saldo_inicial_c) <> 'integer')
  OR (NEW.alerta_minimo_c IS NOT OLD.alerta_minimo_c AND NEW.alerta_minimo_c IS NOT NULL AND typeof(NEW.alerta_minimo_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_documento_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN typeof(NEW.subtotal_c) <> 'integer'
  OR typeof(NEW.descuento_c) <> 'integer'
  OR typeof(NEW.impuesto_c) <> 'integer'
  OR typeof(NEW.total_c) <> 'integer'
  OR typeof(NEW.aplicado_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_documento_cambio
BEFORE UPDATE OF subtotal_c, descuento_c, impuesto_c, total_c, aplicado_c ON zelto_documentos
FOR EACH ROW
WHEN (NEW.subtotal_c IS NOT OLD.subtotal_c AND typeof(NEW.subtotal_c) <> 'integer')
  OR (NEW.descuento_c IS NOT OLD.descuento_c AND typeof(NEW.descuento_c) <> 'integer')
  OR (NEW.impuesto_c IS NOT OLD.impuesto_c AND typeof(NEW.impuesto_c) <> 'integer')
  OR (NEW.total_c IS NOT OLD.total_c AND typeof(NEW.total_c) <> 'integer')
  OR (NEW.aplicado_c IS NOT OLD.aplicado_c AND typeof(NEW.aplicado_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_documento_linea_alta
BEFORE INSERT ON zelto_documento_lineas
FOR EACH ROW
WHEN typeof(NEW.precio_c) <> 'integer'
  OR typeof(NEW.subtotal_c) <> 'integer'
  OR typeof(NEW.descuento_c) <> 'integer'
  OR typeof(NEW.impuesto_c) <> 'integer'
  OR typeof(NEW.total_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_documento_linea_cambio
BEFORE UPDATE OF precio_c, subtotal_c, descuento_c, impuesto_c, total_c ON zelto_documento_lineas
FOR EACH ROW
WHEN (NEW.precio_c IS NOT OLD.precio_c AND typeof(NEW.precio_c) <> 'integer')
  OR (NEW.subtotal_c IS NOT OLD.subtotal_c AND typeof(NEW.subtotal_c) <> 'integer')
  OR (NEW.descuento_c IS NOT OLD.descuento_c AND typeof(NEW.descuento_c) <> 'integer')
  OR (NEW.impuesto_c IS NOT OLD.impuesto_c AND typeof(NEW.impuesto_c) <> 'integer')
  OR (NEW.total_c IS NOT OLD.total_c AND typeof(NEW.total_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_cobro_alta
BEFORE INSERT ON zelto_cobros
FOR EACH ROW
WHEN typeof(NEW.monto_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_cobro_cambio
BEFORE UPDATE OF monto_c ON zelto_cobros
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND typeof(NEW.monto_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_aplicacion_alta
BEFORE INSERT ON zelto_aplicaciones
FOR EACH ROW
WHEN typeof(NEW.monto_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_aplicacion_cambio
BEFORE UPDATE OF monto_c ON zelto_aplicaciones
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND typeof(NEW.monto_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_gasto_alta
BEFORE INSERT ON zelto_gastos
FOR EACH ROW
WHEN typeof(NEW.subtotal_c) <> 'integer'
  OR typeof(NEW.impuesto_c) <> 'integer'
  OR typeof(NEW.total_c) <> 'integer'
  OR typeof(NEW.pagado_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_gasto_cambio
BEFORE UPDATE OF subtotal_c, impuesto_c, total_c, pagado_c ON zelto_gastos
FOR EACH ROW
WHEN (NEW.subtotal_c IS NOT OLD.subtotal_c AND typeof(NEW.subtotal_c) <> 'integer')
  OR (NEW.impuesto_c IS NOT OLD.impuesto_c AND typeof(NEW.impuesto_c) <> 'integer')
  OR (NEW.total_c IS NOT OLD.total_c AND typeof(NEW.total_c) <> 'integer')
  OR (NEW.pagado_c IS NOT OLD.pagado_c AND typeof(NEW.pagado_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_pago_alta
BEFORE INSERT ON zelto_pagos
FOR EACH ROW
WHEN typeof(NEW.monto_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_pago_cambio
BEFORE UPDATE OF monto_c ON zelto_pagos
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND typeof(NEW.monto_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_movimiento_alta
BEFORE INSERT ON zelto_movimientos
FOR EACH ROW
WHEN typeof(NEW.monto_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_movimiento_cambio
BEFORE UPDATE OF monto_c ON zelto_movimientos
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND typeof(NEW.monto_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_linea_banco_alta
BEFORE INSERT ON zelto_lineas_banco
FOR EACH ROW
WHEN typeof(NEW.monto_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_linea_banco_cambio
BEFORE UPDATE OF monto_c ON zelto_lineas_banco
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND typeof(NEW.monto_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_presupuesto_alta
BEFORE INSERT ON zelto_presupuestos
FOR EACH ROW
WHEN typeof(NEW.monto_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_presupuesto_cambio
BEFORE UPDATE OF monto_c ON zelto_presupuestos
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND typeof(NEW.monto_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_registro_fiscal_alta
BEFORE INSERT ON zelto_registros_fiscales
FOR EACH ROW
WHEN typeof(NEW.monto_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_registro_fiscal_cambio
BEFORE UPDATE OF monto_c ON zelto_registros_fiscales
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND typeof(NEW.monto_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;
