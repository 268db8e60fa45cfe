-- The books' schema, version 9: every guarded record changes only as its life cycle
-- allows. Each record has its states and, for each move the program makes between
-- them, the columns that move may change; an update that is none of those moves, an
-- insert or a delete its cycle does not allow, is refused, and so is every value
-- outside its domain: amounts in whole cents below 10^15 (not negative where the
-- program never writes one), exchange rates and quantities finite and above 0, tax
-- rates from 0 to 100, currencies of three capital letters. A REPLACE is judged as
-- the delete and the insert it stands for (the connection runs with recursive
-- triggers), an upsert as its update. Rows already in the books stay as they are.
-- Written by the tests' life-cycle table (base/pruebas/ciclos.cpp); a released
-- migration never changes.

-- zelto_asientos

CREATE TRIGGER zelto_ciclo_asiento_alta
BEFORE INSERT ON zelto_asientos
FOR EACH ROW
WHEN NOT (NEW.estado = 'borrador' AND (NEW.revierte_id IS NULL OR (NEW.revierte_id IS NOT NEW.id AND EXISTS (SELECT 1 FROM zelto_asientos o WHERE o.id = NEW.revierte_id AND o.estado = 'mayorizado' AND o.moneda IS NEW.moneda) AND NOT EXISTS (SELECT 1 FROM zelto_asientos o WHERE o.revierte_id = NEW.revierte_id AND o.id IS NOT NEW.id))))
BEGIN
  SELECT RAISE(ABORT, 'asiento_descuadrado');
END;

CREATE TRIGGER zelto_ciclo_asiento_cambio
BEFORE UPDATE ON zelto_asientos
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.numero IS OLD.numero AND NEW.fecha IS OLD.fecha AND NEW.descripcion IS OLD.descripcion AND NEW.estado IS OLD.estado AND NEW.origen IS OLD.origen AND NEW.origen_id IS OLD.origen_id AND NEW.revierte_id IS OLD.revierte_id AND NEW.moneda IS OLD.moneda AND NEW.creado IS OLD.creado AND NEW.mayorizado IS OLD.mayorizado)
  -- borrador
  OR ((OLD.estado) IN ('borrador')
    AND (NEW.estado) IS (OLD.estado)
    AND NEW.id IS OLD.id AND NEW.numero IS OLD.numero AND NEW.estado IS OLD.estado AND NEW.revierte_id IS OLD.revierte_id AND NEW.creado IS OLD.creado AND NEW.mayorizado IS OLD.mayorizado
    AND (OLD.revierte_id IS NULL OR NEW.moneda IS OLD.moneda))
  -- mayorización
  OR ((OLD.estado) IN ('borrador')
    AND (NEW.estado) IN ('mayorizado')
    AND NEW.id IS OLD.id AND NEW.numero IS OLD.numero AND NEW.fecha IS OLD.fecha AND NEW.descripcion IS OLD.descripcion AND NEW.origen IS OLD.origen AND NEW.origen_id IS OLD.origen_id AND NEW.revierte_id IS OLD.revierte_id AND NEW.moneda IS OLD.moneda AND NEW.creado IS OLD.creado
    AND ((typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]') AND (OLD.revierte_id IS NULL OR EXISTS (SELECT 1 FROM zelto_asientos o WHERE o.id = OLD.revierte_id AND o.estado = 'mayorizado' AND o.moneda IS NEW.moneda))))
  -- reversa
  OR ((OLD.estado) IN ('mayorizado')
    AND (NEW.estado) IN ('revertido')
    AND NEW.id IS OLD.id AND NEW.numero IS OLD.numero AND NEW.fecha IS OLD.fecha AND NEW.descripcion IS OLD.descripcion AND NEW.origen IS OLD.origen AND NEW.origen_id IS OLD.origen_id AND NEW.revierte_id IS OLD.revierte_id AND NEW.moneda IS OLD.moneda AND NEW.creado IS OLD.creado AND NEW.mayorizado IS OLD.mayorizado)
)
BEGIN
  SELECT RAISE(ABORT, 'asiento_mayorizado');
END;

CREATE TRIGGER zelto_ciclo_asiento_baja
BEFORE DELETE ON zelto_asientos
FOR EACH ROW
WHEN NOT (OLD.estado = 'borrador')
BEGIN
  SELECT RAISE(ABORT, 'asiento_mayorizado');
END;

-- zelto_documentos

CREATE TRIGGER zelto_ciclo_documento_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

CREATE TRIGGER zelto_ciclo_documento_cambio
BEFORE UPDATE ON zelto_documentos
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.numero IS OLD.numero AND NEW.cliente_id IS OLD.cliente_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.estado IS OLD.estado AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.aplicado_c IS OLD.aplicado_c AND NEW.referencia_id IS OLD.referencia_id AND NEW.notas IS OLD.notas AND NEW.terminos IS OLD.terminos AND NEW.motivo IS OLD.motivo AND NEW.recordatorio IS OLD.recordatorio AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.emitido IS OLD.emitido AND NEW.anulado IS OLD.anulado)
  -- edición
  OR ((OLD.estado) IN ('borrador', 'enviada', 'aceptada', 'rechazada')
    AND (NEW.estado) IS (OLD.estado)
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.numero IS OLD.numero AND NEW.estado IS OLD.estado AND NEW.aplicado_c IS OLD.aplicado_c AND NEW.recordatorio IS OLD.recordatorio AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.emitido IS OLD.emitido AND NEW.anulado IS OLD.anulado
    AND ((OLD.estado = 'borrador' OR (OLD.tipo = 'cotizacion' AND OLD.estado IN ('enviada','aceptada','rechazada')))))
  -- emisión de una factura
  OR ((OLD.estado) IN ('borrador')
    AND (NEW.estado) IN ('emitida')
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.cliente_id IS OLD.cliente_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.fecha IS OLD.fecha AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.aplicado_c IS OLD.aplicado_c AND NEW.referencia_id IS OLD.referencia_id AND NEW.notas IS OLD.notas AND NEW.terminos IS OLD.terminos AND NEW.motivo IS OLD.motivo AND NEW.recordatorio IS OLD.recordatorio AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.anulado IS OLD.anulado
    AND (OLD.tipo = 'factura' AND NEW.numero IS NOT NULL AND EXISTS (SELECT 1 FROM zelto_asientos a WHERE a.id = NEW.asiento_id AND a.estado = 'mayorizado' AND a.origen_id IS OLD.id)))
  -- emisión de una nota de crédito
  OR ((OLD.estado) IN ('borrador')
    AND (NEW.estado) IN ('emitida')
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.cliente_id IS OLD.cliente_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.referencia_id IS OLD.referencia_id AND NEW.notas IS OLD.notas AND NEW.terminos IS OLD.terminos AND NEW.motivo IS OLD.motivo AND NEW.recordatorio IS OLD.recordatorio AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.anulado IS OLD.anulado
    AND (OLD.tipo = 'nota_credito' AND NEW.numero IS NOT NULL AND EXISTS (SELECT 1 FROM zelto_asientos a WHERE a.id = NEW.asiento_id AND a.estado = 'mayorizado' AND a.origen_id IS OLD.id) AND NEW.aplicado_c = (SELECT coalesce(sum(monto_c), 0) FROM zelto_aplicaciones WHERE origen = 'nota_credito' AND origen_id = OLD.id AND anulado IS NULL)))
  -- cobro de una factura
  OR ((OLD.estado) IN ('emitida', 'pagada')
    AND (NEW.estado) IN ('emitida', 'pagada')
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.numero IS OLD.numero AND NEW.cliente_id IS OLD.cliente_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.referencia_id IS OLD.referencia_id AND NEW.notas IS OLD.notas AND NEW.terminos IS OLD.terminos AND NEW.motivo IS OLD.motivo AND NEW.recordatorio IS OLD.recordatorio AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.emitido IS OLD.emitido AND NEW.anulado IS OLD.anulado
    AND (OLD.tipo = 'factura' AND NEW.aplicado_c = (SELECT coalesce(sum(monto_c), 0) FROM zelto_aplicaciones WHERE documento_id = OLD.id AND anulado IS NULL) AND NEW.estado = CASE WHEN NEW.aplicado_c >= NEW.total_c THEN 'pagada' ELSE 'emitida' END))
  -- crédito de una nota
  OR ((OLD.estado) IN ('emitida')
    AND (NEW.estado) IS (OLD.estado)
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.numero IS OLD.numero AND NEW.cliente_id IS OLD.cliente_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.estado IS OLD.estado AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.referencia_id IS OLD.referencia_id AND NEW.notas IS OLD.notas AND NEW.terminos IS OLD.terminos AND NEW.motivo IS OLD.motivo AND NEW.recordatorio IS OLD.recordatorio AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.emitido IS OLD.emitido AND NEW.anulado IS OLD.anulado
    AND (OLD.tipo = 'nota_credito' AND NEW.aplicado_c = (SELECT coalesce(sum(monto_c), 0) FROM zelto_aplicaciones WHERE origen = 'nota_credito' AND origen_id = OLD.id AND anulado IS NULL)))
  -- recordatorio
  OR ((OLD.estado) IN ('emitida', 'pagada')
    AND (NEW.estado) IS (OLD.estado)
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.numero IS OLD.numero AND NEW.cliente_id IS OLD.cliente_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.estado IS OLD.estado AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.aplicado_c IS OLD.aplicado_c AND NEW.referencia_id IS OLD.referencia_id AND NEW.notas IS OLD.notas AND NEW.terminos IS OLD.terminos AND NEW.motivo IS OLD.motivo AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.emitido IS OLD.emitido AND NEW.anulado IS OLD.anulado
    AND (OLD.tipo = 'factura'))
  -- anulación
  OR ((OLD.estado) IN ('emitida')
    AND (NEW.estado) IN ('anulada')
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.numero IS OLD.numero AND NEW.cliente_id IS OLD.cliente_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.referencia_id IS OLD.referencia_id AND NEW.notas IS OLD.notas AND NEW.terminos IS OLD.terminos AND NEW.recordatorio IS OLD.recordatorio AND NEW.asiento_id IS OLD.asiento_id AND NEW.creado IS OLD.creado AND NEW.emitido IS OLD.emitido
    AND (NEW.aplicado_c = CASE OLD.tipo WHEN 'factura' THEN (SELECT coalesce(sum(monto_c), 0) FROM zelto_aplicaciones WHERE documento_id = OLD.id AND anulado IS NULL) WHEN 'nota_credito' THEN (SELECT coalesce(sum(monto_c), 0) FROM zelto_aplicaciones WHERE origen = 'nota_credito' AND origen_id = OLD.id AND anulado IS NULL) END AND ((OLD.asiento_id IS NULL AND NEW.asiento_anulacion_id IS NULL) OR EXISTS (SELECT 1 FROM zelto_asientos r WHERE r.id = NEW.asiento_anulacion_id AND r.revierte_id = OLD.asiento_id AND r.estado = 'mayorizado'))))
  -- estado de una cotización
  OR ((OLD.estado) IN ('borrador', 'enviada')
    AND (NEW.estado) IN ('enviada', 'aceptada', 'rechazada')
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.numero IS OLD.numero AND NEW.cliente_id IS OLD.cliente_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.aplicado_c IS OLD.aplicado_c AND NEW.referencia_id IS OLD.referencia_id AND NEW.notas IS OLD.notas AND NEW.terminos IS OLD.terminos AND NEW.motivo IS OLD.motivo AND NEW.recordatorio IS OLD.recordatorio AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.emitido IS OLD.emitido AND NEW.anulado IS OLD.anulado
    AND (OLD.tipo = 'cotizacion' AND (NEW.estado <> 'enviada' OR OLD.estado = 'borrador')))
  -- conversión de una cotización
  OR ((OLD.estado) IN ('borrador', 'enviada', 'aceptada')
    AND (NEW.estado) IN ('facturada')
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.numero IS OLD.numero AND NEW.cliente_id IS OLD.cliente_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.aplicado_c IS OLD.aplicado_c AND NEW.referencia_id IS OLD.referencia_id AND NEW.notas IS OLD.notas AND NEW.terminos IS OLD.terminos AND NEW.motivo IS OLD.motivo AND NEW.recordatorio IS OLD.recordatorio AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.emitido IS OLD.emitido AND NEW.anulado IS OLD.anulado
    AND (OLD.tipo = 'cotizacion' AND EXISTS (SELECT 1 FROM zelto_documentos f WHERE f.referencia_id = OLD.id AND f.tipo = 'factura' AND f.estado = 'borrador')))
  -- cotización devuelta
  OR ((OLD.estado) IN ('facturada')
    AND (NEW.estado) IN ('aceptada')
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.numero IS OLD.numero AND NEW.cliente_id IS OLD.cliente_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.aplicado_c IS OLD.aplicado_c AND NEW.referencia_id IS OLD.referencia_id AND NEW.notas IS OLD.notas AND NEW.terminos IS OLD.terminos AND NEW.motivo IS OLD.motivo AND NEW.recordatorio IS OLD.recordatorio AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.emitido IS OLD.emitido AND NEW.anulado IS OLD.anulado
    AND (OLD.tipo = 'cotizacion' AND EXISTS (SELECT 1 FROM zelto_documentos f WHERE f.referencia_id = OLD.id AND f.tipo = 'factura' AND f.estado = 'borrador')))
)
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

CREATE TRIGGER zelto_ciclo_documento_baja
BEFORE DELETE ON zelto_documentos
FOR EACH ROW
WHEN NOT (OLD.estado = 'borrador' OR (OLD.tipo = 'cotizacion' AND OLD.estado = 'rechazada'))
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

-- zelto_documento_lineas

CREATE TRIGGER zelto_ciclo_documento_linea_alta
BEFORE INSERT ON zelto_documento_lineas
FOR EACH ROW
WHEN NOT (((SELECT CASE WHEN (d.estado = 'borrador' OR (d.tipo = 'cotizacion' AND d.estado IN ('enviada','aceptada','rechazada'))) THEN 'abierto' ELSE 'cerrado' END FROM zelto_documentos d WHERE d.id = NEW.documento_id)) = 'abierto')
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

CREATE TRIGGER zelto_ciclo_documento_linea_cambio
BEFORE UPDATE ON zelto_documento_lineas
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.documento_id IS OLD.documento_id AND NEW.orden IS OLD.orden AND NEW.producto_id IS OLD.producto_id AND NEW.descripcion IS OLD.descripcion AND NEW.cantidad IS OLD.cantidad AND NEW.precio_c IS OLD.precio_c AND NEW.descuento_pct IS OLD.descuento_pct AND NEW.impuesto_id IS OLD.impuesto_id AND NEW.tasa IS OLD.tasa AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c)
  -- línea de un documento abierto
  OR (((SELECT CASE WHEN (d.estado = 'borrador' OR (d.tipo = 'cotizacion' AND d.estado IN ('enviada','aceptada','rechazada'))) THEN 'abierto' ELSE 'cerrado' END FROM zelto_documentos d WHERE d.id = OLD.documento_id)) IN ('abierto')
    AND ((SELECT CASE WHEN (d.estado = 'borrador' OR (d.tipo = 'cotizacion' AND d.estado IN ('enviada','aceptada','rechazada'))) THEN 'abierto' ELSE 'cerrado' END FROM zelto_documentos d WHERE d.id = NEW.documento_id)) IN ('abierto'))
)
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

CREATE TRIGGER zelto_ciclo_documento_linea_baja
BEFORE DELETE ON zelto_documento_lineas
FOR EACH ROW
WHEN NOT (((SELECT CASE WHEN (d.estado = 'borrador' OR (d.tipo = 'cotizacion' AND d.estado IN ('enviada','aceptada','rechazada'))) THEN 'abierto' ELSE 'cerrado' END FROM zelto_documentos d WHERE d.id = OLD.documento_id)) IS NOT 'cerrado')
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

-- zelto_cobros

CREATE TRIGGER zelto_ciclo_cobro_alta
BEFORE INSERT ON zelto_cobros
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_cobro_cambio
BEFORE UPDATE ON zelto_cobros
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.cliente_id IS OLD.cliente_id AND NEW.fecha IS OLD.fecha AND NEW.monto_c IS OLD.monto_c AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.metodo IS OLD.metodo AND NEW.referencia IS OLD.referencia AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.notas IS OLD.notas AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.anulado IS OLD.anulado AND NEW.creado IS OLD.creado)
  -- anulación
  OR ((CASE WHEN OLD.anulado IS NULL THEN 'vigente' ELSE 'anulado' END) IN ('vigente')
    AND (CASE WHEN NEW.anulado IS NULL THEN 'vigente' ELSE 'anulado' END) IN ('anulado')
    AND NEW.id IS OLD.id AND NEW.cliente_id IS OLD.cliente_id AND NEW.fecha IS OLD.fecha AND NEW.monto_c IS OLD.monto_c AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.metodo IS OLD.metodo AND NEW.referencia IS OLD.referencia AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.notas IS OLD.notas AND NEW.asiento_id IS OLD.asiento_id AND NEW.creado IS OLD.creado
    AND (((OLD.asiento_id IS NULL AND NEW.asiento_anulacion_id IS NULL) OR EXISTS (SELECT 1 FROM zelto_asientos r WHERE r.id = NEW.asiento_anulacion_id AND r.revierte_id = OLD.asiento_id AND r.estado = 'mayorizado'))))
)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_cobro_baja
BEFORE DELETE ON zelto_cobros
FOR EACH ROW
WHEN 1
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

-- zelto_aplicaciones

CREATE TRIGGER zelto_ciclo_aplicacion_alta
BEFORE INSERT ON zelto_aplicaciones
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_aplicacion_cambio
BEFORE UPDATE ON zelto_aplicaciones
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.cliente_id IS OLD.cliente_id AND NEW.documento_id IS OLD.documento_id AND NEW.origen IS OLD.origen AND NEW.origen_id IS OLD.origen_id AND NEW.monto_c IS OLD.monto_c AND NEW.fecha IS OLD.fecha AND NEW.asiento_id IS OLD.asiento_id AND NEW.anulado IS OLD.anulado AND NEW.creado IS OLD.creado)
  -- anulación
  OR ((CASE WHEN OLD.anulado IS NULL THEN 'vigente' ELSE 'anulado' END) IN ('vigente')
    AND (CASE WHEN NEW.anulado IS NULL THEN 'vigente' ELSE 'anulado' END) IN ('anulado')
    AND NEW.id IS OLD.id AND NEW.cliente_id IS OLD.cliente_id AND NEW.documento_id IS OLD.documento_id AND NEW.origen IS OLD.origen AND NEW.origen_id IS OLD.origen_id AND NEW.monto_c IS OLD.monto_c AND NEW.fecha IS OLD.fecha AND NEW.asiento_id IS OLD.asiento_id AND NEW.creado IS OLD.creado)
)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_aplicacion_baja
BEFORE DELETE ON zelto_aplicaciones
FOR EACH ROW
WHEN 1
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

-- zelto_gastos

CREATE TRIGGER zelto_ciclo_gasto_alta
BEFORE INSERT ON zelto_gastos
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_gasto_cambio
BEFORE UPDATE ON zelto_gastos
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.numero IS OLD.numero AND NEW.proveedor_id IS OLD.proveedor_id AND NEW.categoria_id IS OLD.categoria_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.cliente_id IS OLD.cliente_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.descripcion IS OLD.descripcion AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.tasa IS OLD.tasa AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.pagado_c IS OLD.pagado_c AND NEW.estado IS OLD.estado AND NEW.iva_acreditable IS OLD.iva_acreditable AND NEW.deducible IS OLD.deducible AND NEW.notas IS OLD.notas AND NEW.motivo IS OLD.motivo AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.anulado IS OLD.anulado)
  -- edición
  OR ((OLD.estado) IN ('pendiente', 'pagado')
    AND (NEW.estado) IS (OLD.estado)
    AND NEW.id IS OLD.id AND NEW.proveedor_id IS OLD.proveedor_id AND NEW.categoria_id IS OLD.categoria_id AND NEW.fecha IS OLD.fecha AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.tasa IS OLD.tasa AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.pagado_c IS OLD.pagado_c AND NEW.estado IS OLD.estado AND NEW.iva_acreditable IS OLD.iva_acreditable AND NEW.deducible IS OLD.deducible AND NEW.motivo IS OLD.motivo AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.anulado IS OLD.anulado)
  -- pago
  OR ((OLD.estado) IN ('pendiente', 'pagado')
    AND (NEW.estado) IN ('pendiente', 'pagado')
    AND NEW.id IS OLD.id AND NEW.numero IS OLD.numero AND NEW.proveedor_id IS OLD.proveedor_id AND NEW.categoria_id IS OLD.categoria_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.cliente_id IS OLD.cliente_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.descripcion IS OLD.descripcion AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.tasa IS OLD.tasa AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.iva_acreditable IS OLD.iva_acreditable AND NEW.deducible IS OLD.deducible AND NEW.notas IS OLD.notas AND NEW.motivo IS OLD.motivo AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.anulado IS OLD.anulado
    AND (NEW.pagado_c = (SELECT coalesce(sum(monto_c), 0) FROM zelto_pagos WHERE gasto_id = OLD.id AND anulado IS NULL) AND NEW.estado = CASE WHEN NEW.pagado_c >= NEW.total_c THEN 'pagado' ELSE 'pendiente' END))
  -- anulación
  OR ((OLD.estado) IN ('pendiente')
    AND (NEW.estado) IN ('anulado')
    AND NEW.id IS OLD.id AND NEW.numero IS OLD.numero AND NEW.proveedor_id IS OLD.proveedor_id AND NEW.categoria_id IS OLD.categoria_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.cliente_id IS OLD.cliente_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.descripcion IS OLD.descripcion AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.tasa IS OLD.tasa AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.iva_acreditable IS OLD.iva_acreditable AND NEW.deducible IS OLD.deducible AND NEW.notas IS OLD.notas AND NEW.asiento_id IS OLD.asiento_id AND NEW.creado IS OLD.creado
    AND (NEW.pagado_c = 0 AND (SELECT coalesce(sum(monto_c), 0) FROM zelto_pagos WHERE gasto_id = OLD.id AND anulado IS NULL) = 0 AND ((OLD.asiento_id IS NULL AND NEW.asiento_anulacion_id IS NULL) OR EXISTS (SELECT 1 FROM zelto_asientos r WHERE r.id = NEW.asiento_anulacion_id AND r.revierte_id = OLD.asiento_id AND r.estado = 'mayorizado'))))
)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_gasto_baja
BEFORE DELETE ON zelto_gastos
FOR EACH ROW
WHEN 1
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

-- zelto_pagos

CREATE TRIGGER zelto_ciclo_pago_alta
BEFORE INSERT ON zelto_pagos
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_pago_cambio
BEFORE UPDATE ON zelto_pagos
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.gasto_id IS OLD.gasto_id AND NEW.fecha IS OLD.fecha AND NEW.monto_c IS OLD.monto_c AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.metodo IS OLD.metodo AND NEW.referencia IS OLD.referencia AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.anulado IS OLD.anulado AND NEW.creado IS OLD.creado)
  -- anulación
  OR ((CASE WHEN OLD.anulado IS NULL THEN 'vigente' ELSE 'anulado' END) IN ('vigente')
    AND (CASE WHEN NEW.anulado IS NULL THEN 'vigente' ELSE 'anulado' END) IN ('anulado')
    AND NEW.id IS OLD.id AND NEW.gasto_id IS OLD.gasto_id AND NEW.fecha IS OLD.fecha AND NEW.monto_c IS OLD.monto_c AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.metodo IS OLD.metodo AND NEW.referencia IS OLD.referencia AND NEW.asiento_id IS OLD.asiento_id AND NEW.creado IS OLD.creado
    AND (((OLD.asiento_id IS NULL AND NEW.asiento_anulacion_id IS NULL) OR EXISTS (SELECT 1 FROM zelto_asientos r WHERE r.id = NEW.asiento_anulacion_id AND r.revierte_id = OLD.asiento_id AND r.estado = 'mayorizado'))))
)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_pago_baja
BEFORE DELETE ON zelto_pagos
FOR EACH ROW
WHEN 1
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

-- zelto_movimientos

CREATE TRIGGER zelto_ciclo_movimiento_alta
BEFORE INSERT ON zelto_movimientos
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_movimiento_cambio
BEFORE UPDATE ON zelto_movimientos
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.fecha IS OLD.fecha AND NEW.tipo IS OLD.tipo AND NEW.monto_c IS OLD.monto_c AND NEW.descripcion IS OLD.descripcion AND NEW.referencia IS OLD.referencia AND NEW.categoria_id IS OLD.categoria_id AND NEW.origen IS OLD.origen AND NEW.origen_id IS OLD.origen_id AND NEW.traslado_id IS OLD.traslado_id AND NEW.conciliado IS OLD.conciliado AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.anulado IS OLD.anulado AND NEW.creado IS OLD.creado)
  -- conciliación
  OR ((CASE WHEN OLD.anulado IS NOT NULL THEN 'anulado' WHEN OLD.conciliado <> 0 THEN 'conciliado' ELSE 'vigente' END) IN ('vigente', 'conciliado')
    AND (CASE WHEN NEW.anulado IS NOT NULL THEN 'anulado' WHEN NEW.conciliado <> 0 THEN 'conciliado' ELSE 'vigente' END) IN ('vigente', 'conciliado')
    AND NEW.id IS OLD.id AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.fecha IS OLD.fecha AND NEW.tipo IS OLD.tipo AND NEW.monto_c IS OLD.monto_c AND NEW.descripcion IS OLD.descripcion AND NEW.referencia IS OLD.referencia AND NEW.categoria_id IS OLD.categoria_id AND NEW.origen IS OLD.origen AND NEW.origen_id IS OLD.origen_id AND NEW.traslado_id IS OLD.traslado_id AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.anulado IS OLD.anulado AND NEW.creado IS OLD.creado)
  -- anulación
  OR ((CASE WHEN OLD.anulado IS NOT NULL THEN 'anulado' WHEN OLD.conciliado <> 0 THEN 'conciliado' ELSE 'vigente' END) IN ('vigente')
    AND (CASE WHEN NEW.anulado IS NOT NULL THEN 'anulado' WHEN NEW.conciliado <> 0 THEN 'conciliado' ELSE 'vigente' END) IN ('anulado')
    AND NEW.id IS OLD.id AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.fecha IS OLD.fecha AND NEW.tipo IS OLD.tipo AND NEW.monto_c IS OLD.monto_c AND NEW.descripcion IS OLD.descripcion AND NEW.referencia IS OLD.referencia AND NEW.categoria_id IS OLD.categoria_id AND NEW.origen IS OLD.origen AND NEW.origen_id IS OLD.origen_id AND NEW.traslado_id IS OLD.traslado_id AND NEW.conciliado IS OLD.conciliado AND NEW.asiento_id IS OLD.asiento_id AND NEW.creado IS OLD.creado
    AND (((OLD.asiento_id IS NULL AND NEW.asiento_anulacion_id IS NULL) OR EXISTS (SELECT 1 FROM zelto_asientos r WHERE r.id = NEW.asiento_anulacion_id AND r.revierte_id = OLD.asiento_id AND r.estado = 'mayorizado'))))
  -- anulación de un saldo inicial
  OR ((CASE WHEN OLD.anulado IS NOT NULL THEN 'anulado' WHEN OLD.conciliado <> 0 THEN 'conciliado' ELSE 'vigente' END) IN ('conciliado')
    AND (CASE WHEN NEW.anulado IS NOT NULL THEN 'anulado' WHEN NEW.conciliado <> 0 THEN 'conciliado' ELSE 'vigente' END) IN ('anulado')
    AND NEW.id IS OLD.id AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.fecha IS OLD.fecha AND NEW.tipo IS OLD.tipo AND NEW.monto_c IS OLD.monto_c AND NEW.descripcion IS OLD.descripcion AND NEW.referencia IS OLD.referencia AND NEW.categoria_id IS OLD.categoria_id AND NEW.origen IS OLD.origen AND NEW.origen_id IS OLD.origen_id AND NEW.traslado_id IS OLD.traslado_id AND NEW.conciliado IS OLD.conciliado AND NEW.asiento_id IS OLD.asiento_id AND NEW.creado IS OLD.creado
    AND (OLD.origen = 'apertura' AND ((OLD.asiento_id IS NULL AND NEW.asiento_anulacion_id IS NULL) OR EXISTS (SELECT 1 FROM zelto_asientos r WHERE r.id = NEW.asiento_anulacion_id AND r.revierte_id = OLD.asiento_id AND r.estado = 'mayorizado'))))
)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_movimiento_baja
BEFORE DELETE ON zelto_movimientos
FOR EACH ROW
WHEN 1
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

-- zelto_lineas_banco

CREATE TRIGGER zelto_ciclo_linea_banco_alta
BEFORE INSERT ON zelto_lineas_banco
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_linea_banco_cambio
BEFORE UPDATE ON zelto_lineas_banco
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.fecha IS OLD.fecha AND NEW.descripcion IS OLD.descripcion AND NEW.monto_c IS OLD.monto_c AND NEW.referencia IS OLD.referencia AND NEW.huella IS OLD.huella AND NEW.estado IS OLD.estado AND NEW.movimiento_id IS OLD.movimiento_id AND NEW.archivo IS OLD.archivo AND NEW.importado IS OLD.importado)
  -- conciliación
  OR ((OLD.estado) IN ('pendiente')
    AND (NEW.estado) IN ('conciliada')
    AND NEW.id IS OLD.id AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.fecha IS OLD.fecha AND NEW.descripcion IS OLD.descripcion AND NEW.monto_c IS OLD.monto_c AND NEW.referencia IS OLD.referencia AND NEW.huella IS OLD.huella AND NEW.archivo IS OLD.archivo AND NEW.importado IS OLD.importado
    AND (NEW.movimiento_id IS NOT NULL))
  -- ignorada
  OR ((OLD.estado) IN ('pendiente')
    AND (NEW.estado) IN ('ignorada')
    AND NEW.id IS OLD.id AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.fecha IS OLD.fecha AND NEW.descripcion IS OLD.descripcion AND NEW.monto_c IS OLD.monto_c AND NEW.referencia IS OLD.referencia AND NEW.huella IS OLD.huella AND NEW.movimiento_id IS OLD.movimiento_id AND NEW.archivo IS OLD.archivo AND NEW.importado IS OLD.importado)
  -- conciliación deshecha
  OR ((OLD.estado) IN ('conciliada')
    AND (NEW.estado) IN ('pendiente')
    AND NEW.id IS OLD.id AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.fecha IS OLD.fecha AND NEW.descripcion IS OLD.descripcion AND NEW.monto_c IS OLD.monto_c AND NEW.referencia IS OLD.referencia AND NEW.huella IS OLD.huella AND NEW.archivo IS OLD.archivo AND NEW.importado IS OLD.importado
    AND (NEW.movimiento_id IS NULL))
)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_linea_banco_baja
BEFORE DELETE ON zelto_lineas_banco
FOR EACH ROW
WHEN 1
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

-- zelto_cuentas_banco

CREATE TRIGGER zelto_ciclo_cuenta_banco_alta
BEFORE INSERT ON zelto_cuentas_banco
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_cuenta_banco_cambio
BEFORE UPDATE ON zelto_cuentas_banco
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.nombre IS OLD.nombre AND NEW.tipo IS OLD.tipo AND NEW.moneda IS OLD.moneda AND NEW.banco IS OLD.banco AND NEW.ultimos4 IS OLD.ultimos4 AND NEW.saldo_inicial_c IS OLD.saldo_inicial_c AND NEW.fecha_inicial IS OLD.fecha_inicial AND NEW.cuenta_contable_id IS OLD.cuenta_contable_id AND NEW.alerta_minimo_c IS OLD.alerta_minimo_c AND NEW.activa IS OLD.activa AND NEW.creado IS OLD.creado)
  -- edición
  OR (('cuenta') IN ('cuenta')
    AND ('cuenta') IS ('cuenta')
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.moneda IS OLD.moneda AND NEW.saldo_inicial_c IS OLD.saldo_inicial_c AND NEW.fecha_inicial IS OLD.fecha_inicial AND NEW.cuenta_contable_id IS OLD.cuenta_contable_id AND NEW.creado IS OLD.creado)
)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_cuenta_banco_baja
BEFORE DELETE ON zelto_cuentas_banco
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

-- zelto_cuentas_contables

CREATE TRIGGER zelto_ciclo_cuenta_contable_alta
BEFORE INSERT ON zelto_cuentas_contables
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_cuenta_contable_cambio
BEFORE UPDATE ON zelto_cuentas_contables
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.codigo IS OLD.codigo AND NEW.nombre IS OLD.nombre AND NEW.tipo IS OLD.tipo AND NEW.subtipo IS OLD.subtipo AND NEW.padre_id IS OLD.padre_id AND NEW.rol IS OLD.rol AND NEW.sistema IS OLD.sistema AND NEW.activa IS OLD.activa AND NEW.creado IS OLD.creado)
  -- cuenta libre
  OR ((CASE WHEN EXISTS (SELECT 1 FROM zelto_asiento_lineas l JOIN zelto_asientos a ON a.id = l.asiento_id WHERE l.cuenta_id = OLD.id AND a.estado <> 'borrador') THEN 'usada' ELSE 'libre' END) IN ('libre')
    AND (CASE WHEN EXISTS (SELECT 1 FROM zelto_asiento_lineas l JOIN zelto_asientos a ON a.id = l.asiento_id WHERE l.cuenta_id = NEW.id AND a.estado <> 'borrador') THEN 'usada' ELSE 'libre' END) IS (CASE WHEN EXISTS (SELECT 1 FROM zelto_asiento_lineas l JOIN zelto_asientos a ON a.id = l.asiento_id WHERE l.cuenta_id = OLD.id AND a.estado <> 'borrador') THEN 'usada' ELSE 'libre' END))
  -- cuenta usada
  OR ((CASE WHEN EXISTS (SELECT 1 FROM zelto_asiento_lineas l JOIN zelto_asientos a ON a.id = l.asiento_id WHERE l.cuenta_id = OLD.id AND a.estado <> 'borrador') THEN 'usada' ELSE 'libre' END) IN ('usada')
    AND (CASE WHEN EXISTS (SELECT 1 FROM zelto_asiento_lineas l JOIN zelto_asientos a ON a.id = l.asiento_id WHERE l.cuenta_id = NEW.id AND a.estado <> 'borrador') THEN 'usada' ELSE 'libre' END) IS (CASE WHEN EXISTS (SELECT 1 FROM zelto_asiento_lineas l JOIN zelto_asientos a ON a.id = l.asiento_id WHERE l.cuenta_id = OLD.id AND a.estado <> 'borrador') THEN 'usada' ELSE 'libre' END)
    AND NEW.tipo IS OLD.tipo)
)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_cuenta_contable_baja
BEFORE DELETE ON zelto_cuentas_contables
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

-- zelto_contadores

CREATE TRIGGER zelto_ciclo_contador_alta
BEFORE INSERT ON zelto_contadores
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_contador_cambio
BEFORE UPDATE ON zelto_contadores
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.clave IS OLD.clave AND NEW.prefijo IS OLD.prefijo AND NEW.siguiente IS OLD.siguiente AND NEW.ancho IS OLD.ancho)
  -- avance
  OR ((CASE WHEN OLD.clave = 'asiento' THEN 'asiento' ELSE 'documento' END) IN ('asiento', 'documento')
    AND (CASE WHEN NEW.clave = 'asiento' THEN 'asiento' ELSE 'documento' END) IS (CASE WHEN OLD.clave = 'asiento' THEN 'asiento' ELSE 'documento' END)
    AND NEW.clave IS OLD.clave AND NEW.prefijo IS OLD.prefijo AND NEW.ancho IS OLD.ancho
    AND (NEW.siguiente = OLD.siguiente + 1 OR NEW.siguiente < 1))
  -- numeración
  OR ((CASE WHEN OLD.clave = 'asiento' THEN 'asiento' ELSE 'documento' END) IN ('documento')
    AND (CASE WHEN NEW.clave = 'asiento' THEN 'asiento' ELSE 'documento' END) IS (CASE WHEN OLD.clave = 'asiento' THEN 'asiento' ELSE 'documento' END)
    AND NEW.clave IS OLD.clave AND NEW.ancho IS OLD.ancho
    AND (NEW.siguiente >= OLD.siguiente))
)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_contador_baja
BEFORE DELETE ON zelto_contadores
FOR EACH ROW
WHEN 1
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

-- What every value must be.

CREATE TRIGGER zelto_centavos_aplicaciones_v9_alta
BEFORE INSERT ON zelto_aplicaciones
FOR EACH ROW
WHEN NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_aplicaciones_v9_cambio
BEFORE UPDATE OF monto_c ON zelto_aplicaciones
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_valor_asientos_v9_alta
BEFORE INSERT ON zelto_asientos
FOR EACH ROW
WHEN NOT (NEW.moneda IS NULL OR (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_asientos_v9_cambio
BEFORE UPDATE OF moneda ON zelto_asientos
FOR EACH ROW
WHEN (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]')))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_clientes_v9_alta
BEFORE INSERT ON zelto_clientes
FOR EACH ROW
WHEN NOT (NEW.moneda IS NULL OR (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_clientes_v9_cambio
BEFORE UPDATE OF moneda ON zelto_clientes
FOR EACH ROW
WHEN (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]')))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_centavos_cobros_v9_alta
BEFORE INSERT ON zelto_cobros
FOR EACH ROW
WHEN NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_cobros_v9_cambio
BEFORE UPDATE OF monto_c ON zelto_cobros
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_valor_cobros_v9_alta
BEFORE INSERT ON zelto_cobros
FOR EACH ROW
WHEN NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]')
  OR NOT (typeof(NEW.tipo_cambio) IN ('integer', 'real') AND NEW.tipo_cambio >= 0.000000001 AND NEW.tipo_cambio < 1000000000000000)
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_cobros_v9_cambio
BEFORE UPDATE OF moneda, tipo_cambio ON zelto_cobros
FOR EACH ROW
WHEN (NEW.moneda IS NOT OLD.moneda AND NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]'))
  OR (NEW.tipo_cambio IS NOT OLD.tipo_cambio AND NOT (typeof(NEW.tipo_cambio) IN ('integer', 'real') AND NEW.tipo_cambio >= 0.000000001 AND NEW.tipo_cambio < 1000000000000000))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_centavos_cuentas_banco_v9_alta
BEFORE INSERT ON zelto_cuentas_banco
FOR EACH ROW
WHEN NOT (typeof(NEW.saldo_inicial_c) = 'integer' AND NEW.saldo_inicial_c < 1000000000000000 AND NEW.saldo_inicial_c > -1000000000000000)
  OR NOT (NEW.alerta_minimo_c IS NULL OR (typeof(NEW.alerta_minimo_c) = 'integer' AND NEW.alerta_minimo_c < 1000000000000000 AND NEW.alerta_minimo_c > -1000000000000000))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_cuentas_banco_v9_cambio
BEFORE UPDATE OF saldo_inicial_c, alerta_minimo_c ON zelto_cuentas_banco
FOR EACH ROW
WHEN (NEW.saldo_inicial_c IS NOT OLD.saldo_inicial_c AND NOT (typeof(NEW.saldo_inicial_c) = 'integer' AND NEW.saldo_inicial_c < 1000000000000000 AND NEW.saldo_inicial_c > -1000000000000000))
  OR (NEW.alerta_minimo_c IS NOT OLD.alerta_minimo_c AND NOT (NEW.alerta_minimo_c IS NULL OR (typeof(NEW.alerta_minimo_c) = 'integer' AND NEW.alerta_minimo_c < 1000000000000000 AND NEW.alerta_minimo_c > -1000000000000000)))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_valor_cuentas_banco_v9_alta
BEFORE INSERT ON zelto_cuentas_banco
FOR EACH ROW
WHEN NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_cuentas_banco_v9_cambio
BEFORE UPDATE OF moneda ON zelto_cuentas_banco
FOR EACH ROW
WHEN (NEW.moneda IS NOT OLD.moneda AND NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_centavos_documento_lineas_v9_alta
BEFORE INSERT ON zelto_documento_lineas
FOR EACH ROW
WHEN NOT (typeof(NEW.precio_c) = 'integer' AND NEW.precio_c < 1000000000000000 AND NEW.precio_c >= 0)
  OR NOT (typeof(NEW.subtotal_c) = 'integer' AND NEW.subtotal_c < 1000000000000000 AND NEW.subtotal_c >= 0)
  OR NOT (typeof(NEW.descuento_c) = 'integer' AND NEW.descuento_c < 1000000000000000 AND NEW.descuento_c >= 0)
  OR NOT (typeof(NEW.impuesto_c) = 'integer' AND NEW.impuesto_c < 1000000000000000 AND NEW.impuesto_c >= 0)
  OR NOT (typeof(NEW.total_c) = 'integer' AND NEW.total_c < 1000000000000000 AND NEW.total_c >= 0)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_documento_lineas_v9_cambio
BEFORE UPDATE OF precio_c, subtotal_c, descuento_c, impuesto_c, total_c ON zelto_documento_lineas
FOR EACH ROW
WHEN (NEW.precio_c IS NOT OLD.precio_c AND NOT (typeof(NEW.precio_c) = 'integer' AND NEW.precio_c < 1000000000000000 AND NEW.precio_c >= 0))
  OR (NEW.subtotal_c IS NOT OLD.subtotal_c AND NOT (typeof(NEW.subtotal_c) = 'integer' AND NEW.subtotal_c < 1000000000000000 AND NEW.subtotal_c >= 0))
  OR (NEW.descuento_c IS NOT OLD.descuento_c AND NOT (typeof(NEW.descuento_c) = 'integer' AND NEW.descuento_c < 1000000000000000 AND NEW.descuento_c >= 0))
  OR (NEW.impuesto_c IS NOT OLD.impuesto_c AND NOT (typeof(NEW.impuesto_c) = 'integer' AND NEW.impuesto_c < 1000000000000000 AND NEW.impuesto_c >= 0))
  OR (NEW.total_c IS NOT OLD.total_c AND NOT (typeof(NEW.total_c) = 'integer' AND NEW.total_c < 1000000000000000 AND NEW.total_c >= 0))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_valor_documento_lineas_v9_alta
BEFORE INSERT ON zelto_documento_lineas
FOR EACH ROW
WHEN NOT (typeof(NEW.cantidad) IN ('integer', 'real') AND NEW.cantidad >= 0.000000001 AND NEW.cantidad < 1000000000000000)
  OR NOT (typeof(NEW.descuento_pct) IN ('integer', 'real') AND NEW.descuento_pct >= 0 AND NEW.descuento_pct <= 100)
  OR NOT (typeof(NEW.tasa) IN ('integer', 'real') AND NEW.tasa >= 0 AND NEW.tasa <= 100)
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_documento_lineas_v9_cambio
BEFORE UPDATE OF cantidad, descuento_pct, tasa ON zelto_documento_lineas
FOR EACH ROW
WHEN (NEW.cantidad IS NOT OLD.cantidad AND NOT (typeof(NEW.cantidad) IN ('integer', 'real') AND NEW.cantidad >= 0.000000001 AND NEW.cantidad < 1000000000000000))
  OR (NEW.descuento_pct IS NOT OLD.descuento_pct AND NOT (typeof(NEW.descuento_pct) IN ('integer', 'real') AND NEW.descuento_pct >= 0 AND NEW.descuento_pct <= 100))
  OR (NEW.tasa IS NOT OLD.tasa AND NOT (typeof(NEW.tasa) IN ('integer', 'real') AND NEW.tasa >= 0 AND NEW.tasa <= 100))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_centavos_documentos_v9_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN NOT (typeof(NEW.subtotal_c) = 'integer' AND NEW.subtotal_c < 1000000000000000 AND NEW.subtotal_c >= 0)
  OR NOT (typeof(NEW.descuento_c) = 'integer' AND NEW.descuento_c < 1000000000000000 AND NEW.descuento_c >= 0)
  OR NOT (typeof(NEW.impuesto_c) = 'integer' AND NEW.impuesto_c < 1000000000000000 AND NEW.impuesto_c >= 0)
  OR NOT (typeof(NEW.total_c) = 'integer' AND NEW.total_c < 1000000000000000 AND NEW.total_c >= 0)
  OR NOT (typeof(NEW.aplicado_c) = 'integer' AND NEW.aplicado_c < 1000000000000000 AND NEW.aplicado_c >= 0)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_documentos_v9_cambio
BEFORE UPDATE OF subtotal_c, descuento_c, impuesto_c, total_c, aplicado_c ON zelto_documentos
FOR EACH ROW
WHEN (NEW.subtotal_c IS NOT OLD.subtotal_c AND NOT (typeof(NEW.subtotal_c) = 'integer' AND NEW.subtotal_c < 1000000000000000 AND NEW.subtotal_c >= 0))
  OR (NEW.descuento_c IS NOT OLD.descuento_c AND NOT (typeof(NEW.descuento_c) = 'integer' AND NEW.descuento_c < 1000000000000000 AND NEW.descuento_c >= 0))
  OR (NEW.impuesto_c IS NOT OLD.impuesto_c AND NOT (typeof(NEW.impuesto_c) = 'integer' AND NEW.impuesto_c < 1000000000000000 AND NEW.impuesto_c >= 0))
  OR (NEW.total_c IS NOT OLD.total_c AND NOT (typeof(NEW.total_c) = 'integer' AND NEW.total_c < 1000000000000000 AND NEW.total_c >= 0))
  OR (NEW.aplicado_c IS NOT OLD.aplicado_c AND NOT (typeof(NEW.aplicado_c) = 'integer' AND NEW.aplicado_c < 1000000000000000 AND NEW.aplicado_c >= 0))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_valor_documentos_v9_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]')
  OR NOT (typeof(NEW.tipo_cambio) IN ('integer', 'real') AND NEW.tipo_cambio >= 0.000000001 AND NEW.tipo_cambio < 1000000000000000)
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_documentos_v9_cambio
BEFORE UPDATE OF moneda, tipo_cambio ON zelto_documentos
FOR EACH ROW
WHEN (NEW.moneda IS NOT OLD.moneda AND NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]'))
  OR (NEW.tipo_cambio IS NOT OLD.tipo_cambio AND NOT (typeof(NEW.tipo_cambio) IN ('integer', 'real') AND NEW.tipo_cambio >= 0.000000001 AND NEW.tipo_cambio < 1000000000000000))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_centavos_gastos_v9_alta
BEFORE INSERT ON zelto_gastos
FOR EACH ROW
WHEN NOT (typeof(NEW.subtotal_c) = 'integer' AND NEW.subtotal_c < 1000000000000000 AND NEW.subtotal_c >= 0)
  OR NOT (typeof(NEW.impuesto_c) = 'integer' AND NEW.impuesto_c < 1000000000000000 AND NEW.impuesto_c >= 0)
  OR NOT (typeof(NEW.total_c) = 'integer' AND NEW.total_c < 1000000000000000 AND NEW.total_c >= 0)
  OR NOT (typeof(NEW.pagado_c) = 'integer' AND NEW.pagado_c < 1000000000000000 AND NEW.pagado_c >= 0)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_gastos_v9_cambio
BEFORE UPDATE OF subtotal_c, impuesto_c, total_c, pagado_c ON zelto_gastos
FOR EACH ROW
WHEN (NEW.subtotal_c IS NOT OLD.subtotal_c AND NOT (typeof(NEW.subtotal_c) = 'integer' AND NEW.subtotal_c < 1000000000000000 AND NEW.subtotal_c >= 0))
  OR (NEW.impuesto_c IS NOT OLD.impuesto_c AND NOT (typeof(NEW.impuesto_c) = 'integer' AND NEW.impuesto_c < 1000000000000000 AND NEW.impuesto_c >= 0))
  OR (NEW.total_c IS NOT OLD.total_c AND NOT (typeof(NEW.total_c) = 'integer' AND NEW.total_c < 1000000000000000 AND NEW.total_c >= 0))
  OR (NEW.pagado_c IS NOT OLD.pagado_c AND NOT (typeof(NEW.pagado_c) = 'integer' AND NEW.pagado_c < 1000000000000000 AND NEW.pagado_c >= 0))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_valor_gastos_v9_alta
BEFORE INSERT ON zelto_gastos
FOR EACH ROW
WHEN NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]')
  OR NOT (typeof(NEW.tipo_cambio) IN ('integer', 'real') AND NEW.tipo_cambio >= 0.000000001 AND NEW.tipo_cambio < 1000000000000000)
  OR NOT (typeof(NEW.tasa) IN ('integer', 'real') AND NEW.tasa >= 0 AND NEW.tasa <= 100)
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_gastos_v9_cambio
BEFORE UPDATE OF moneda, tipo_cambio, tasa ON zelto_gastos
FOR EACH ROW
WHEN (NEW.moneda IS NOT OLD.moneda AND NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]'))
  OR (NEW.tipo_cambio IS NOT OLD.tipo_cambio AND NOT (typeof(NEW.tipo_cambio) IN ('integer', 'real') AND NEW.tipo_cambio >= 0.000000001 AND NEW.tipo_cambio < 1000000000000000))
  OR (NEW.tasa IS NOT OLD.tasa AND NOT (typeof(NEW.tasa) IN ('integer', 'real') AND NEW.tasa >= 0 AND NEW.tasa <= 100))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_impuestos_v9_alta
BEFORE INSERT ON zelto_impuestos
FOR EACH ROW
WHEN NOT (typeof(NEW.tasa) IN ('integer', 'real') AND NEW.tasa >= 0 AND NEW.tasa <= 100)
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_impuestos_v9_cambio
BEFORE UPDATE OF tasa ON zelto_impuestos
FOR EACH ROW
WHEN (NEW.tasa IS NOT OLD.tasa AND NOT (typeof(NEW.tasa) IN ('integer', 'real') AND NEW.tasa >= 0 AND NEW.tasa <= 100))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_centavos_lineas_banco_v9_alta
BEFORE INSERT ON zelto_lineas_banco
FOR EACH ROW
WHEN NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c > -1000000000000000)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_lineas_banco_v9_cambio
BEFORE UPDATE OF monto_c ON zelto_lineas_banco
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c > -1000000000000000))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_movimientos_v9_alta
BEFORE INSERT ON zelto_movimientos
FOR EACH ROW
WHEN NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_movimientos_v9_cambio
BEFORE UPDATE OF monto_c ON zelto_movimientos
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_pagos_v9_alta
BEFORE INSERT ON zelto_pagos
FOR EACH ROW
WHEN NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_pagos_v9_cambio
BEFORE UPDATE OF monto_c ON zelto_pagos
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_presupuestos_v9_alta
BEFORE INSERT ON zelto_presupuestos
FOR EACH ROW
WHEN NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_presupuestos_v9_cambio
BEFORE UPDATE OF monto_c ON zelto_presupuestos
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_valor_presupuestos_v9_alta
BEFORE INSERT ON zelto_presupuestos
FOR EACH ROW
WHEN NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_presupuestos_v9_cambio
BEFORE UPDATE OF moneda ON zelto_presupuestos
FOR EACH ROW
WHEN (NEW.moneda IS NOT OLD.moneda AND NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_centavos_productos_v9_alta
BEFORE INSERT ON zelto_productos
FOR EACH ROW
WHEN NOT (typeof(NEW.precio_c) = 'integer' AND NEW.precio_c < 1000000000000000 AND NEW.precio_c >= 0)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_productos_v9_cambio
BEFORE UPDATE OF precio_c ON zelto_productos
FOR EACH ROW
WHEN (NEW.precio_c IS NOT OLD.precio_c AND NOT (typeof(NEW.precio_c) = 'integer' AND NEW.precio_c < 1000000000000000 AND NEW.precio_c >= 0))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_valor_productos_v9_alta
BEFORE INSERT ON zelto_productos
FOR EACH ROW
WHEN NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_productos_v9_cambio
BEFORE UPDATE OF moneda ON zelto_productos
FOR EACH ROW
WHEN (NEW.moneda IS NOT OLD.moneda AND NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_centavos_registros_fiscales_v9_alta
BEFORE INSERT ON zelto_registros_fiscales
FOR EACH ROW
WHEN NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_registros_fiscales_v9_cambio
BEFORE UPDATE OF monto_c ON zelto_registros_fiscales
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_valor_registros_fiscales_v9_alta
BEFORE INSERT ON zelto_registros_fiscales
FOR EACH ROW
WHEN NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_registros_fiscales_v9_cambio
BEFORE UPDATE OF moneda ON zelto_registros_fiscales
FOR EACH ROW
WHEN (NEW.moneda IS NOT OLD.moneda AND NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_tipos_cambio_v9_alta
BEFORE INSERT ON zelto_tipos_cambio
FOR EACH ROW
WHEN NOT (typeof(NEW.de) = 'text' AND length(NEW.de) = 3 AND NEW.de GLOB '[A-Z][A-Z][A-Z]')
  OR NOT (typeof(NEW.a) = 'text' AND length(NEW.a) = 3 AND NEW.a GLOB '[A-Z][A-Z][A-Z]')
  OR NOT (typeof(NEW.tasa) IN ('integer', 'real') AND NEW.tasa >= 0.000000001 AND NEW.tasa < 1000000000000000)
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_tipos_cambio_v9_cambio
BEFORE UPDATE OF de, a, tasa ON zelto_tipos_cambio
FOR EACH ROW
WHEN (NEW.de IS NOT OLD.de AND NOT (typeof(NEW.de) = 'text' AND length(NEW.de) = 3 AND NEW.de GLOB '[A-Z][A-Z][A-Z]'))
  OR (NEW.a IS NOT OLD.a AND NOT (typeof(NEW.a) = 'text' AND length(NEW.a) = 3 AND NEW.a GLOB '[A-Z][A-Z][A-Z]'))
  OR (NEW.tasa IS NOT OLD.tasa AND NOT (typeof(NEW.tasa) IN ('integer', 'real') AND NEW.tasa >= 0.000000001 AND NEW.tasa < 1000000000000000))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

