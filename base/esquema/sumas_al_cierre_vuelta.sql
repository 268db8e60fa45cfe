-- Puts back the guards of version 11 that version 12 remade, in their order.
DROP TRIGGER zelto_ciclo_documento_cambio;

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

DROP TRIGGER zelto_ciclo_documento_baja;

CREATE TRIGGER zelto_ciclo_documento_baja
BEFORE DELETE ON zelto_documentos
FOR EACH ROW
WHEN NOT (OLD.estado = 'borrador' OR (OLD.tipo = 'cotizacion' AND OLD.estado = 'rechazada'))
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

DROP TRIGGER zelto_centavos_documentos_v9_alta;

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

DROP TRIGGER zelto_centavos_documentos_v9_cambio;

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

DROP TRIGGER zelto_valor_documentos_v9_alta;

CREATE TRIGGER zelto_valor_documentos_v9_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]')
  OR NOT (typeof(NEW.tipo_cambio) IN ('integer', 'real') AND NEW.tipo_cambio >= 0.000000001 AND NEW.tipo_cambio < 1000000000000000)
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

DROP TRIGGER zelto_valor_documentos_v9_cambio;

CREATE TRIGGER zelto_valor_documentos_v9_cambio
BEFORE UPDATE OF moneda, tipo_cambio ON zelto_documentos
FOR EACH ROW
WHEN (NEW.moneda IS NOT OLD.moneda AND NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]'))
  OR (NEW.tipo_cambio IS NOT OLD.tipo_cambio AND NOT (typeof(NEW.tipo_cambio) IN ('integer', 'real') AND NEW.tipo_cambio >= 0.000000001 AND NEW.tipo_cambio < 1000000000000000))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

DROP TRIGGER zelto_ciclo_documento_alta;

CREATE TRIGGER zelto_ciclo_documento_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN NOT (NEW.estado = 'borrador' AND NEW.aplicado_c = 0 AND NEW.asiento_id IS NULL AND NEW.asiento_anulacion_id IS NULL AND NEW.emitido IS NULL AND NEW.anulado IS NULL AND NEW.recordatorio IS NULL)
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

DROP TRIGGER zelto_clase_documentos_v10_alta;

CREATE TRIGGER zelto_clase_documentos_v10_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text')
  OR NOT (NEW.numero IS NULL OR typeof(NEW.numero) = 'text')
  OR NOT (NEW.cliente_id IS NULL OR typeof(NEW.cliente_id) = 'text')
  OR NOT (NEW.proyecto_id IS NULL OR typeof(NEW.proyecto_id) = 'text')
  OR NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text')
  OR NOT (NEW.vence IS NULL OR typeof(NEW.vence) = 'text')
  OR NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text')
  OR NOT (NEW.estado IS NULL OR typeof(NEW.estado) = 'text')
  OR NOT (NEW.referencia_id IS NULL OR typeof(NEW.referencia_id) = 'text')
  OR NOT (NEW.notas IS NULL OR typeof(NEW.notas) = 'text')
  OR NOT (NEW.terminos IS NULL OR typeof(NEW.terminos) = 'text')
  OR NOT (NEW.motivo IS NULL OR typeof(NEW.motivo) = 'text')
  OR NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text')
  OR NOT (NEW.asiento_anulacion_id IS NULL OR typeof(NEW.asiento_anulacion_id) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

DROP TRIGGER zelto_clase_documentos_v10_cambio;

CREATE TRIGGER zelto_clase_documentos_v10_cambio
BEFORE UPDATE OF id, tipo, numero, cliente_id, proyecto_id, fecha, vence, moneda, estado, referencia_id, notas, terminos, motivo, asiento_id, asiento_anulacion_id ON zelto_documentos
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.tipo IS NOT OLD.tipo AND NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text'))
  OR (NEW.numero IS NOT OLD.numero AND NOT (NEW.numero IS NULL OR typeof(NEW.numero) = 'text'))
  OR (NEW.cliente_id IS NOT OLD.cliente_id AND NOT (NEW.cliente_id IS NULL OR typeof(NEW.cliente_id) = 'text'))
  OR (NEW.proyecto_id IS NOT OLD.proyecto_id AND NOT (NEW.proyecto_id IS NULL OR typeof(NEW.proyecto_id) = 'text'))
  OR (NEW.fecha IS NOT OLD.fecha AND NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text'))
  OR (NEW.vence IS NOT OLD.vence AND NOT (NEW.vence IS NULL OR typeof(NEW.vence) = 'text'))
  OR (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text'))
  OR (NEW.estado IS NOT OLD.estado AND NOT (NEW.estado IS NULL OR typeof(NEW.estado) = 'text'))
  OR (NEW.referencia_id IS NOT OLD.referencia_id AND NOT (NEW.referencia_id IS NULL OR typeof(NEW.referencia_id) = 'text'))
  OR (NEW.notas IS NOT OLD.notas AND NOT (NEW.notas IS NULL OR typeof(NEW.notas) = 'text'))
  OR (NEW.terminos IS NOT OLD.terminos AND NOT (NEW.terminos IS NULL OR typeof(NEW.terminos) = 'text'))
  OR (NEW.motivo IS NOT OLD.motivo AND NOT (NEW.motivo IS NULL OR typeof(NEW.motivo) = 'text'))
  OR (NEW.asiento_id IS NOT OLD.asiento_id AND NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text'))
  OR (NEW.asiento_anulacion_id IS NOT OLD.asiento_anulacion_id AND NOT (NEW.asiento_anulacion_id IS NULL OR typeof(NEW.asiento_anulacion_id) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

DROP TRIGGER zelto_sello_documentos_v10_alta;

CREATE TRIGGER zelto_sello_documentos_v10_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN NOT (NEW.recordatorio IS NULL OR (typeof(NEW.recordatorio) = 'text' AND NEW.recordatorio >= '0001' AND date(NEW.recordatorio) IS substr(NEW.recordatorio, 1, 10) AND julianday(NEW.recordatorio) IS NOT NULL))
  OR NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
  OR NOT (NEW.emitido IS NULL OR (typeof(NEW.emitido) = 'text' AND NEW.emitido >= '0001' AND date(NEW.emitido) IS substr(NEW.emitido, 1, 10) AND julianday(NEW.emitido) IS NOT NULL))
  OR NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

DROP TRIGGER zelto_sello_documentos_v10_cambio;

CREATE TRIGGER zelto_sello_documentos_v10_cambio
BEFORE UPDATE OF recordatorio, creado, emitido, anulado ON zelto_documentos
FOR EACH ROW
WHEN (NEW.recordatorio IS NOT OLD.recordatorio AND NOT (NEW.recordatorio IS NULL OR (typeof(NEW.recordatorio) = 'text' AND NEW.recordatorio >= '0001' AND date(NEW.recordatorio) IS substr(NEW.recordatorio, 1, 10) AND julianday(NEW.recordatorio) IS NOT NULL)))
  OR (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
  OR (NEW.emitido IS NOT OLD.emitido AND NOT (NEW.emitido IS NULL OR (typeof(NEW.emitido) = 'text' AND NEW.emitido >= '0001' AND date(NEW.emitido) IS substr(NEW.emitido, 1, 10) AND julianday(NEW.emitido) IS NOT NULL)))
  OR (NEW.anulado IS NOT OLD.anulado AND NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

DROP TRIGGER zelto_ciclo_gasto_cambio;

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

DROP TRIGGER zelto_ciclo_gasto_baja;

CREATE TRIGGER zelto_ciclo_gasto_baja
BEFORE DELETE ON zelto_gastos
FOR EACH ROW
WHEN 1
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

DROP TRIGGER zelto_centavos_gastos_v9_alta;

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

DROP TRIGGER zelto_centavos_gastos_v9_cambio;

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

DROP TRIGGER zelto_valor_gastos_v9_alta;

CREATE TRIGGER zelto_valor_gastos_v9_alta
BEFORE INSERT ON zelto_gastos
FOR EACH ROW
WHEN NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]')
  OR NOT (typeof(NEW.tipo_cambio) IN ('integer', 'real') AND NEW.tipo_cambio >= 0.000000001 AND NEW.tipo_cambio < 1000000000000000)
  OR NOT (typeof(NEW.tasa) IN ('integer', 'real') AND NEW.tasa >= 0 AND NEW.tasa <= 100)
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

DROP TRIGGER zelto_valor_gastos_v9_cambio;

CREATE TRIGGER zelto_valor_gastos_v9_cambio
BEFORE UPDATE OF moneda, tipo_cambio, tasa ON zelto_gastos
FOR EACH ROW
WHEN (NEW.moneda IS NOT OLD.moneda AND NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]'))
  OR (NEW.tipo_cambio IS NOT OLD.tipo_cambio AND NOT (typeof(NEW.tipo_cambio) IN ('integer', 'real') AND NEW.tipo_cambio >= 0.000000001 AND NEW.tipo_cambio < 1000000000000000))
  OR (NEW.tasa IS NOT OLD.tasa AND NOT (typeof(NEW.tasa) IN ('integer', 'real') AND NEW.tasa >= 0 AND NEW.tasa <= 100))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

DROP TRIGGER zelto_ciclo_gasto_alta;

CREATE TRIGGER zelto_ciclo_gasto_alta
BEFORE INSERT ON zelto_gastos
FOR EACH ROW
WHEN NOT (NEW.estado = 'pendiente' AND NEW.pagado_c = 0 AND NEW.anulado IS NULL AND NEW.asiento_anulacion_id IS NULL)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

DROP TRIGGER zelto_clase_gastos_v10_alta;

CREATE TRIGGER zelto_clase_gastos_v10_alta
BEFORE INSERT ON zelto_gastos
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.numero IS NULL OR typeof(NEW.numero) = 'text')
  OR NOT (NEW.proveedor_id IS NULL OR typeof(NEW.proveedor_id) = 'text')
  OR NOT (NEW.categoria_id IS NULL OR typeof(NEW.categoria_id) = 'text')
  OR NOT (NEW.proyecto_id IS NULL OR typeof(NEW.proyecto_id) = 'text')
  OR NOT (NEW.cliente_id IS NULL OR typeof(NEW.cliente_id) = 'text')
  OR NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text')
  OR NOT (NEW.vence IS NULL OR typeof(NEW.vence) = 'text')
  OR NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text')
  OR NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text')
  OR NOT (NEW.estado IS NULL OR typeof(NEW.estado) = 'text')
  OR NOT (NEW.iva_acreditable IS NULL OR (typeof(NEW.iva_acreditable) = 'integer' AND NEW.iva_acreditable IN (0, 1)))
  OR NOT (NEW.deducible IS NULL OR (typeof(NEW.deducible) = 'integer' AND NEW.deducible IN (0, 1)))
  OR NOT (NEW.notas IS NULL OR typeof(NEW.notas) = 'text')
  OR NOT (NEW.motivo IS NULL OR typeof(NEW.motivo) = 'text')
  OR NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text')
  OR NOT (NEW.asiento_anulacion_id IS NULL OR typeof(NEW.asiento_anulacion_id) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

DROP TRIGGER zelto_clase_gastos_v10_cambio;

CREATE TRIGGER zelto_clase_gastos_v10_cambio
BEFORE UPDATE OF id, numero, proveedor_id, categoria_id, proyecto_id, cliente_id, fecha, vence, descripcion, moneda, estado, iva_acreditable, deducible, notas, motivo, asiento_id, asiento_anulacion_id ON zelto_gastos
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.numero IS NOT OLD.numero AND NOT (NEW.numero IS NULL OR typeof(NEW.numero) = 'text'))
  OR (NEW.proveedor_id IS NOT OLD.proveedor_id AND NOT (NEW.proveedor_id IS NULL OR typeof(NEW.proveedor_id) = 'text'))
  OR (NEW.categoria_id IS NOT OLD.categoria_id AND NOT (NEW.categoria_id IS NULL OR typeof(NEW.categoria_id) = 'text'))
  OR (NEW.proyecto_id IS NOT OLD.proyecto_id AND NOT (NEW.proyecto_id IS NULL OR typeof(NEW.proyecto_id) = 'text'))
  OR (NEW.cliente_id IS NOT OLD.cliente_id AND NOT (NEW.cliente_id IS NULL OR typeof(NEW.cliente_id) = 'text'))
  OR (NEW.fecha IS NOT OLD.fecha AND NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text'))
  OR (NEW.vence IS NOT OLD.vence AND NOT (NEW.vence IS NULL OR typeof(NEW.vence) = 'text'))
  OR (NEW.descripcion IS NOT OLD.descripcion AND NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text'))
  OR (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text'))
  OR (NEW.estado IS NOT OLD.estado AND NOT (NEW.estado IS NULL OR typeof(NEW.estado) = 'text'))
  OR (NEW.iva_acreditable IS NOT OLD.iva_acreditable AND NOT (NEW.iva_acreditable IS NULL OR (typeof(NEW.iva_acreditable) = 'integer' AND NEW.iva_acreditable IN (0, 1))))
  OR (NEW.deducible IS NOT OLD.deducible AND NOT (NEW.deducible IS NULL OR (typeof(NEW.deducible) = 'integer' AND NEW.deducible IN (0, 1))))
  OR (NEW.notas IS NOT OLD.notas AND NOT (NEW.notas IS NULL OR typeof(NEW.notas) = 'text'))
  OR (NEW.motivo IS NOT OLD.motivo AND NOT (NEW.motivo IS NULL OR typeof(NEW.motivo) = 'text'))
  OR (NEW.asiento_id IS NOT OLD.asiento_id AND NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text'))
  OR (NEW.asiento_anulacion_id IS NOT OLD.asiento_anulacion_id AND NOT (NEW.asiento_anulacion_id IS NULL OR typeof(NEW.asiento_anulacion_id) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

DROP TRIGGER zelto_sello_gastos_v10_alta;

CREATE TRIGGER zelto_sello_gastos_v10_alta
BEFORE INSERT ON zelto_gastos
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
  OR NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

DROP TRIGGER zelto_sello_gastos_v10_cambio;

CREATE TRIGGER zelto_sello_gastos_v10_cambio
BEFORE UPDATE OF creado, anulado ON zelto_gastos
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
  OR (NEW.anulado IS NOT OLD.anulado AND NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

