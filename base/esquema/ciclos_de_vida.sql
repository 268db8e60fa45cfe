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

CREATE INDEX zelto_pagos_gasto ON zelto_pagos (gasto_id, anulado);

-- The rows kept as they were, by kind.

CREATE TABLE zelto_filas_heredadas (
  que   TEXT PRIMARY KEY,
  filas INTEGER NOT NULL
);

INSERT INTO zelto_filas_heredadas (que, filas)
-- What the guards of version 6 find already broken in the books, read once the version
-- is applied: one row per kind of fault with the count of rows that hold it, only for the
-- kinds some row holds. Nothing here changes a row; the runner writes each to the log.
SELECT que, filas FROM (
SELECT 'zelto_asiento_lineas: importes que no son centavos enteros de hasta 15 cifras' AS que, count(*) AS filas
  FROM zelto_asiento_lineas WHERE NOT ((typeof(debe_c) = 'integer' AND debe_c < 1000000000000000 AND debe_c > -1000000000000000)
    AND (typeof(haber_c) = 'integer' AND haber_c < 1000000000000000 AND haber_c > -1000000000000000))
UNION ALL
SELECT 'zelto_sumas_diarias: importes que no son centavos enteros de hasta 15 cifras' AS que, count(*) AS filas
  FROM zelto_sumas_diarias WHERE NOT ((typeof(debe_c) = 'integer' AND debe_c < 1000000000000000 AND debe_c > -1000000000000000)
    AND (typeof(haber_c) = 'integer' AND haber_c < 1000000000000000 AND haber_c > -1000000000000000))
UNION ALL
SELECT 'zelto_sumas_por_origen: importes que no son centavos enteros de hasta 15 cifras' AS que, count(*) AS filas
  FROM zelto_sumas_por_origen WHERE NOT ((typeof(debe_c) = 'integer' AND debe_c < 1000000000000000 AND debe_c > -1000000000000000)
    AND (typeof(haber_c) = 'integer' AND haber_c < 1000000000000000 AND haber_c > -1000000000000000))
UNION ALL
SELECT 'zelto_productos: montos que no son centavos enteros', count(*)
  FROM zelto_productos WHERE typeof(precio_c) <> 'integer'
UNION ALL
SELECT 'zelto_cuentas_banco: montos que no son centavos enteros', count(*)
  FROM zelto_cuentas_banco WHERE typeof(saldo_inicial_c) <> 'integer' OR (alerta_minimo_c IS NOT NULL AND typeof(alerta_minimo_c) <> 'integer')
UNION ALL
SELECT 'zelto_documentos: montos que no son centavos enteros', count(*)
  FROM zelto_documentos WHERE typeof(subtotal_c) <> 'integer' OR typeof(descuento_c) <> 'integer' OR typeof(impuesto_c) <> 'integer' OR typeof(total_c) <> 'integer' OR typeof(aplicado_c) <> 'integer'
UNION ALL
SELECT 'zelto_documento_lineas: montos que no son centavos enteros', count(*)
  FROM zelto_documento_lineas WHERE typeof(precio_c) <> 'integer' OR typeof(subtotal_c) <> 'integer' OR typeof(descuento_c) <> 'integer' OR typeof(impuesto_c) <> 'integer' OR typeof(total_c) <> 'integer'
UNION ALL
SELECT 'zelto_cobros: montos que no son centavos enteros', count(*)
  FROM zelto_cobros WHERE typeof(monto_c) <> 'integer'
UNION ALL
SELECT 'zelto_aplicaciones: montos que no son centavos enteros', count(*)
  FROM zelto_aplicaciones WHERE typeof(monto_c) <> 'integer'
UNION ALL
SELECT 'zelto_gastos: montos que no son centavos enteros', count(*)
  FROM zelto_gastos WHERE typeof(subtotal_c) <> 'integer' OR typeof(impuesto_c) <> 'integer' OR typeof(total_c) <> 'integer' OR typeof(pagado_c) <> 'integer'
UNION ALL
SELECT 'zelto_pagos: montos que no son centavos enteros', count(*)
  FROM zelto_pagos WHERE typeof(monto_c) <> 'integer'
UNION ALL
SELECT 'zelto_movimientos: montos que no son centavos enteros', count(*)
  FROM zelto_movimientos WHERE typeof(monto_c) <> 'integer'
UNION ALL
SELECT 'zelto_lineas_banco: montos que no son centavos enteros', count(*)
  FROM zelto_lineas_banco WHERE typeof(monto_c) <> 'integer'
UNION ALL
SELECT 'zelto_presupuestos: montos que no son centavos enteros', count(*)
  FROM zelto_presupuestos WHERE typeof(monto_c) <> 'integer'
UNION ALL
SELECT 'zelto_registros_fiscales: montos que no son centavos enteros', count(*)
  FROM zelto_registros_fiscales WHERE typeof(monto_c) <> 'integer'
UNION ALL
SELECT 'zelto_asientos: asientos mayorizados o revertidos que no cuadran', count(*)
  FROM zelto_asientos a
 WHERE a.estado IN ('mayorizado', 'revertido') AND (
   (SELECT coalesce(sum(debe_c), 0) - coalesce(sum(haber_c), 0)
      FROM zelto_asiento_lineas WHERE asiento_id = a.id) <> 0
   OR (SELECT count(*) FROM zelto_asiento_lineas WHERE asiento_id = a.id) < 2
   OR (SELECT coalesce(sum(debe_c), 0) FROM zelto_asiento_lineas WHERE asiento_id = a.id) = 0)
UNION ALL
SELECT 'zelto_asientos: asientos revertidos sin la reversa que los cancela', count(*)
  FROM zelto_asientos a
 WHERE a.estado = 'revertido' AND NOT EXISTS (
   SELECT 1 FROM zelto_asientos r
    WHERE r.revierte_id = a.id AND r.id <> a.id AND r.estado IN ('mayorizado', 'revertido')
      AND r.moneda IS a.moneda
      AND NOT EXISTS (
        SELECT 1 FROM zelto_asiento_lineas l
         WHERE l.asiento_id IN (a.id, r.id)
         GROUP BY l.cuenta_id
        HAVING sum(l.debe_c) <> sum(l.haber_c)))
UNION ALL
SELECT 'zelto_documentos: documentos numerados o fuera de borrador sin fecha real', count(*)
  FROM zelto_documentos
 WHERE (numero IS NOT NULL OR estado <> 'borrador')
   AND ((date(fecha) IS NOT fecha OR fecha < '0001')
    OR (vence IS NOT NULL AND (date(vence) IS NOT vence OR vence < '0001')))
) WHERE filas > 0;

INSERT INTO zelto_filas_heredadas (que, filas)
-- What the guards of version 9 find already broken in the books, read once the
-- version is applied: one row per kind of fault with the count of rows that hold it,
-- only for the kinds some row holds. Nothing here changes a row.
SELECT que, filas FROM (
SELECT 'zelto_asientos: asientos mayorizados o revertidos sin una moneda de tres letras' AS que, count(*) AS filas
  FROM zelto_asientos WHERE estado <> 'borrador' AND NOT (typeof(moneda) = 'text' AND length(moneda) = 3 AND moneda GLOB '[A-Z][A-Z][A-Z]')
UNION ALL
SELECT 'zelto_asientos: reversas que no nombran un asiento contado de su moneda o se nombran a sí mismas' AS que, count(*) AS filas
  FROM zelto_asientos a WHERE a.revierte_id IS NOT NULL AND (a.revierte_id = a.id OR NOT EXISTS (SELECT 1 FROM zelto_asientos o WHERE o.id = a.revierte_id AND o.estado <> 'borrador' AND o.moneda IS a.moneda))
UNION ALL
SELECT 'zelto_asientos: asientos revertidos por más de una reversa' AS que, count(*) AS filas
  FROM (SELECT revierte_id FROM zelto_asientos WHERE revierte_id IS NOT NULL GROUP BY revierte_id HAVING count(*) > 1)
UNION ALL
SELECT 'zelto_documentos: facturas cuyo monto aplicado no es la suma de sus aplicaciones' AS que, count(*) AS filas
  FROM zelto_documentos d WHERE d.tipo = 'factura' AND d.estado <> 'borrador' AND d.aplicado_c IS NOT (SELECT coalesce(sum(monto_c), 0) FROM zelto_aplicaciones WHERE documento_id = d.id AND anulado IS NULL)
UNION ALL
SELECT 'zelto_documentos: notas de crédito cuyo monto aplicado no es la suma de sus aplicaciones' AS que, count(*) AS filas
  FROM zelto_documentos d WHERE d.tipo = 'nota_credito' AND d.estado <> 'borrador' AND d.aplicado_c IS NOT (SELECT coalesce(sum(monto_c), 0) FROM zelto_aplicaciones WHERE origen = 'nota_credito' AND origen_id = d.id AND anulado IS NULL)
UNION ALL
SELECT 'zelto_gastos: gastos cuyo monto pagado no es la suma de sus pagos' AS que, count(*) AS filas
  FROM zelto_gastos g WHERE g.estado <> 'anulado' AND g.pagado_c IS NOT (SELECT coalesce(sum(monto_c), 0) FROM zelto_pagos WHERE gasto_id = g.id AND anulado IS NULL)
UNION ALL
SELECT 'zelto_aplicaciones: monto_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_aplicaciones WHERE NOT (typeof(monto_c) = 'integer' AND monto_c < 1000000000000000 AND monto_c >= 0)
UNION ALL
SELECT 'zelto_asientos: moneda fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_asientos WHERE NOT (moneda IS NULL OR (typeof(moneda) = 'text' AND length(moneda) = 3 AND moneda GLOB '[A-Z][A-Z][A-Z]'))
UNION ALL
SELECT 'zelto_clientes: moneda fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_clientes WHERE NOT (moneda IS NULL OR (typeof(moneda) = 'text' AND length(moneda) = 3 AND moneda GLOB '[A-Z][A-Z][A-Z]'))
UNION ALL
SELECT 'zelto_cobros: monto_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_cobros WHERE NOT (typeof(monto_c) = 'integer' AND monto_c < 1000000000000000 AND monto_c >= 0)
UNION ALL
SELECT 'zelto_cobros: moneda fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_cobros WHERE NOT (typeof(moneda) = 'text' AND length(moneda) = 3 AND moneda GLOB '[A-Z][A-Z][A-Z]')
UNION ALL
SELECT 'zelto_cobros: tipo_cambio fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_cobros WHERE NOT (typeof(tipo_cambio) IN ('integer', 'real') AND tipo_cambio >= 0.000000001 AND tipo_cambio < 1000000000000000)
UNION ALL
SELECT 'zelto_cuentas_banco: moneda fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_cuentas_banco WHERE NOT (typeof(moneda) = 'text' AND length(moneda) = 3 AND moneda GLOB '[A-Z][A-Z][A-Z]')
UNION ALL
SELECT 'zelto_cuentas_banco: saldo_inicial_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_cuentas_banco WHERE NOT (typeof(saldo_inicial_c) = 'integer' AND saldo_inicial_c < 1000000000000000 AND saldo_inicial_c > -1000000000000000)
UNION ALL
SELECT 'zelto_cuentas_banco: alerta_minimo_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_cuentas_banco WHERE NOT (alerta_minimo_c IS NULL OR (typeof(alerta_minimo_c) = 'integer' AND alerta_minimo_c < 1000000000000000 AND alerta_minimo_c > -1000000000000000))
UNION ALL
SELECT 'zelto_documento_lineas: cantidad fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_documento_lineas WHERE NOT (typeof(cantidad) IN ('integer', 'real') AND cantidad >= 0.000000001 AND cantidad < 1000000000000000)
UNION ALL
SELECT 'zelto_documento_lineas: precio_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_documento_lineas WHERE NOT (typeof(precio_c) = 'integer' AND precio_c < 1000000000000000 AND precio_c >= 0)
UNION ALL
SELECT 'zelto_documento_lineas: descuento_pct fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_documento_lineas WHERE NOT (typeof(descuento_pct) IN ('integer', 'real') AND descuento_pct >= 0 AND descuento_pct <= 100)
UNION ALL
SELECT 'zelto_documento_lineas: tasa fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_documento_lineas WHERE NOT (typeof(tasa) IN ('integer', 'real') AND tasa >= 0 AND tasa <= 100)
UNION ALL
SELECT 'zelto_documento_lineas: subtotal_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_documento_lineas WHERE NOT (typeof(subtotal_c) = 'integer' AND subtotal_c < 1000000000000000 AND subtotal_c >= 0)
UNION ALL
SELECT 'zelto_documento_lineas: descuento_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_documento_lineas WHERE NOT (typeof(descuento_c) = 'integer' AND descuento_c < 1000000000000000 AND descuento_c >= 0)
UNION ALL
SELECT 'zelto_documento_lineas: impuesto_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_documento_lineas WHERE NOT (typeof(impuesto_c) = 'integer' AND impuesto_c < 1000000000000000 AND impuesto_c >= 0)
UNION ALL
SELECT 'zelto_documento_lineas: total_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_documento_lineas WHERE NOT (typeof(total_c) = 'integer' AND total_c < 1000000000000000 AND total_c >= 0)
UNION ALL
SELECT 'zelto_documentos: moneda fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (typeof(moneda) = 'text' AND length(moneda) = 3 AND moneda GLOB '[A-Z][A-Z][A-Z]')
UNION ALL
SELECT 'zelto_documentos: tipo_cambio fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (typeof(tipo_cambio) IN ('integer', 'real') AND tipo_cambio >= 0.000000001 AND tipo_cambio < 1000000000000000)
UNION ALL
SELECT 'zelto_documentos: subtotal_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (typeof(subtotal_c) = 'integer' AND subtotal_c < 1000000000000000 AND subtotal_c >= 0)
UNION ALL
SELECT 'zelto_documentos: descuento_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (typeof(descuento_c) = 'integer' AND descuento_c < 1000000000000000 AND descuento_c >= 0)
UNION ALL
SELECT 'zelto_documentos: impuesto_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (typeof(impuesto_c) = 'integer' AND impuesto_c < 1000000000000000 AND impuesto_c >= 0)
UNION ALL
SELECT 'zelto_documentos: total_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (typeof(total_c) = 'integer' AND total_c < 1000000000000000 AND total_c >= 0)
UNION ALL
SELECT 'zelto_documentos: aplicado_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (typeof(aplicado_c) = 'integer' AND aplicado_c < 1000000000000000 AND aplicado_c >= 0)
UNION ALL
SELECT 'zelto_gastos: moneda fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (typeof(moneda) = 'text' AND length(moneda) = 3 AND moneda GLOB '[A-Z][A-Z][A-Z]')
UNION ALL
SELECT 'zelto_gastos: tipo_cambio fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (typeof(tipo_cambio) IN ('integer', 'real') AND tipo_cambio >= 0.000000001 AND tipo_cambio < 1000000000000000)
UNION ALL
SELECT 'zelto_gastos: subtotal_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (typeof(subtotal_c) = 'integer' AND subtotal_c < 1000000000000000 AND subtotal_c >= 0)
UNION ALL
SELECT 'zelto_gastos: tasa fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (typeof(tasa) IN ('integer', 'real') AND tasa >= 0 AND tasa <= 100)
UNION ALL
SELECT 'zelto_gastos: impuesto_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (typeof(impuesto_c) = 'integer' AND impuesto_c < 1000000000000000 AND impuesto_c >= 0)
UNION ALL
SELECT 'zelto_gastos: total_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (typeof(total_c) = 'integer' AND total_c < 1000000000000000 AND total_c >= 0)
UNION ALL
SELECT 'zelto_gastos: pagado_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (typeof(pagado_c) = 'integer' AND pagado_c < 1000000000000000 AND pagado_c >= 0)
UNION ALL
SELECT 'zelto_impuestos: tasa fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_impuestos WHERE NOT (typeof(tasa) IN ('integer', 'real') AND tasa >= 0 AND tasa <= 100)
UNION ALL
SELECT 'zelto_lineas_banco: monto_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_lineas_banco WHERE NOT (typeof(monto_c) = 'integer' AND monto_c < 1000000000000000 AND monto_c > -1000000000000000)
UNION ALL
SELECT 'zelto_movimientos: monto_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_movimientos WHERE NOT (typeof(monto_c) = 'integer' AND monto_c < 1000000000000000 AND monto_c >= 0)
UNION ALL
SELECT 'zelto_pagos: monto_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_pagos WHERE NOT (typeof(monto_c) = 'integer' AND monto_c < 1000000000000000 AND monto_c >= 0)
UNION ALL
SELECT 'zelto_presupuestos: monto_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_presupuestos WHERE NOT (typeof(monto_c) = 'integer' AND monto_c < 1000000000000000 AND monto_c >= 0)
UNION ALL
SELECT 'zelto_presupuestos: moneda fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_presupuestos WHERE NOT (typeof(moneda) = 'text' AND length(moneda) = 3 AND moneda GLOB '[A-Z][A-Z][A-Z]')
UNION ALL
SELECT 'zelto_productos: precio_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_productos WHERE NOT (typeof(precio_c) = 'integer' AND precio_c < 1000000000000000 AND precio_c >= 0)
UNION ALL
SELECT 'zelto_productos: moneda fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_productos WHERE NOT (typeof(moneda) = 'text' AND length(moneda) = 3 AND moneda GLOB '[A-Z][A-Z][A-Z]')
UNION ALL
SELECT 'zelto_registros_fiscales: monto_c fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_registros_fiscales WHERE NOT (typeof(monto_c) = 'integer' AND monto_c < 1000000000000000 AND monto_c >= 0)
UNION ALL
SELECT 'zelto_registros_fiscales: moneda fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_registros_fiscales WHERE NOT (typeof(moneda) = 'text' AND length(moneda) = 3 AND moneda GLOB '[A-Z][A-Z][A-Z]')
UNION ALL
SELECT 'zelto_tipos_cambio: de fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_tipos_cambio WHERE NOT (typeof(de) = 'text' AND length(de) = 3 AND de GLOB '[A-Z][A-Z][A-Z]')
UNION ALL
SELECT 'zelto_tipos_cambio: a fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_tipos_cambio WHERE NOT (typeof(a) = 'text' AND length(a) = 3 AND a GLOB '[A-Z][A-Z][A-Z]')
UNION ALL
SELECT 'zelto_tipos_cambio: tasa fuera de lo que puede valer' AS que, count(*) AS filas
  FROM zelto_tipos_cambio WHERE NOT (typeof(tasa) IN ('integer', 'real') AND tasa >= 0.000000001 AND tasa < 1000000000000000)
) WHERE filas > 0;
