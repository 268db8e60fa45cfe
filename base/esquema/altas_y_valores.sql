-- The books' schema, version 10: a guarded record is born only in its first state (a
-- document a draft, an expense pending, a collection, payment or application live, a
-- movement unreconciled, a statement line pending), with nothing of a later one, so a
-- later state is reached only by the moves of its life cycle. A ledger account a line
-- uses and a funds account with movements are never deleted, so no REPLACE writes them
-- anew, and a used account keeps its code, parent, role and system mark. Every column
-- holds its own kind: flags 0 or 1, stamps real days, texts text, whole numbers
-- integers. Rows already in the books stay as they are, counted by kind.
-- Written by the tests' life-cycle table (base/pruebas/ciclos.cpp); a released
-- migration never changes.

-- zelto_documentos

DROP TRIGGER zelto_ciclo_documento_alta;

CREATE TRIGGER zelto_ciclo_documento_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN NOT (NEW.estado = 'borrador' AND NEW.aplicado_c = 0 AND NEW.asiento_id IS NULL AND NEW.asiento_anulacion_id IS NULL AND NEW.emitido IS NULL AND NEW.anulado IS NULL AND NEW.recordatorio IS NULL)
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

-- zelto_cobros

DROP TRIGGER zelto_ciclo_cobro_alta;

CREATE TRIGGER zelto_ciclo_cobro_alta
BEFORE INSERT ON zelto_cobros
FOR EACH ROW
WHEN NOT (NEW.anulado IS NULL AND NEW.asiento_anulacion_id IS NULL)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

-- zelto_aplicaciones

DROP TRIGGER zelto_ciclo_aplicacion_alta;

CREATE TRIGGER zelto_ciclo_aplicacion_alta
BEFORE INSERT ON zelto_aplicaciones
FOR EACH ROW
WHEN NOT (NEW.anulado IS NULL)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

-- zelto_gastos

DROP TRIGGER zelto_ciclo_gasto_alta;

CREATE TRIGGER zelto_ciclo_gasto_alta
BEFORE INSERT ON zelto_gastos
FOR EACH ROW
WHEN NOT (NEW.estado = 'pendiente' AND NEW.pagado_c = 0 AND NEW.anulado IS NULL AND NEW.asiento_anulacion_id IS NULL)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

-- zelto_pagos

DROP TRIGGER zelto_ciclo_pago_alta;

CREATE TRIGGER zelto_ciclo_pago_alta
BEFORE INSERT ON zelto_pagos
FOR EACH ROW
WHEN NOT (NEW.anulado IS NULL AND NEW.asiento_anulacion_id IS NULL)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

-- zelto_movimientos

DROP TRIGGER zelto_ciclo_movimiento_alta;

CREATE TRIGGER zelto_ciclo_movimiento_alta
BEFORE INSERT ON zelto_movimientos
FOR EACH ROW
WHEN NOT (NEW.conciliado = 0 AND NEW.anulado IS NULL AND NEW.asiento_anulacion_id IS NULL)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

-- zelto_lineas_banco

DROP TRIGGER zelto_ciclo_linea_banco_alta;

CREATE TRIGGER zelto_ciclo_linea_banco_alta
BEFORE INSERT ON zelto_lineas_banco
FOR EACH ROW
WHEN NOT (NEW.estado = 'pendiente' AND NEW.movimiento_id IS NULL)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

-- zelto_cuentas_banco

DROP TRIGGER zelto_ciclo_cuenta_banco_baja;

CREATE TRIGGER zelto_ciclo_cuenta_banco_baja
BEFORE DELETE ON zelto_cuentas_banco
FOR EACH ROW
WHEN NOT (NOT EXISTS (SELECT 1 FROM zelto_movimientos m WHERE m.cuenta_banco_id = OLD.id))
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

-- zelto_cuentas_contables

DROP TRIGGER zelto_ciclo_cuenta_contable_cambio;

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
    AND NEW.codigo IS OLD.codigo AND NEW.tipo IS OLD.tipo AND NEW.padre_id IS OLD.padre_id AND NEW.rol IS OLD.rol AND NEW.sistema IS OLD.sistema)
)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

DROP TRIGGER zelto_ciclo_cuenta_contable_baja;

CREATE TRIGGER zelto_ciclo_cuenta_contable_baja
BEFORE DELETE ON zelto_cuentas_contables
FOR EACH ROW
WHEN NOT (NOT EXISTS (SELECT 1 FROM zelto_asiento_lineas l WHERE l.cuenta_id = OLD.id))
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

-- What kind of value every column holds.

CREATE TRIGGER zelto_clase_adjuntos_v10_alta
BEFORE INSERT ON zelto_adjuntos
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.entidad IS NULL OR typeof(NEW.entidad) = 'text')
  OR NOT (NEW.entidad_id IS NULL OR typeof(NEW.entidad_id) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text')
  OR NOT (NEW.tamano IS NULL OR typeof(NEW.tamano) = 'integer')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_adjuntos_v10_cambio
BEFORE UPDATE OF id, entidad, entidad_id, nombre, tipo, tamano ON zelto_adjuntos
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.entidad IS NOT OLD.entidad AND NOT (NEW.entidad IS NULL OR typeof(NEW.entidad) = 'text'))
  OR (NEW.entidad_id IS NOT OLD.entidad_id AND NOT (NEW.entidad_id IS NULL OR typeof(NEW.entidad_id) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.tipo IS NOT OLD.tipo AND NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text'))
  OR (NEW.tamano IS NOT OLD.tamano AND NOT (NEW.tamano IS NULL OR typeof(NEW.tamano) = 'integer'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_adjuntos_v10_alta
BEFORE INSERT ON zelto_adjuntos
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_adjuntos_v10_cambio
BEFORE UPDATE OF creado ON zelto_adjuntos
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_ajustes_v10_alta
BEFORE INSERT ON zelto_ajustes
FOR EACH ROW
WHEN NOT (NEW.clave IS NULL OR typeof(NEW.clave) = 'text')
  OR NOT (NEW.valor IS NULL OR typeof(NEW.valor) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_ajustes_v10_cambio
BEFORE UPDATE OF clave, valor ON zelto_ajustes
FOR EACH ROW
WHEN (NEW.clave IS NOT OLD.clave AND NOT (NEW.clave IS NULL OR typeof(NEW.clave) = 'text'))
  OR (NEW.valor IS NOT OLD.valor AND NOT (NEW.valor IS NULL OR typeof(NEW.valor) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_ajustes_v10_alta
BEFORE INSERT ON zelto_ajustes
FOR EACH ROW
WHEN NOT (NEW.cambiado IS NULL OR (typeof(NEW.cambiado) = 'text' AND NEW.cambiado >= '0001' AND date(NEW.cambiado) IS substr(NEW.cambiado, 1, 10) AND julianday(NEW.cambiado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_ajustes_v10_cambio
BEFORE UPDATE OF cambiado ON zelto_ajustes
FOR EACH ROW
WHEN (NEW.cambiado IS NOT OLD.cambiado AND NOT (NEW.cambiado IS NULL OR (typeof(NEW.cambiado) = 'text' AND NEW.cambiado >= '0001' AND date(NEW.cambiado) IS substr(NEW.cambiado, 1, 10) AND julianday(NEW.cambiado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_aplicaciones_v10_alta
BEFORE INSERT ON zelto_aplicaciones
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.cliente_id IS NULL OR typeof(NEW.cliente_id) = 'text')
  OR NOT (NEW.documento_id IS NULL OR typeof(NEW.documento_id) = 'text')
  OR NOT (NEW.origen IS NULL OR typeof(NEW.origen) = 'text')
  OR NOT (NEW.origen_id IS NULL OR typeof(NEW.origen_id) = 'text')
  OR NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text')
  OR NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_aplicaciones_v10_cambio
BEFORE UPDATE OF id, cliente_id, documento_id, origen, origen_id, fecha, asiento_id ON zelto_aplicaciones
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.cliente_id IS NOT OLD.cliente_id AND NOT (NEW.cliente_id IS NULL OR typeof(NEW.cliente_id) = 'text'))
  OR (NEW.documento_id IS NOT OLD.documento_id AND NOT (NEW.documento_id IS NULL OR typeof(NEW.documento_id) = 'text'))
  OR (NEW.origen IS NOT OLD.origen AND NOT (NEW.origen IS NULL OR typeof(NEW.origen) = 'text'))
  OR (NEW.origen_id IS NOT OLD.origen_id AND NOT (NEW.origen_id IS NULL OR typeof(NEW.origen_id) = 'text'))
  OR (NEW.fecha IS NOT OLD.fecha AND NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text'))
  OR (NEW.asiento_id IS NOT OLD.asiento_id AND NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_aplicaciones_v10_alta
BEFORE INSERT ON zelto_aplicaciones
FOR EACH ROW
WHEN NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL))
  OR NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_aplicaciones_v10_cambio
BEFORE UPDATE OF anulado, creado ON zelto_aplicaciones
FOR EACH ROW
WHEN (NEW.anulado IS NOT OLD.anulado AND NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL)))
  OR (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_asiento_lineas_v10_alta
BEFORE INSERT ON zelto_asiento_lineas
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text')
  OR NOT (NEW.orden IS NULL OR typeof(NEW.orden) = 'integer')
  OR NOT (NEW.cuenta_id IS NULL OR typeof(NEW.cuenta_id) = 'text')
  OR NOT (NEW.detalle IS NULL OR typeof(NEW.detalle) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_asiento_lineas_v10_cambio
BEFORE UPDATE OF id, asiento_id, orden, cuenta_id, detalle ON zelto_asiento_lineas
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.asiento_id IS NOT OLD.asiento_id AND NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text'))
  OR (NEW.orden IS NOT OLD.orden AND NOT (NEW.orden IS NULL OR typeof(NEW.orden) = 'integer'))
  OR (NEW.cuenta_id IS NOT OLD.cuenta_id AND NOT (NEW.cuenta_id IS NULL OR typeof(NEW.cuenta_id) = 'text'))
  OR (NEW.detalle IS NOT OLD.detalle AND NOT (NEW.detalle IS NULL OR typeof(NEW.detalle) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_asientos_v10_alta
BEFORE INSERT ON zelto_asientos
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.numero IS NULL OR typeof(NEW.numero) = 'integer')
  OR NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text')
  OR NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text')
  OR NOT (NEW.estado IS NULL OR typeof(NEW.estado) = 'text')
  OR NOT (NEW.origen IS NULL OR typeof(NEW.origen) = 'text')
  OR NOT (NEW.origen_id IS NULL OR typeof(NEW.origen_id) = 'text')
  OR NOT (NEW.revierte_id IS NULL OR typeof(NEW.revierte_id) = 'text')
  OR NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_asientos_v10_cambio
BEFORE UPDATE OF id, numero, fecha, descripcion, estado, origen, origen_id, revierte_id, moneda ON zelto_asientos
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.numero IS NOT OLD.numero AND NOT (NEW.numero IS NULL OR typeof(NEW.numero) = 'integer'))
  OR (NEW.fecha IS NOT OLD.fecha AND NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text'))
  OR (NEW.descripcion IS NOT OLD.descripcion AND NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text'))
  OR (NEW.estado IS NOT OLD.estado AND NOT (NEW.estado IS NULL OR typeof(NEW.estado) = 'text'))
  OR (NEW.origen IS NOT OLD.origen AND NOT (NEW.origen IS NULL OR typeof(NEW.origen) = 'text'))
  OR (NEW.origen_id IS NOT OLD.origen_id AND NOT (NEW.origen_id IS NULL OR typeof(NEW.origen_id) = 'text'))
  OR (NEW.revierte_id IS NOT OLD.revierte_id AND NOT (NEW.revierte_id IS NULL OR typeof(NEW.revierte_id) = 'text'))
  OR (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_asientos_v10_alta
BEFORE INSERT ON zelto_asientos
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
  OR NOT (NEW.mayorizado IS NULL OR (typeof(NEW.mayorizado) = 'text' AND NEW.mayorizado >= '0001' AND date(NEW.mayorizado) IS substr(NEW.mayorizado, 1, 10) AND julianday(NEW.mayorizado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_asientos_v10_cambio
BEFORE UPDATE OF creado, mayorizado ON zelto_asientos
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
  OR (NEW.mayorizado IS NOT OLD.mayorizado AND NOT (NEW.mayorizado IS NULL OR (typeof(NEW.mayorizado) = 'text' AND NEW.mayorizado >= '0001' AND date(NEW.mayorizado) IS substr(NEW.mayorizado, 1, 10) AND julianday(NEW.mayorizado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_categorias_v10_alta
BEFORE INSERT ON zelto_categorias
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text')
  OR NOT (NEW.cuenta_contable_id IS NULL OR typeof(NEW.cuenta_contable_id) = 'text')
  OR NOT (NEW.sistema IS NULL OR (typeof(NEW.sistema) = 'integer' AND NEW.sistema IN (0, 1)))
  OR NOT (NEW.activa IS NULL OR (typeof(NEW.activa) = 'integer' AND NEW.activa IN (0, 1)))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_categorias_v10_cambio
BEFORE UPDATE OF id, nombre, tipo, cuenta_contable_id, sistema, activa ON zelto_categorias
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.tipo IS NOT OLD.tipo AND NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text'))
  OR (NEW.cuenta_contable_id IS NOT OLD.cuenta_contable_id AND NOT (NEW.cuenta_contable_id IS NULL OR typeof(NEW.cuenta_contable_id) = 'text'))
  OR (NEW.sistema IS NOT OLD.sistema AND NOT (NEW.sistema IS NULL OR (typeof(NEW.sistema) = 'integer' AND NEW.sistema IN (0, 1))))
  OR (NEW.activa IS NOT OLD.activa AND NOT (NEW.activa IS NULL OR (typeof(NEW.activa) = 'integer' AND NEW.activa IN (0, 1))))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_categorias_v10_alta
BEFORE INSERT ON zelto_categorias
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_categorias_v10_cambio
BEFORE UPDATE OF creado ON zelto_categorias
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_clientes_v10_alta
BEFORE INSERT ON zelto_clientes
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.tipo_identificacion IS NULL OR typeof(NEW.tipo_identificacion) = 'text')
  OR NOT (NEW.identificacion IS NULL OR typeof(NEW.identificacion) = 'text')
  OR NOT (NEW.correo IS NULL OR typeof(NEW.correo) = 'text')
  OR NOT (NEW.telefono IS NULL OR typeof(NEW.telefono) = 'text')
  OR NOT (NEW.direccion IS NULL OR typeof(NEW.direccion) = 'text')
  OR NOT (NEW.contacto IS NULL OR typeof(NEW.contacto) = 'text')
  OR NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text')
  OR NOT (NEW.dias_credito IS NULL OR typeof(NEW.dias_credito) = 'integer')
  OR NOT (NEW.notas IS NULL OR typeof(NEW.notas) = 'text')
  OR NOT (NEW.archivado IS NULL OR (typeof(NEW.archivado) = 'integer' AND NEW.archivado IN (0, 1)))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_clientes_v10_cambio
BEFORE UPDATE OF id, nombre, tipo_identificacion, identificacion, correo, telefono, direccion, contacto, moneda, dias_credito, notas, archivado ON zelto_clientes
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.tipo_identificacion IS NOT OLD.tipo_identificacion AND NOT (NEW.tipo_identificacion IS NULL OR typeof(NEW.tipo_identificacion) = 'text'))
  OR (NEW.identificacion IS NOT OLD.identificacion AND NOT (NEW.identificacion IS NULL OR typeof(NEW.identificacion) = 'text'))
  OR (NEW.correo IS NOT OLD.correo AND NOT (NEW.correo IS NULL OR typeof(NEW.correo) = 'text'))
  OR (NEW.telefono IS NOT OLD.telefono AND NOT (NEW.telefono IS NULL OR typeof(NEW.telefono) = 'text'))
  OR (NEW.direccion IS NOT OLD.direccion AND NOT (NEW.direccion IS NULL OR typeof(NEW.direccion) = 'text'))
  OR (NEW.contacto IS NOT OLD.contacto AND NOT (NEW.contacto IS NULL OR typeof(NEW.contacto) = 'text'))
  OR (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text'))
  OR (NEW.dias_credito IS NOT OLD.dias_credito AND NOT (NEW.dias_credito IS NULL OR typeof(NEW.dias_credito) = 'integer'))
  OR (NEW.notas IS NOT OLD.notas AND NOT (NEW.notas IS NULL OR typeof(NEW.notas) = 'text'))
  OR (NEW.archivado IS NOT OLD.archivado AND NOT (NEW.archivado IS NULL OR (typeof(NEW.archivado) = 'integer' AND NEW.archivado IN (0, 1))))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_clientes_v10_alta
BEFORE INSERT ON zelto_clientes
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_clientes_v10_cambio
BEFORE UPDATE OF creado ON zelto_clientes
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_cobros_v10_alta
BEFORE INSERT ON zelto_cobros
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.cliente_id IS NULL OR typeof(NEW.cliente_id) = 'text')
  OR NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text')
  OR NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text')
  OR NOT (NEW.metodo IS NULL OR typeof(NEW.metodo) = 'text')
  OR NOT (NEW.referencia IS NULL OR typeof(NEW.referencia) = 'text')
  OR NOT (NEW.cuenta_banco_id IS NULL OR typeof(NEW.cuenta_banco_id) = 'text')
  OR NOT (NEW.notas IS NULL OR typeof(NEW.notas) = 'text')
  OR NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text')
  OR NOT (NEW.asiento_anulacion_id IS NULL OR typeof(NEW.asiento_anulacion_id) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_cobros_v10_cambio
BEFORE UPDATE OF id, cliente_id, fecha, moneda, metodo, referencia, cuenta_banco_id, notas, asiento_id, asiento_anulacion_id ON zelto_cobros
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.cliente_id IS NOT OLD.cliente_id AND NOT (NEW.cliente_id IS NULL OR typeof(NEW.cliente_id) = 'text'))
  OR (NEW.fecha IS NOT OLD.fecha AND NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text'))
  OR (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text'))
  OR (NEW.metodo IS NOT OLD.metodo AND NOT (NEW.metodo IS NULL OR typeof(NEW.metodo) = 'text'))
  OR (NEW.referencia IS NOT OLD.referencia AND NOT (NEW.referencia IS NULL OR typeof(NEW.referencia) = 'text'))
  OR (NEW.cuenta_banco_id IS NOT OLD.cuenta_banco_id AND NOT (NEW.cuenta_banco_id IS NULL OR typeof(NEW.cuenta_banco_id) = 'text'))
  OR (NEW.notas IS NOT OLD.notas AND NOT (NEW.notas IS NULL OR typeof(NEW.notas) = 'text'))
  OR (NEW.asiento_id IS NOT OLD.asiento_id AND NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text'))
  OR (NEW.asiento_anulacion_id IS NOT OLD.asiento_anulacion_id AND NOT (NEW.asiento_anulacion_id IS NULL OR typeof(NEW.asiento_anulacion_id) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_cobros_v10_alta
BEFORE INSERT ON zelto_cobros
FOR EACH ROW
WHEN NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL))
  OR NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_cobros_v10_cambio
BEFORE UPDATE OF anulado, creado ON zelto_cobros
FOR EACH ROW
WHEN (NEW.anulado IS NOT OLD.anulado AND NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL)))
  OR (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_contadores_v10_alta
BEFORE INSERT ON zelto_contadores
FOR EACH ROW
WHEN NOT (NEW.clave IS NULL OR typeof(NEW.clave) = 'text')
  OR NOT (NEW.prefijo IS NULL OR typeof(NEW.prefijo) = 'text')
  OR NOT (NEW.siguiente IS NULL OR typeof(NEW.siguiente) = 'integer')
  OR NOT (NEW.ancho IS NULL OR typeof(NEW.ancho) = 'integer')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_contadores_v10_cambio
BEFORE UPDATE OF clave, prefijo, siguiente, ancho ON zelto_contadores
FOR EACH ROW
WHEN (NEW.clave IS NOT OLD.clave AND NOT (NEW.clave IS NULL OR typeof(NEW.clave) = 'text'))
  OR (NEW.prefijo IS NOT OLD.prefijo AND NOT (NEW.prefijo IS NULL OR typeof(NEW.prefijo) = 'text'))
  OR (NEW.siguiente IS NOT OLD.siguiente AND NOT (NEW.siguiente IS NULL OR typeof(NEW.siguiente) = 'integer'))
  OR (NEW.ancho IS NOT OLD.ancho AND NOT (NEW.ancho IS NULL OR typeof(NEW.ancho) = 'integer'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_cuentas_banco_v10_alta
BEFORE INSERT ON zelto_cuentas_banco
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text')
  OR NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text')
  OR NOT (NEW.banco IS NULL OR typeof(NEW.banco) = 'text')
  OR NOT (NEW.ultimos4 IS NULL OR typeof(NEW.ultimos4) = 'text')
  OR NOT (NEW.fecha_inicial IS NULL OR typeof(NEW.fecha_inicial) = 'text')
  OR NOT (NEW.cuenta_contable_id IS NULL OR typeof(NEW.cuenta_contable_id) = 'text')
  OR NOT (NEW.activa IS NULL OR (typeof(NEW.activa) = 'integer' AND NEW.activa IN (0, 1)))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_cuentas_banco_v10_cambio
BEFORE UPDATE OF id, nombre, tipo, moneda, banco, ultimos4, fecha_inicial, cuenta_contable_id, activa ON zelto_cuentas_banco
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.tipo IS NOT OLD.tipo AND NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text'))
  OR (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text'))
  OR (NEW.banco IS NOT OLD.banco AND NOT (NEW.banco IS NULL OR typeof(NEW.banco) = 'text'))
  OR (NEW.ultimos4 IS NOT OLD.ultimos4 AND NOT (NEW.ultimos4 IS NULL OR typeof(NEW.ultimos4) = 'text'))
  OR (NEW.fecha_inicial IS NOT OLD.fecha_inicial AND NOT (NEW.fecha_inicial IS NULL OR typeof(NEW.fecha_inicial) = 'text'))
  OR (NEW.cuenta_contable_id IS NOT OLD.cuenta_contable_id AND NOT (NEW.cuenta_contable_id IS NULL OR typeof(NEW.cuenta_contable_id) = 'text'))
  OR (NEW.activa IS NOT OLD.activa AND NOT (NEW.activa IS NULL OR (typeof(NEW.activa) = 'integer' AND NEW.activa IN (0, 1))))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_cuentas_banco_v10_alta
BEFORE INSERT ON zelto_cuentas_banco
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_cuentas_banco_v10_cambio
BEFORE UPDATE OF creado ON zelto_cuentas_banco
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_cuentas_contables_v10_alta
BEFORE INSERT ON zelto_cuentas_contables
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.codigo IS NULL OR typeof(NEW.codigo) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text')
  OR NOT (NEW.subtipo IS NULL OR typeof(NEW.subtipo) = 'text')
  OR NOT (NEW.padre_id IS NULL OR typeof(NEW.padre_id) = 'text')
  OR NOT (NEW.rol IS NULL OR typeof(NEW.rol) = 'text')
  OR NOT (NEW.sistema IS NULL OR (typeof(NEW.sistema) = 'integer' AND NEW.sistema IN (0, 1)))
  OR NOT (NEW.activa IS NULL OR (typeof(NEW.activa) = 'integer' AND NEW.activa IN (0, 1)))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_cuentas_contables_v10_cambio
BEFORE UPDATE OF id, codigo, nombre, tipo, subtipo, padre_id, rol, sistema, activa ON zelto_cuentas_contables
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.codigo IS NOT OLD.codigo AND NOT (NEW.codigo IS NULL OR typeof(NEW.codigo) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.tipo IS NOT OLD.tipo AND NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text'))
  OR (NEW.subtipo IS NOT OLD.subtipo AND NOT (NEW.subtipo IS NULL OR typeof(NEW.subtipo) = 'text'))
  OR (NEW.padre_id IS NOT OLD.padre_id AND NOT (NEW.padre_id IS NULL OR typeof(NEW.padre_id) = 'text'))
  OR (NEW.rol IS NOT OLD.rol AND NOT (NEW.rol IS NULL OR typeof(NEW.rol) = 'text'))
  OR (NEW.sistema IS NOT OLD.sistema AND NOT (NEW.sistema IS NULL OR (typeof(NEW.sistema) = 'integer' AND NEW.sistema IN (0, 1))))
  OR (NEW.activa IS NOT OLD.activa AND NOT (NEW.activa IS NULL OR (typeof(NEW.activa) = 'integer' AND NEW.activa IN (0, 1))))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_cuentas_contables_v10_alta
BEFORE INSERT ON zelto_cuentas_contables
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_cuentas_contables_v10_cambio
BEFORE UPDATE OF creado ON zelto_cuentas_contables
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_documento_lineas_v10_alta
BEFORE INSERT ON zelto_documento_lineas
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.documento_id IS NULL OR typeof(NEW.documento_id) = 'text')
  OR NOT (NEW.orden IS NULL OR typeof(NEW.orden) = 'integer')
  OR NOT (NEW.producto_id IS NULL OR typeof(NEW.producto_id) = 'text')
  OR NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text')
  OR NOT (NEW.impuesto_id IS NULL OR typeof(NEW.impuesto_id) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_documento_lineas_v10_cambio
BEFORE UPDATE OF id, documento_id, orden, producto_id, descripcion, impuesto_id ON zelto_documento_lineas
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.documento_id IS NOT OLD.documento_id AND NOT (NEW.documento_id IS NULL OR typeof(NEW.documento_id) = 'text'))
  OR (NEW.orden IS NOT OLD.orden AND NOT (NEW.orden IS NULL OR typeof(NEW.orden) = 'integer'))
  OR (NEW.producto_id IS NOT OLD.producto_id AND NOT (NEW.producto_id IS NULL OR typeof(NEW.producto_id) = 'text'))
  OR (NEW.descripcion IS NOT OLD.descripcion AND NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text'))
  OR (NEW.impuesto_id IS NOT OLD.impuesto_id AND NOT (NEW.impuesto_id IS NULL OR typeof(NEW.impuesto_id) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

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

CREATE TRIGGER zelto_sello_gastos_v10_alta
BEFORE INSERT ON zelto_gastos
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
  OR NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_gastos_v10_cambio
BEFORE UPDATE OF creado, anulado ON zelto_gastos
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
  OR (NEW.anulado IS NOT OLD.anulado AND NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_impuestos_v10_alta
BEFORE INSERT ON zelto_impuestos
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.codigo IS NULL OR typeof(NEW.codigo) = 'text')
  OR NOT (NEW.por_defecto IS NULL OR (typeof(NEW.por_defecto) = 'integer' AND NEW.por_defecto IN (0, 1)))
  OR NOT (NEW.activo IS NULL OR (typeof(NEW.activo) = 'integer' AND NEW.activo IN (0, 1)))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_impuestos_v10_cambio
BEFORE UPDATE OF id, nombre, codigo, por_defecto, activo ON zelto_impuestos
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.codigo IS NOT OLD.codigo AND NOT (NEW.codigo IS NULL OR typeof(NEW.codigo) = 'text'))
  OR (NEW.por_defecto IS NOT OLD.por_defecto AND NOT (NEW.por_defecto IS NULL OR (typeof(NEW.por_defecto) = 'integer' AND NEW.por_defecto IN (0, 1))))
  OR (NEW.activo IS NOT OLD.activo AND NOT (NEW.activo IS NULL OR (typeof(NEW.activo) = 'integer' AND NEW.activo IN (0, 1))))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_impuestos_v10_alta
BEFORE INSERT ON zelto_impuestos
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_impuestos_v10_cambio
BEFORE UPDATE OF creado ON zelto_impuestos
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_lineas_banco_v10_alta
BEFORE INSERT ON zelto_lineas_banco
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.cuenta_banco_id IS NULL OR typeof(NEW.cuenta_banco_id) = 'text')
  OR NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text')
  OR NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text')
  OR NOT (NEW.referencia IS NULL OR typeof(NEW.referencia) = 'text')
  OR NOT (NEW.huella IS NULL OR typeof(NEW.huella) = 'text')
  OR NOT (NEW.estado IS NULL OR typeof(NEW.estado) = 'text')
  OR NOT (NEW.movimiento_id IS NULL OR typeof(NEW.movimiento_id) = 'text')
  OR NOT (NEW.archivo IS NULL OR typeof(NEW.archivo) = 'text')
  OR NOT (NEW.importado IS NULL OR typeof(NEW.importado) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_lineas_banco_v10_cambio
BEFORE UPDATE OF id, cuenta_banco_id, fecha, descripcion, referencia, huella, estado, movimiento_id, archivo, importado ON zelto_lineas_banco
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.cuenta_banco_id IS NOT OLD.cuenta_banco_id AND NOT (NEW.cuenta_banco_id IS NULL OR typeof(NEW.cuenta_banco_id) = 'text'))
  OR (NEW.fecha IS NOT OLD.fecha AND NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text'))
  OR (NEW.descripcion IS NOT OLD.descripcion AND NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text'))
  OR (NEW.referencia IS NOT OLD.referencia AND NOT (NEW.referencia IS NULL OR typeof(NEW.referencia) = 'text'))
  OR (NEW.huella IS NOT OLD.huella AND NOT (NEW.huella IS NULL OR typeof(NEW.huella) = 'text'))
  OR (NEW.estado IS NOT OLD.estado AND NOT (NEW.estado IS NULL OR typeof(NEW.estado) = 'text'))
  OR (NEW.movimiento_id IS NOT OLD.movimiento_id AND NOT (NEW.movimiento_id IS NULL OR typeof(NEW.movimiento_id) = 'text'))
  OR (NEW.archivo IS NOT OLD.archivo AND NOT (NEW.archivo IS NULL OR typeof(NEW.archivo) = 'text'))
  OR (NEW.importado IS NOT OLD.importado AND NOT (NEW.importado IS NULL OR typeof(NEW.importado) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_movimientos_v10_alta
BEFORE INSERT ON zelto_movimientos
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.cuenta_banco_id IS NULL OR typeof(NEW.cuenta_banco_id) = 'text')
  OR NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text')
  OR NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text')
  OR NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text')
  OR NOT (NEW.referencia IS NULL OR typeof(NEW.referencia) = 'text')
  OR NOT (NEW.categoria_id IS NULL OR typeof(NEW.categoria_id) = 'text')
  OR NOT (NEW.origen IS NULL OR typeof(NEW.origen) = 'text')
  OR NOT (NEW.origen_id IS NULL OR typeof(NEW.origen_id) = 'text')
  OR NOT (NEW.traslado_id IS NULL OR typeof(NEW.traslado_id) = 'text')
  OR NOT (NEW.conciliado IS NULL OR (typeof(NEW.conciliado) = 'integer' AND NEW.conciliado IN (0, 1)))
  OR NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text')
  OR NOT (NEW.asiento_anulacion_id IS NULL OR typeof(NEW.asiento_anulacion_id) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_movimientos_v10_cambio
BEFORE UPDATE OF id, cuenta_banco_id, fecha, tipo, descripcion, referencia, categoria_id, origen, origen_id, traslado_id, conciliado, asiento_id, asiento_anulacion_id ON zelto_movimientos
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.cuenta_banco_id IS NOT OLD.cuenta_banco_id AND NOT (NEW.cuenta_banco_id IS NULL OR typeof(NEW.cuenta_banco_id) = 'text'))
  OR (NEW.fecha IS NOT OLD.fecha AND NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text'))
  OR (NEW.tipo IS NOT OLD.tipo AND NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text'))
  OR (NEW.descripcion IS NOT OLD.descripcion AND NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text'))
  OR (NEW.referencia IS NOT OLD.referencia AND NOT (NEW.referencia IS NULL OR typeof(NEW.referencia) = 'text'))
  OR (NEW.categoria_id IS NOT OLD.categoria_id AND NOT (NEW.categoria_id IS NULL OR typeof(NEW.categoria_id) = 'text'))
  OR (NEW.origen IS NOT OLD.origen AND NOT (NEW.origen IS NULL OR typeof(NEW.origen) = 'text'))
  OR (NEW.origen_id IS NOT OLD.origen_id AND NOT (NEW.origen_id IS NULL OR typeof(NEW.origen_id) = 'text'))
  OR (NEW.traslado_id IS NOT OLD.traslado_id AND NOT (NEW.traslado_id IS NULL OR typeof(NEW.traslado_id) = 'text'))
  OR (NEW.conciliado IS NOT OLD.conciliado AND NOT (NEW.conciliado IS NULL OR (typeof(NEW.conciliado) = 'integer' AND NEW.conciliado IN (0, 1))))
  OR (NEW.asiento_id IS NOT OLD.asiento_id AND NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text'))
  OR (NEW.asiento_anulacion_id IS NOT OLD.asiento_anulacion_id AND NOT (NEW.asiento_anulacion_id IS NULL OR typeof(NEW.asiento_anulacion_id) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_movimientos_v10_alta
BEFORE INSERT ON zelto_movimientos
FOR EACH ROW
WHEN NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL))
  OR NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_movimientos_v10_cambio
BEFORE UPDATE OF anulado, creado ON zelto_movimientos
FOR EACH ROW
WHEN (NEW.anulado IS NOT OLD.anulado AND NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL)))
  OR (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_pagos_v10_alta
BEFORE INSERT ON zelto_pagos
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.gasto_id IS NULL OR typeof(NEW.gasto_id) = 'text')
  OR NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text')
  OR NOT (NEW.cuenta_banco_id IS NULL OR typeof(NEW.cuenta_banco_id) = 'text')
  OR NOT (NEW.metodo IS NULL OR typeof(NEW.metodo) = 'text')
  OR NOT (NEW.referencia IS NULL OR typeof(NEW.referencia) = 'text')
  OR NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text')
  OR NOT (NEW.asiento_anulacion_id IS NULL OR typeof(NEW.asiento_anulacion_id) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_pagos_v10_cambio
BEFORE UPDATE OF id, gasto_id, fecha, cuenta_banco_id, metodo, referencia, asiento_id, asiento_anulacion_id ON zelto_pagos
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.gasto_id IS NOT OLD.gasto_id AND NOT (NEW.gasto_id IS NULL OR typeof(NEW.gasto_id) = 'text'))
  OR (NEW.fecha IS NOT OLD.fecha AND NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text'))
  OR (NEW.cuenta_banco_id IS NOT OLD.cuenta_banco_id AND NOT (NEW.cuenta_banco_id IS NULL OR typeof(NEW.cuenta_banco_id) = 'text'))
  OR (NEW.metodo IS NOT OLD.metodo AND NOT (NEW.metodo IS NULL OR typeof(NEW.metodo) = 'text'))
  OR (NEW.referencia IS NOT OLD.referencia AND NOT (NEW.referencia IS NULL OR typeof(NEW.referencia) = 'text'))
  OR (NEW.asiento_id IS NOT OLD.asiento_id AND NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text'))
  OR (NEW.asiento_anulacion_id IS NOT OLD.asiento_anulacion_id AND NOT (NEW.asiento_anulacion_id IS NULL OR typeof(NEW.asiento_anulacion_id) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_pagos_v10_alta
BEFORE INSERT ON zelto_pagos
FOR EACH ROW
WHEN NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL))
  OR NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_pagos_v10_cambio
BEFORE UPDATE OF anulado, creado ON zelto_pagos
FOR EACH ROW
WHEN (NEW.anulado IS NOT OLD.anulado AND NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL)))
  OR (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_presupuestos_v10_alta
BEFORE INSERT ON zelto_presupuestos
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.periodo IS NULL OR typeof(NEW.periodo) = 'text')
  OR NOT (NEW.desde IS NULL OR typeof(NEW.desde) = 'text')
  OR NOT (NEW.hasta IS NULL OR typeof(NEW.hasta) = 'text')
  OR NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text')
  OR NOT (NEW.categoria_id IS NULL OR typeof(NEW.categoria_id) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_presupuestos_v10_cambio
BEFORE UPDATE OF id, nombre, periodo, desde, hasta, moneda, categoria_id ON zelto_presupuestos
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.periodo IS NOT OLD.periodo AND NOT (NEW.periodo IS NULL OR typeof(NEW.periodo) = 'text'))
  OR (NEW.desde IS NOT OLD.desde AND NOT (NEW.desde IS NULL OR typeof(NEW.desde) = 'text'))
  OR (NEW.hasta IS NOT OLD.hasta AND NOT (NEW.hasta IS NULL OR typeof(NEW.hasta) = 'text'))
  OR (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text'))
  OR (NEW.categoria_id IS NOT OLD.categoria_id AND NOT (NEW.categoria_id IS NULL OR typeof(NEW.categoria_id) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_presupuestos_v10_alta
BEFORE INSERT ON zelto_presupuestos
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_presupuestos_v10_cambio
BEFORE UPDATE OF creado ON zelto_presupuestos
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_productos_v10_alta
BEFORE INSERT ON zelto_productos
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text')
  OR NOT (NEW.codigo IS NULL OR typeof(NEW.codigo) = 'text')
  OR NOT (NEW.unidad IS NULL OR typeof(NEW.unidad) = 'text')
  OR NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text')
  OR NOT (NEW.impuesto_id IS NULL OR typeof(NEW.impuesto_id) = 'text')
  OR NOT (NEW.recurrente IS NULL OR typeof(NEW.recurrente) = 'text')
  OR NOT (NEW.activo IS NULL OR (typeof(NEW.activo) = 'integer' AND NEW.activo IN (0, 1)))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_productos_v10_cambio
BEFORE UPDATE OF id, tipo, nombre, descripcion, codigo, unidad, moneda, impuesto_id, recurrente, activo ON zelto_productos
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.tipo IS NOT OLD.tipo AND NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.descripcion IS NOT OLD.descripcion AND NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text'))
  OR (NEW.codigo IS NOT OLD.codigo AND NOT (NEW.codigo IS NULL OR typeof(NEW.codigo) = 'text'))
  OR (NEW.unidad IS NOT OLD.unidad AND NOT (NEW.unidad IS NULL OR typeof(NEW.unidad) = 'text'))
  OR (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text'))
  OR (NEW.impuesto_id IS NOT OLD.impuesto_id AND NOT (NEW.impuesto_id IS NULL OR typeof(NEW.impuesto_id) = 'text'))
  OR (NEW.recurrente IS NOT OLD.recurrente AND NOT (NEW.recurrente IS NULL OR typeof(NEW.recurrente) = 'text'))
  OR (NEW.activo IS NOT OLD.activo AND NOT (NEW.activo IS NULL OR (typeof(NEW.activo) = 'integer' AND NEW.activo IN (0, 1))))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_productos_v10_alta
BEFORE INSERT ON zelto_productos
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_productos_v10_cambio
BEFORE UPDATE OF creado ON zelto_productos
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_proveedores_v10_alta
BEFORE INSERT ON zelto_proveedores
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.tipo_identificacion IS NULL OR typeof(NEW.tipo_identificacion) = 'text')
  OR NOT (NEW.identificacion IS NULL OR typeof(NEW.identificacion) = 'text')
  OR NOT (NEW.correo IS NULL OR typeof(NEW.correo) = 'text')
  OR NOT (NEW.telefono IS NULL OR typeof(NEW.telefono) = 'text')
  OR NOT (NEW.direccion IS NULL OR typeof(NEW.direccion) = 'text')
  OR NOT (NEW.contacto IS NULL OR typeof(NEW.contacto) = 'text')
  OR NOT (NEW.dias_credito IS NULL OR typeof(NEW.dias_credito) = 'integer')
  OR NOT (NEW.notas IS NULL OR typeof(NEW.notas) = 'text')
  OR NOT (NEW.archivado IS NULL OR (typeof(NEW.archivado) = 'integer' AND NEW.archivado IN (0, 1)))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_proveedores_v10_cambio
BEFORE UPDATE OF id, nombre, tipo_identificacion, identificacion, correo, telefono, direccion, contacto, dias_credito, notas, archivado ON zelto_proveedores
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.tipo_identificacion IS NOT OLD.tipo_identificacion AND NOT (NEW.tipo_identificacion IS NULL OR typeof(NEW.tipo_identificacion) = 'text'))
  OR (NEW.identificacion IS NOT OLD.identificacion AND NOT (NEW.identificacion IS NULL OR typeof(NEW.identificacion) = 'text'))
  OR (NEW.correo IS NOT OLD.correo AND NOT (NEW.correo IS NULL OR typeof(NEW.correo) = 'text'))
  OR (NEW.telefono IS NOT OLD.telefono AND NOT (NEW.telefono IS NULL OR typeof(NEW.telefono) = 'text'))
  OR (NEW.direccion IS NOT OLD.direccion AND NOT (NEW.direccion IS NULL OR typeof(NEW.direccion) = 'text'))
  OR (NEW.contacto IS NOT OLD.contacto AND NOT (NEW.contacto IS NULL OR typeof(NEW.contacto) = 'text'))
  OR (NEW.dias_credito IS NOT OLD.dias_credito AND NOT (NEW.dias_credito IS NULL OR typeof(NEW.dias_credito) = 'integer'))
  OR (NEW.notas IS NOT OLD.notas AND NOT (NEW.notas IS NULL OR typeof(NEW.notas) = 'text'))
  OR (NEW.archivado IS NOT OLD.archivado AND NOT (NEW.archivado IS NULL OR (typeof(NEW.archivado) = 'integer' AND NEW.archivado IN (0, 1))))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_proveedores_v10_alta
BEFORE INSERT ON zelto_proveedores
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_proveedores_v10_cambio
BEFORE UPDATE OF creado ON zelto_proveedores
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_proyectos_v10_alta
BEFORE INSERT ON zelto_proyectos
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.cliente_id IS NULL OR typeof(NEW.cliente_id) = 'text')
  OR NOT (NEW.activo IS NULL OR (typeof(NEW.activo) = 'integer' AND NEW.activo IN (0, 1)))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_proyectos_v10_cambio
BEFORE UPDATE OF id, nombre, cliente_id, activo ON zelto_proyectos
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.cliente_id IS NOT OLD.cliente_id AND NOT (NEW.cliente_id IS NULL OR typeof(NEW.cliente_id) = 'text'))
  OR (NEW.activo IS NOT OLD.activo AND NOT (NEW.activo IS NULL OR (typeof(NEW.activo) = 'integer' AND NEW.activo IN (0, 1))))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_proyectos_v10_alta
BEFORE INSERT ON zelto_proyectos
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_proyectos_v10_cambio
BEFORE UPDATE OF creado ON zelto_proyectos
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_registro_v10_alta
BEFORE INSERT ON zelto_registro
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'integer')
  OR NOT (NEW.instalacion_id IS NULL OR typeof(NEW.instalacion_id) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.correo IS NULL OR typeof(NEW.correo) = 'text')
  OR NOT (NEW.whatsapp IS NULL OR typeof(NEW.whatsapp) = 'text')
  OR NOT (NEW.velmar_usuario IS NULL OR typeof(NEW.velmar_usuario) = 'text')
  OR NOT (NEW.velmar_correo IS NULL OR typeof(NEW.velmar_correo) = 'text')
  OR NOT (NEW.velmar_nombre IS NULL OR typeof(NEW.velmar_nombre) = 'text')
  OR NOT (NEW.velmar_empresa IS NULL OR typeof(NEW.velmar_empresa) = 'text')
  OR NOT (NEW.velmar_sesion IS NULL OR typeof(NEW.velmar_sesion) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_registro_v10_cambio
BEFORE UPDATE OF id, instalacion_id, nombre, correo, whatsapp, velmar_usuario, velmar_correo, velmar_nombre, velmar_empresa, velmar_sesion ON zelto_registro
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'integer'))
  OR (NEW.instalacion_id IS NOT OLD.instalacion_id AND NOT (NEW.instalacion_id IS NULL OR typeof(NEW.instalacion_id) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.correo IS NOT OLD.correo AND NOT (NEW.correo IS NULL OR typeof(NEW.correo) = 'text'))
  OR (NEW.whatsapp IS NOT OLD.whatsapp AND NOT (NEW.whatsapp IS NULL OR typeof(NEW.whatsapp) = 'text'))
  OR (NEW.velmar_usuario IS NOT OLD.velmar_usuario AND NOT (NEW.velmar_usuario IS NULL OR typeof(NEW.velmar_usuario) = 'text'))
  OR (NEW.velmar_correo IS NOT OLD.velmar_correo AND NOT (NEW.velmar_correo IS NULL OR typeof(NEW.velmar_correo) = 'text'))
  OR (NEW.velmar_nombre IS NOT OLD.velmar_nombre AND NOT (NEW.velmar_nombre IS NULL OR typeof(NEW.velmar_nombre) = 'text'))
  OR (NEW.velmar_empresa IS NOT OLD.velmar_empresa AND NOT (NEW.velmar_empresa IS NULL OR typeof(NEW.velmar_empresa) = 'text'))
  OR (NEW.velmar_sesion IS NOT OLD.velmar_sesion AND NOT (NEW.velmar_sesion IS NULL OR typeof(NEW.velmar_sesion) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_registro_v10_alta
BEFORE INSERT ON zelto_registro
FOR EACH ROW
WHEN NOT (NEW.velmar_conectado IS NULL OR (typeof(NEW.velmar_conectado) = 'text' AND NEW.velmar_conectado >= '0001' AND date(NEW.velmar_conectado) IS substr(NEW.velmar_conectado, 1, 10) AND julianday(NEW.velmar_conectado) IS NOT NULL))
  OR NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_registro_v10_cambio
BEFORE UPDATE OF velmar_conectado, creado ON zelto_registro
FOR EACH ROW
WHEN (NEW.velmar_conectado IS NOT OLD.velmar_conectado AND NOT (NEW.velmar_conectado IS NULL OR (typeof(NEW.velmar_conectado) = 'text' AND NEW.velmar_conectado >= '0001' AND date(NEW.velmar_conectado) IS substr(NEW.velmar_conectado, 1, 10) AND julianday(NEW.velmar_conectado) IS NOT NULL)))
  OR (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_registros_fiscales_v10_alta
BEFORE INSERT ON zelto_registros_fiscales
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.impuesto IS NULL OR typeof(NEW.impuesto) = 'text')
  OR NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text')
  OR NOT (NEW.desde IS NULL OR typeof(NEW.desde) = 'text')
  OR NOT (NEW.hasta IS NULL OR typeof(NEW.hasta) = 'text')
  OR NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text')
  OR NOT (NEW.numero IS NULL OR typeof(NEW.numero) = 'text')
  OR NOT (NEW.presentado IS NULL OR typeof(NEW.presentado) = 'text')
  OR NOT (NEW.pagado IS NULL OR typeof(NEW.pagado) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_registros_fiscales_v10_cambio
BEFORE UPDATE OF id, impuesto, tipo, desde, hasta, moneda, numero, presentado, pagado ON zelto_registros_fiscales
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.impuesto IS NOT OLD.impuesto AND NOT (NEW.impuesto IS NULL OR typeof(NEW.impuesto) = 'text'))
  OR (NEW.tipo IS NOT OLD.tipo AND NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text'))
  OR (NEW.desde IS NOT OLD.desde AND NOT (NEW.desde IS NULL OR typeof(NEW.desde) = 'text'))
  OR (NEW.hasta IS NOT OLD.hasta AND NOT (NEW.hasta IS NULL OR typeof(NEW.hasta) = 'text'))
  OR (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text'))
  OR (NEW.numero IS NOT OLD.numero AND NOT (NEW.numero IS NULL OR typeof(NEW.numero) = 'text'))
  OR (NEW.presentado IS NOT OLD.presentado AND NOT (NEW.presentado IS NULL OR typeof(NEW.presentado) = 'text'))
  OR (NEW.pagado IS NOT OLD.pagado AND NOT (NEW.pagado IS NULL OR typeof(NEW.pagado) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_registros_fiscales_v10_alta
BEFORE INSERT ON zelto_registros_fiscales
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_registros_fiscales_v10_cambio
BEFORE UPDATE OF creado ON zelto_registros_fiscales
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_tipos_cambio_v10_alta
BEFORE INSERT ON zelto_tipos_cambio
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.de IS NULL OR typeof(NEW.de) = 'text')
  OR NOT (NEW.a IS NULL OR typeof(NEW.a) = 'text')
  OR NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_tipos_cambio_v10_cambio
BEFORE UPDATE OF id, de, a, fecha ON zelto_tipos_cambio
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.de IS NOT OLD.de AND NOT (NEW.de IS NULL OR typeof(NEW.de) = 'text'))
  OR (NEW.a IS NOT OLD.a AND NOT (NEW.a IS NULL OR typeof(NEW.a) = 'text'))
  OR (NEW.fecha IS NOT OLD.fecha AND NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_tipos_cambio_v10_alta
BEFORE INSERT ON zelto_tipos_cambio
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_tipos_cambio_v10_cambio
BEFORE UPDATE OF creado ON zelto_tipos_cambio
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

-- The rows kept as they were, by kind.

INSERT INTO zelto_filas_heredadas (que, filas)
-- What the guards of version 10 find already broken in the books, read once the
-- version is applied: one row per kind of fault with the count of rows that hold it,
-- only for the kinds some row holds. Nothing here changes a row.
SELECT que, filas FROM (
SELECT 'zelto_adjuntos: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_adjuntos WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_adjuntos: entidad que no es un texto' AS que, count(*) AS filas
  FROM zelto_adjuntos WHERE NOT (entidad IS NULL OR typeof(entidad) = 'text')
UNION ALL
SELECT 'zelto_adjuntos: entidad_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_adjuntos WHERE NOT (entidad_id IS NULL OR typeof(entidad_id) = 'text')
UNION ALL
SELECT 'zelto_adjuntos: nombre que no es un texto' AS que, count(*) AS filas
  FROM zelto_adjuntos WHERE NOT (nombre IS NULL OR typeof(nombre) = 'text')
UNION ALL
SELECT 'zelto_adjuntos: tipo que no es un texto' AS que, count(*) AS filas
  FROM zelto_adjuntos WHERE NOT (tipo IS NULL OR typeof(tipo) = 'text')
UNION ALL
SELECT 'zelto_adjuntos: tamano que no es un entero' AS que, count(*) AS filas
  FROM zelto_adjuntos WHERE NOT (tamano IS NULL OR typeof(tamano) = 'integer')
UNION ALL
SELECT 'zelto_adjuntos: creado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_adjuntos WHERE NOT (creado IS NULL OR (typeof(creado) = 'text' AND creado >= '0001' AND date(creado) IS substr(creado, 1, 10) AND julianday(creado) IS NOT NULL))
UNION ALL
SELECT 'zelto_ajustes: clave que no es un texto' AS que, count(*) AS filas
  FROM zelto_ajustes WHERE NOT (clave IS NULL OR typeof(clave) = 'text')
UNION ALL
SELECT 'zelto_ajustes: valor que no es un texto' AS que, count(*) AS filas
  FROM zelto_ajustes WHERE NOT (valor IS NULL OR typeof(valor) = 'text')
UNION ALL
SELECT 'zelto_ajustes: cambiado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_ajustes WHERE NOT (cambiado IS NULL OR (typeof(cambiado) = 'text' AND cambiado >= '0001' AND date(cambiado) IS substr(cambiado, 1, 10) AND julianday(cambiado) IS NOT NULL))
UNION ALL
SELECT 'zelto_aplicaciones: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_aplicaciones WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_aplicaciones: cliente_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_aplicaciones WHERE NOT (cliente_id IS NULL OR typeof(cliente_id) = 'text')
UNION ALL
SELECT 'zelto_aplicaciones: documento_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_aplicaciones WHERE NOT (documento_id IS NULL OR typeof(documento_id) = 'text')
UNION ALL
SELECT 'zelto_aplicaciones: origen que no es un texto' AS que, count(*) AS filas
  FROM zelto_aplicaciones WHERE NOT (origen IS NULL OR typeof(origen) = 'text')
UNION ALL
SELECT 'zelto_aplicaciones: origen_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_aplicaciones WHERE NOT (origen_id IS NULL OR typeof(origen_id) = 'text')
UNION ALL
SELECT 'zelto_aplicaciones: fecha que no es un texto' AS que, count(*) AS filas
  FROM zelto_aplicaciones WHERE NOT (fecha IS NULL OR typeof(fecha) = 'text')
UNION ALL
SELECT 'zelto_aplicaciones: asiento_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_aplicaciones WHERE NOT (asiento_id IS NULL OR typeof(asiento_id) = 'text')
UNION ALL
SELECT 'zelto_aplicaciones: anulado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_aplicaciones WHERE NOT (anulado IS NULL OR (typeof(anulado) = 'text' AND anulado >= '0001' AND date(anulado) IS substr(anulado, 1, 10) AND julianday(anulado) IS NOT NULL))
UNION ALL
SELECT 'zelto_aplicaciones: creado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_aplicaciones WHERE NOT (creado IS NULL OR (typeof(creado) = 'text' AND creado >= '0001' AND date(creado) IS substr(creado, 1, 10) AND julianday(creado) IS NOT NULL))
UNION ALL
SELECT 'zelto_asiento_lineas: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_asiento_lineas WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_asiento_lineas: asiento_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_asiento_lineas WHERE NOT (asiento_id IS NULL OR typeof(asiento_id) = 'text')
UNION ALL
SELECT 'zelto_asiento_lineas: orden que no es un entero' AS que, count(*) AS filas
  FROM zelto_asiento_lineas WHERE NOT (orden IS NULL OR typeof(orden) = 'integer')
UNION ALL
SELECT 'zelto_asiento_lineas: cuenta_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_asiento_lineas WHERE NOT (cuenta_id IS NULL OR typeof(cuenta_id) = 'text')
UNION ALL
SELECT 'zelto_asiento_lineas: detalle que no es un texto' AS que, count(*) AS filas
  FROM zelto_asiento_lineas WHERE NOT (detalle IS NULL OR typeof(detalle) = 'text')
UNION ALL
SELECT 'zelto_asientos: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_asientos WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_asientos: numero que no es un entero' AS que, count(*) AS filas
  FROM zelto_asientos WHERE NOT (numero IS NULL OR typeof(numero) = 'integer')
UNION ALL
SELECT 'zelto_asientos: fecha que no es un texto' AS que, count(*) AS filas
  FROM zelto_asientos WHERE NOT (fecha IS NULL OR typeof(fecha) = 'text')
UNION ALL
SELECT 'zelto_asientos: descripcion que no es un texto' AS que, count(*) AS filas
  FROM zelto_asientos WHERE NOT (descripcion IS NULL OR typeof(descripcion) = 'text')
UNION ALL
SELECT 'zelto_asientos: estado que no es un texto' AS que, count(*) AS filas
  FROM zelto_asientos WHERE NOT (estado IS NULL OR typeof(estado) = 'text')
UNION ALL
SELECT 'zelto_asientos: origen que no es un texto' AS que, count(*) AS filas
  FROM zelto_asientos WHERE NOT (origen IS NULL OR typeof(origen) = 'text')
UNION ALL
SELECT 'zelto_asientos: origen_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_asientos WHERE NOT (origen_id IS NULL OR typeof(origen_id) = 'text')
UNION ALL
SELECT 'zelto_asientos: revierte_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_asientos WHERE NOT (revierte_id IS NULL OR typeof(revierte_id) = 'text')
UNION ALL
SELECT 'zelto_asientos: moneda que no es un texto' AS que, count(*) AS filas
  FROM zelto_asientos WHERE NOT (moneda IS NULL OR typeof(moneda) = 'text')
UNION ALL
SELECT 'zelto_asientos: creado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_asientos WHERE NOT (creado IS NULL OR (typeof(creado) = 'text' AND creado >= '0001' AND date(creado) IS substr(creado, 1, 10) AND julianday(creado) IS NOT NULL))
UNION ALL
SELECT 'zelto_asientos: mayorizado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_asientos WHERE NOT (mayorizado IS NULL OR (typeof(mayorizado) = 'text' AND mayorizado >= '0001' AND date(mayorizado) IS substr(mayorizado, 1, 10) AND julianday(mayorizado) IS NOT NULL))
UNION ALL
SELECT 'zelto_categorias: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_categorias WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_categorias: nombre que no es un texto' AS que, count(*) AS filas
  FROM zelto_categorias WHERE NOT (nombre IS NULL OR typeof(nombre) = 'text')
UNION ALL
SELECT 'zelto_categorias: tipo que no es un texto' AS que, count(*) AS filas
  FROM zelto_categorias WHERE NOT (tipo IS NULL OR typeof(tipo) = 'text')
UNION ALL
SELECT 'zelto_categorias: cuenta_contable_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_categorias WHERE NOT (cuenta_contable_id IS NULL OR typeof(cuenta_contable_id) = 'text')
UNION ALL
SELECT 'zelto_categorias: sistema que no es 0 ni 1' AS que, count(*) AS filas
  FROM zelto_categorias WHERE NOT (sistema IS NULL OR (typeof(sistema) = 'integer' AND sistema IN (0, 1)))
UNION ALL
SELECT 'zelto_categorias: activa que no es 0 ni 1' AS que, count(*) AS filas
  FROM zelto_categorias WHERE NOT (activa IS NULL OR (typeof(activa) = 'integer' AND activa IN (0, 1)))
UNION ALL
SELECT 'zelto_categorias: creado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_categorias WHERE NOT (creado IS NULL OR (typeof(creado) = 'text' AND creado >= '0001' AND date(creado) IS substr(creado, 1, 10) AND julianday(creado) IS NOT NULL))
UNION ALL
SELECT 'zelto_clientes: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_clientes WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_clientes: nombre que no es un texto' AS que, count(*) AS filas
  FROM zelto_clientes WHERE NOT (nombre IS NULL OR typeof(nombre) = 'text')
UNION ALL
SELECT 'zelto_clientes: tipo_identificacion que no es un texto' AS que, count(*) AS filas
  FROM zelto_clientes WHERE NOT (tipo_identificacion IS NULL OR typeof(tipo_identificacion) = 'text')
UNION ALL
SELECT 'zelto_clientes: identificacion que no es un texto' AS que, count(*) AS filas
  FROM zelto_clientes WHERE NOT (identificacion IS NULL OR typeof(identificacion) = 'text')
UNION ALL
SELECT 'zelto_clientes: correo que no es un texto' AS que, count(*) AS filas
  FROM zelto_clientes WHERE NOT (correo IS NULL OR typeof(correo) = 'text')
UNION ALL
SELECT 'zelto_clientes: telefono que no es un texto' AS que, count(*) AS filas
  FROM zelto_clientes WHERE NOT (telefono IS NULL OR typeof(telefono) = 'text')
UNION ALL
SELECT 'zelto_clientes: direccion que no es un texto' AS que, count(*) AS filas
  FROM zelto_clientes WHERE NOT (direccion IS NULL OR typeof(direccion) = 'text')
UNION ALL
SELECT 'zelto_clientes: contacto que no es un texto' AS que, count(*) AS filas
  FROM zelto_clientes WHERE NOT (contacto IS NULL OR typeof(contacto) = 'text')
UNION ALL
SELECT 'zelto_clientes: moneda que no es un texto' AS que, count(*) AS filas
  FROM zelto_clientes WHERE NOT (moneda IS NULL OR typeof(moneda) = 'text')
UNION ALL
SELECT 'zelto_clientes: dias_credito que no es un entero' AS que, count(*) AS filas
  FROM zelto_clientes WHERE NOT (dias_credito IS NULL OR typeof(dias_credito) = 'integer')
UNION ALL
SELECT 'zelto_clientes: notas que no es un texto' AS que, count(*) AS filas
  FROM zelto_clientes WHERE NOT (notas IS NULL OR typeof(notas) = 'text')
UNION ALL
SELECT 'zelto_clientes: archivado que no es 0 ni 1' AS que, count(*) AS filas
  FROM zelto_clientes WHERE NOT (archivado IS NULL OR (typeof(archivado) = 'integer' AND archivado IN (0, 1)))
UNION ALL
SELECT 'zelto_clientes: creado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_clientes WHERE NOT (creado IS NULL OR (typeof(creado) = 'text' AND creado >= '0001' AND date(creado) IS substr(creado, 1, 10) AND julianday(creado) IS NOT NULL))
UNION ALL
SELECT 'zelto_cobros: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_cobros WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_cobros: cliente_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_cobros WHERE NOT (cliente_id IS NULL OR typeof(cliente_id) = 'text')
UNION ALL
SELECT 'zelto_cobros: fecha que no es un texto' AS que, count(*) AS filas
  FROM zelto_cobros WHERE NOT (fecha IS NULL OR typeof(fecha) = 'text')
UNION ALL
SELECT 'zelto_cobros: moneda que no es un texto' AS que, count(*) AS filas
  FROM zelto_cobros WHERE NOT (moneda IS NULL OR typeof(moneda) = 'text')
UNION ALL
SELECT 'zelto_cobros: metodo que no es un texto' AS que, count(*) AS filas
  FROM zelto_cobros WHERE NOT (metodo IS NULL OR typeof(metodo) = 'text')
UNION ALL
SELECT 'zelto_cobros: referencia que no es un texto' AS que, count(*) AS filas
  FROM zelto_cobros WHERE NOT (referencia IS NULL OR typeof(referencia) = 'text')
UNION ALL
SELECT 'zelto_cobros: cuenta_banco_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_cobros WHERE NOT (cuenta_banco_id IS NULL OR typeof(cuenta_banco_id) = 'text')
UNION ALL
SELECT 'zelto_cobros: notas que no es un texto' AS que, count(*) AS filas
  FROM zelto_cobros WHERE NOT (notas IS NULL OR typeof(notas) = 'text')
UNION ALL
SELECT 'zelto_cobros: asiento_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_cobros WHERE NOT (asiento_id IS NULL OR typeof(asiento_id) = 'text')
UNION ALL
SELECT 'zelto_cobros: asiento_anulacion_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_cobros WHERE NOT (asiento_anulacion_id IS NULL OR typeof(asiento_anulacion_id) = 'text')
UNION ALL
SELECT 'zelto_cobros: anulado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_cobros WHERE NOT (anulado IS NULL OR (typeof(anulado) = 'text' AND anulado >= '0001' AND date(anulado) IS substr(anulado, 1, 10) AND julianday(anulado) IS NOT NULL))
UNION ALL
SELECT 'zelto_cobros: creado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_cobros WHERE NOT (creado IS NULL OR (typeof(creado) = 'text' AND creado >= '0001' AND date(creado) IS substr(creado, 1, 10) AND julianday(creado) IS NOT NULL))
UNION ALL
SELECT 'zelto_contadores: clave que no es un texto' AS que, count(*) AS filas
  FROM zelto_contadores WHERE NOT (clave IS NULL OR typeof(clave) = 'text')
UNION ALL
SELECT 'zelto_contadores: prefijo que no es un texto' AS que, count(*) AS filas
  FROM zelto_contadores WHERE NOT (prefijo IS NULL OR typeof(prefijo) = 'text')
UNION ALL
SELECT 'zelto_contadores: siguiente que no es un entero' AS que, count(*) AS filas
  FROM zelto_contadores WHERE NOT (siguiente IS NULL OR typeof(siguiente) = 'integer')
UNION ALL
SELECT 'zelto_contadores: ancho que no es un entero' AS que, count(*) AS filas
  FROM zelto_contadores WHERE NOT (ancho IS NULL OR typeof(ancho) = 'integer')
UNION ALL
SELECT 'zelto_cuentas_banco: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_cuentas_banco WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_cuentas_banco: nombre que no es un texto' AS que, count(*) AS filas
  FROM zelto_cuentas_banco WHERE NOT (nombre IS NULL OR typeof(nombre) = 'text')
UNION ALL
SELECT 'zelto_cuentas_banco: tipo que no es un texto' AS que, count(*) AS filas
  FROM zelto_cuentas_banco WHERE NOT (tipo IS NULL OR typeof(tipo) = 'text')
UNION ALL
SELECT 'zelto_cuentas_banco: moneda que no es un texto' AS que, count(*) AS filas
  FROM zelto_cuentas_banco WHERE NOT (moneda IS NULL OR typeof(moneda) = 'text')
UNION ALL
SELECT 'zelto_cuentas_banco: banco que no es un texto' AS que, count(*) AS filas
  FROM zelto_cuentas_banco WHERE NOT (banco IS NULL OR typeof(banco) = 'text')
UNION ALL
SELECT 'zelto_cuentas_banco: ultimos4 que no es un texto' AS que, count(*) AS filas
  FROM zelto_cuentas_banco WHERE NOT (ultimos4 IS NULL OR typeof(ultimos4) = 'text')
UNION ALL
SELECT 'zelto_cuentas_banco: fecha_inicial que no es un texto' AS que, count(*) AS filas
  FROM zelto_cuentas_banco WHERE NOT (fecha_inicial IS NULL OR typeof(fecha_inicial) = 'text')
UNION ALL
SELECT 'zelto_cuentas_banco: cuenta_contable_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_cuentas_banco WHERE NOT (cuenta_contable_id IS NULL OR typeof(cuenta_contable_id) = 'text')
UNION ALL
SELECT 'zelto_cuentas_banco: activa que no es 0 ni 1' AS que, count(*) AS filas
  FROM zelto_cuentas_banco WHERE NOT (activa IS NULL OR (typeof(activa) = 'integer' AND activa IN (0, 1)))
UNION ALL
SELECT 'zelto_cuentas_banco: creado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_cuentas_banco WHERE NOT (creado IS NULL OR (typeof(creado) = 'text' AND creado >= '0001' AND date(creado) IS substr(creado, 1, 10) AND julianday(creado) IS NOT NULL))
UNION ALL
SELECT 'zelto_cuentas_contables: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_cuentas_contables WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_cuentas_contables: codigo que no es un texto' AS que, count(*) AS filas
  FROM zelto_cuentas_contables WHERE NOT (codigo IS NULL OR typeof(codigo) = 'text')
UNION ALL
SELECT 'zelto_cuentas_contables: nombre que no es un texto' AS que, count(*) AS filas
  FROM zelto_cuentas_contables WHERE NOT (nombre IS NULL OR typeof(nombre) = 'text')
UNION ALL
SELECT 'zelto_cuentas_contables: tipo que no es un texto' AS que, count(*) AS filas
  FROM zelto_cuentas_contables WHERE NOT (tipo IS NULL OR typeof(tipo) = 'text')
UNION ALL
SELECT 'zelto_cuentas_contables: subtipo que no es un texto' AS que, count(*) AS filas
  FROM zelto_cuentas_contables WHERE NOT (subtipo IS NULL OR typeof(subtipo) = 'text')
UNION ALL
SELECT 'zelto_cuentas_contables: padre_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_cuentas_contables WHERE NOT (padre_id IS NULL OR typeof(padre_id) = 'text')
UNION ALL
SELECT 'zelto_cuentas_contables: rol que no es un texto' AS que, count(*) AS filas
  FROM zelto_cuentas_contables WHERE NOT (rol IS NULL OR typeof(rol) = 'text')
UNION ALL
SELECT 'zelto_cuentas_contables: sistema que no es 0 ni 1' AS que, count(*) AS filas
  FROM zelto_cuentas_contables WHERE NOT (sistema IS NULL OR (typeof(sistema) = 'integer' AND sistema IN (0, 1)))
UNION ALL
SELECT 'zelto_cuentas_contables: activa que no es 0 ni 1' AS que, count(*) AS filas
  FROM zelto_cuentas_contables WHERE NOT (activa IS NULL OR (typeof(activa) = 'integer' AND activa IN (0, 1)))
UNION ALL
SELECT 'zelto_cuentas_contables: creado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_cuentas_contables WHERE NOT (creado IS NULL OR (typeof(creado) = 'text' AND creado >= '0001' AND date(creado) IS substr(creado, 1, 10) AND julianday(creado) IS NOT NULL))
UNION ALL
SELECT 'zelto_documento_lineas: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_documento_lineas WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_documento_lineas: documento_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_documento_lineas WHERE NOT (documento_id IS NULL OR typeof(documento_id) = 'text')
UNION ALL
SELECT 'zelto_documento_lineas: orden que no es un entero' AS que, count(*) AS filas
  FROM zelto_documento_lineas WHERE NOT (orden IS NULL OR typeof(orden) = 'integer')
UNION ALL
SELECT 'zelto_documento_lineas: producto_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_documento_lineas WHERE NOT (producto_id IS NULL OR typeof(producto_id) = 'text')
UNION ALL
SELECT 'zelto_documento_lineas: descripcion que no es un texto' AS que, count(*) AS filas
  FROM zelto_documento_lineas WHERE NOT (descripcion IS NULL OR typeof(descripcion) = 'text')
UNION ALL
SELECT 'zelto_documento_lineas: impuesto_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_documento_lineas WHERE NOT (impuesto_id IS NULL OR typeof(impuesto_id) = 'text')
UNION ALL
SELECT 'zelto_documentos: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_documentos: tipo que no es un texto' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (tipo IS NULL OR typeof(tipo) = 'text')
UNION ALL
SELECT 'zelto_documentos: numero que no es un texto' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (numero IS NULL OR typeof(numero) = 'text')
UNION ALL
SELECT 'zelto_documentos: cliente_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (cliente_id IS NULL OR typeof(cliente_id) = 'text')
UNION ALL
SELECT 'zelto_documentos: proyecto_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (proyecto_id IS NULL OR typeof(proyecto_id) = 'text')
UNION ALL
SELECT 'zelto_documentos: fecha que no es un texto' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (fecha IS NULL OR typeof(fecha) = 'text')
UNION ALL
SELECT 'zelto_documentos: vence que no es un texto' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (vence IS NULL OR typeof(vence) = 'text')
UNION ALL
SELECT 'zelto_documentos: moneda que no es un texto' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (moneda IS NULL OR typeof(moneda) = 'text')
UNION ALL
SELECT 'zelto_documentos: estado que no es un texto' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (estado IS NULL OR typeof(estado) = 'text')
UNION ALL
SELECT 'zelto_documentos: referencia_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (referencia_id IS NULL OR typeof(referencia_id) = 'text')
UNION ALL
SELECT 'zelto_documentos: notas que no es un texto' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (notas IS NULL OR typeof(notas) = 'text')
UNION ALL
SELECT 'zelto_documentos: terminos que no es un texto' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (terminos IS NULL OR typeof(terminos) = 'text')
UNION ALL
SELECT 'zelto_documentos: motivo que no es un texto' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (motivo IS NULL OR typeof(motivo) = 'text')
UNION ALL
SELECT 'zelto_documentos: recordatorio que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (recordatorio IS NULL OR (typeof(recordatorio) = 'text' AND recordatorio >= '0001' AND date(recordatorio) IS substr(recordatorio, 1, 10) AND julianday(recordatorio) IS NOT NULL))
UNION ALL
SELECT 'zelto_documentos: asiento_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (asiento_id IS NULL OR typeof(asiento_id) = 'text')
UNION ALL
SELECT 'zelto_documentos: asiento_anulacion_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (asiento_anulacion_id IS NULL OR typeof(asiento_anulacion_id) = 'text')
UNION ALL
SELECT 'zelto_documentos: creado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (creado IS NULL OR (typeof(creado) = 'text' AND creado >= '0001' AND date(creado) IS substr(creado, 1, 10) AND julianday(creado) IS NOT NULL))
UNION ALL
SELECT 'zelto_documentos: emitido que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (emitido IS NULL OR (typeof(emitido) = 'text' AND emitido >= '0001' AND date(emitido) IS substr(emitido, 1, 10) AND julianday(emitido) IS NOT NULL))
UNION ALL
SELECT 'zelto_documentos: anulado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_documentos WHERE NOT (anulado IS NULL OR (typeof(anulado) = 'text' AND anulado >= '0001' AND date(anulado) IS substr(anulado, 1, 10) AND julianday(anulado) IS NOT NULL))
UNION ALL
SELECT 'zelto_gastos: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_gastos: numero que no es un texto' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (numero IS NULL OR typeof(numero) = 'text')
UNION ALL
SELECT 'zelto_gastos: proveedor_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (proveedor_id IS NULL OR typeof(proveedor_id) = 'text')
UNION ALL
SELECT 'zelto_gastos: categoria_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (categoria_id IS NULL OR typeof(categoria_id) = 'text')
UNION ALL
SELECT 'zelto_gastos: proyecto_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (proyecto_id IS NULL OR typeof(proyecto_id) = 'text')
UNION ALL
SELECT 'zelto_gastos: cliente_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (cliente_id IS NULL OR typeof(cliente_id) = 'text')
UNION ALL
SELECT 'zelto_gastos: fecha que no es un texto' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (fecha IS NULL OR typeof(fecha) = 'text')
UNION ALL
SELECT 'zelto_gastos: vence que no es un texto' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (vence IS NULL OR typeof(vence) = 'text')
UNION ALL
SELECT 'zelto_gastos: descripcion que no es un texto' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (descripcion IS NULL OR typeof(descripcion) = 'text')
UNION ALL
SELECT 'zelto_gastos: moneda que no es un texto' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (moneda IS NULL OR typeof(moneda) = 'text')
UNION ALL
SELECT 'zelto_gastos: estado que no es un texto' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (estado IS NULL OR typeof(estado) = 'text')
UNION ALL
SELECT 'zelto_gastos: iva_acreditable que no es 0 ni 1' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (iva_acreditable IS NULL OR (typeof(iva_acreditable) = 'integer' AND iva_acreditable IN (0, 1)))
UNION ALL
SELECT 'zelto_gastos: deducible que no es 0 ni 1' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (deducible IS NULL OR (typeof(deducible) = 'integer' AND deducible IN (0, 1)))
UNION ALL
SELECT 'zelto_gastos: notas que no es un texto' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (notas IS NULL OR typeof(notas) = 'text')
UNION ALL
SELECT 'zelto_gastos: motivo que no es un texto' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (motivo IS NULL OR typeof(motivo) = 'text')
UNION ALL
SELECT 'zelto_gastos: asiento_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (asiento_id IS NULL OR typeof(asiento_id) = 'text')
UNION ALL
SELECT 'zelto_gastos: asiento_anulacion_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (asiento_anulacion_id IS NULL OR typeof(asiento_anulacion_id) = 'text')
UNION ALL
SELECT 'zelto_gastos: creado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (creado IS NULL OR (typeof(creado) = 'text' AND creado >= '0001' AND date(creado) IS substr(creado, 1, 10) AND julianday(creado) IS NOT NULL))
UNION ALL
SELECT 'zelto_gastos: anulado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_gastos WHERE NOT (anulado IS NULL OR (typeof(anulado) = 'text' AND anulado >= '0001' AND date(anulado) IS substr(anulado, 1, 10) AND julianday(anulado) IS NOT NULL))
UNION ALL
SELECT 'zelto_impuestos: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_impuestos WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_impuestos: nombre que no es un texto' AS que, count(*) AS filas
  FROM zelto_impuestos WHERE NOT (nombre IS NULL OR typeof(nombre) = 'text')
UNION ALL
SELECT 'zelto_impuestos: codigo que no es un texto' AS que, count(*) AS filas
  FROM zelto_impuestos WHERE NOT (codigo IS NULL OR typeof(codigo) = 'text')
UNION ALL
SELECT 'zelto_impuestos: por_defecto que no es 0 ni 1' AS que, count(*) AS filas
  FROM zelto_impuestos WHERE NOT (por_defecto IS NULL OR (typeof(por_defecto) = 'integer' AND por_defecto IN (0, 1)))
UNION ALL
SELECT 'zelto_impuestos: activo que no es 0 ni 1' AS que, count(*) AS filas
  FROM zelto_impuestos WHERE NOT (activo IS NULL OR (typeof(activo) = 'integer' AND activo IN (0, 1)))
UNION ALL
SELECT 'zelto_impuestos: creado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_impuestos WHERE NOT (creado IS NULL OR (typeof(creado) = 'text' AND creado >= '0001' AND date(creado) IS substr(creado, 1, 10) AND julianday(creado) IS NOT NULL))
UNION ALL
SELECT 'zelto_lineas_banco: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_lineas_banco WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_lineas_banco: cuenta_banco_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_lineas_banco WHERE NOT (cuenta_banco_id IS NULL OR typeof(cuenta_banco_id) = 'text')
UNION ALL
SELECT 'zelto_lineas_banco: fecha que no es un texto' AS que, count(*) AS filas
  FROM zelto_lineas_banco WHERE NOT (fecha IS NULL OR typeof(fecha) = 'text')
UNION ALL
SELECT 'zelto_lineas_banco: descripcion que no es un texto' AS que, count(*) AS filas
  FROM zelto_lineas_banco WHERE NOT (descripcion IS NULL OR typeof(descripcion) = 'text')
UNION ALL
SELECT 'zelto_lineas_banco: referencia que no es un texto' AS que, count(*) AS filas
  FROM zelto_lineas_banco WHERE NOT (referencia IS NULL OR typeof(referencia) = 'text')
UNION ALL
SELECT 'zelto_lineas_banco: huella que no es un texto' AS que, count(*) AS filas
  FROM zelto_lineas_banco WHERE NOT (huella IS NULL OR typeof(huella) = 'text')
UNION ALL
SELECT 'zelto_lineas_banco: estado que no es un texto' AS que, count(*) AS filas
  FROM zelto_lineas_banco WHERE NOT (estado IS NULL OR typeof(estado) = 'text')
UNION ALL
SELECT 'zelto_lineas_banco: movimiento_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_lineas_banco WHERE NOT (movimiento_id IS NULL OR typeof(movimiento_id) = 'text')
UNION ALL
SELECT 'zelto_lineas_banco: archivo que no es un texto' AS que, count(*) AS filas
  FROM zelto_lineas_banco WHERE NOT (archivo IS NULL OR typeof(archivo) = 'text')
UNION ALL
SELECT 'zelto_lineas_banco: importado que no es un texto' AS que, count(*) AS filas
  FROM zelto_lineas_banco WHERE NOT (importado IS NULL OR typeof(importado) = 'text')
UNION ALL
SELECT 'zelto_movimientos: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_movimientos WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_movimientos: cuenta_banco_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_movimientos WHERE NOT (cuenta_banco_id IS NULL OR typeof(cuenta_banco_id) = 'text')
UNION ALL
SELECT 'zelto_movimientos: fecha que no es un texto' AS que, count(*) AS filas
  FROM zelto_movimientos WHERE NOT (fecha IS NULL OR typeof(fecha) = 'text')
UNION ALL
SELECT 'zelto_movimientos: tipo que no es un texto' AS que, count(*) AS filas
  FROM zelto_movimientos WHERE NOT (tipo IS NULL OR typeof(tipo) = 'text')
UNION ALL
SELECT 'zelto_movimientos: descripcion que no es un texto' AS que, count(*) AS filas
  FROM zelto_movimientos WHERE NOT (descripcion IS NULL OR typeof(descripcion) = 'text')
UNION ALL
SELECT 'zelto_movimientos: referencia que no es un texto' AS que, count(*) AS filas
  FROM zelto_movimientos WHERE NOT (referencia IS NULL OR typeof(referencia) = 'text')
UNION ALL
SELECT 'zelto_movimientos: categoria_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_movimientos WHERE NOT (categoria_id IS NULL OR typeof(categoria_id) = 'text')
UNION ALL
SELECT 'zelto_movimientos: origen que no es un texto' AS que, count(*) AS filas
  FROM zelto_movimientos WHERE NOT (origen IS NULL OR typeof(origen) = 'text')
UNION ALL
SELECT 'zelto_movimientos: origen_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_movimientos WHERE NOT (origen_id IS NULL OR typeof(origen_id) = 'text')
UNION ALL
SELECT 'zelto_movimientos: traslado_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_movimientos WHERE NOT (traslado_id IS NULL OR typeof(traslado_id) = 'text')
UNION ALL
SELECT 'zelto_movimientos: conciliado que no es 0 ni 1' AS que, count(*) AS filas
  FROM zelto_movimientos WHERE NOT (conciliado IS NULL OR (typeof(conciliado) = 'integer' AND conciliado IN (0, 1)))
UNION ALL
SELECT 'zelto_movimientos: asiento_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_movimientos WHERE NOT (asiento_id IS NULL OR typeof(asiento_id) = 'text')
UNION ALL
SELECT 'zelto_movimientos: asiento_anulacion_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_movimientos WHERE NOT (asiento_anulacion_id IS NULL OR typeof(asiento_anulacion_id) = 'text')
UNION ALL
SELECT 'zelto_movimientos: anulado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_movimientos WHERE NOT (anulado IS NULL OR (typeof(anulado) = 'text' AND anulado >= '0001' AND date(anulado) IS substr(anulado, 1, 10) AND julianday(anulado) IS NOT NULL))
UNION ALL
SELECT 'zelto_movimientos: creado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_movimientos WHERE NOT (creado IS NULL OR (typeof(creado) = 'text' AND creado >= '0001' AND date(creado) IS substr(creado, 1, 10) AND julianday(creado) IS NOT NULL))
UNION ALL
SELECT 'zelto_pagos: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_pagos WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_pagos: gasto_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_pagos WHERE NOT (gasto_id IS NULL OR typeof(gasto_id) = 'text')
UNION ALL
SELECT 'zelto_pagos: fecha que no es un texto' AS que, count(*) AS filas
  FROM zelto_pagos WHERE NOT (fecha IS NULL OR typeof(fecha) = 'text')
UNION ALL
SELECT 'zelto_pagos: cuenta_banco_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_pagos WHERE NOT (cuenta_banco_id IS NULL OR typeof(cuenta_banco_id) = 'text')
UNION ALL
SELECT 'zelto_pagos: metodo que no es un texto' AS que, count(*) AS filas
  FROM zelto_pagos WHERE NOT (metodo IS NULL OR typeof(metodo) = 'text')
UNION ALL
SELECT 'zelto_pagos: referencia que no es un texto' AS que, count(*) AS filas
  FROM zelto_pagos WHERE NOT (referencia IS NULL OR typeof(referencia) = 'text')
UNION ALL
SELECT 'zelto_pagos: asiento_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_pagos WHERE NOT (asiento_id IS NULL OR typeof(asiento_id) = 'text')
UNION ALL
SELECT 'zelto_pagos: asiento_anulacion_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_pagos WHERE NOT (asiento_anulacion_id IS NULL OR typeof(asiento_anulacion_id) = 'text')
UNION ALL
SELECT 'zelto_pagos: anulado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_pagos WHERE NOT (anulado IS NULL OR (typeof(anulado) = 'text' AND anulado >= '0001' AND date(anulado) IS substr(anulado, 1, 10) AND julianday(anulado) IS NOT NULL))
UNION ALL
SELECT 'zelto_pagos: creado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_pagos WHERE NOT (creado IS NULL OR (typeof(creado) = 'text' AND creado >= '0001' AND date(creado) IS substr(creado, 1, 10) AND julianday(creado) IS NOT NULL))
UNION ALL
SELECT 'zelto_presupuestos: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_presupuestos WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_presupuestos: nombre que no es un texto' AS que, count(*) AS filas
  FROM zelto_presupuestos WHERE NOT (nombre IS NULL OR typeof(nombre) = 'text')
UNION ALL
SELECT 'zelto_presupuestos: periodo que no es un texto' AS que, count(*) AS filas
  FROM zelto_presupuestos WHERE NOT (periodo IS NULL OR typeof(periodo) = 'text')
UNION ALL
SELECT 'zelto_presupuestos: desde que no es un texto' AS que, count(*) AS filas
  FROM zelto_presupuestos WHERE NOT (desde IS NULL OR typeof(desde) = 'text')
UNION ALL
SELECT 'zelto_presupuestos: hasta que no es un texto' AS que, count(*) AS filas
  FROM zelto_presupuestos WHERE NOT (hasta IS NULL OR typeof(hasta) = 'text')
UNION ALL
SELECT 'zelto_presupuestos: moneda que no es un texto' AS que, count(*) AS filas
  FROM zelto_presupuestos WHERE NOT (moneda IS NULL OR typeof(moneda) = 'text')
UNION ALL
SELECT 'zelto_presupuestos: categoria_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_presupuestos WHERE NOT (categoria_id IS NULL OR typeof(categoria_id) = 'text')
UNION ALL
SELECT 'zelto_presupuestos: creado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_presupuestos WHERE NOT (creado IS NULL OR (typeof(creado) = 'text' AND creado >= '0001' AND date(creado) IS substr(creado, 1, 10) AND julianday(creado) IS NOT NULL))
UNION ALL
SELECT 'zelto_productos: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_productos WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_productos: tipo que no es un texto' AS que, count(*) AS filas
  FROM zelto_productos WHERE NOT (tipo IS NULL OR typeof(tipo) = 'text')
UNION ALL
SELECT 'zelto_productos: nombre que no es un texto' AS que, count(*) AS filas
  FROM zelto_productos WHERE NOT (nombre IS NULL OR typeof(nombre) = 'text')
UNION ALL
SELECT 'zelto_productos: descripcion que no es un texto' AS que, count(*) AS filas
  FROM zelto_productos WHERE NOT (descripcion IS NULL OR typeof(descripcion) = 'text')
UNION ALL
SELECT 'zelto_productos: codigo que no es un texto' AS que, count(*) AS filas
  FROM zelto_productos WHERE NOT (codigo IS NULL OR typeof(codigo) = 'text')
UNION ALL
SELECT 'zelto_productos: unidad que no es un texto' AS que, count(*) AS filas
  FROM zelto_productos WHERE NOT (unidad IS NULL OR typeof(unidad) = 'text')
UNION ALL
SELECT 'zelto_productos: moneda que no es un texto' AS que, count(*) AS filas
  FROM zelto_productos WHERE NOT (moneda IS NULL OR typeof(moneda) = 'text')
UNION ALL
SELECT 'zelto_productos: impuesto_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_productos WHERE NOT (impuesto_id IS NULL OR typeof(impuesto_id) = 'text')
UNION ALL
SELECT 'zelto_productos: recurrente que no es un texto' AS que, count(*) AS filas
  FROM zelto_productos WHERE NOT (recurrente IS NULL OR typeof(recurrente) = 'text')
UNION ALL
SELECT 'zelto_productos: activo que no es 0 ni 1' AS que, count(*) AS filas
  FROM zelto_productos WHERE NOT (activo IS NULL OR (typeof(activo) = 'integer' AND activo IN (0, 1)))
UNION ALL
SELECT 'zelto_productos: creado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_productos WHERE NOT (creado IS NULL OR (typeof(creado) = 'text' AND creado >= '0001' AND date(creado) IS substr(creado, 1, 10) AND julianday(creado) IS NOT NULL))
UNION ALL
SELECT 'zelto_proveedores: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_proveedores WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_proveedores: nombre que no es un texto' AS que, count(*) AS filas
  FROM zelto_proveedores WHERE NOT (nombre IS NULL OR typeof(nombre) = 'text')
UNION ALL
SELECT 'zelto_proveedores: tipo_identificacion que no es un texto' AS que, count(*) AS filas
  FROM zelto_proveedores WHERE NOT (tipo_identificacion IS NULL OR typeof(tipo_identificacion) = 'text')
UNION ALL
SELECT 'zelto_proveedores: identificacion que no es un texto' AS que, count(*) AS filas
  FROM zelto_proveedores WHERE NOT (identificacion IS NULL OR typeof(identificacion) = 'text')
UNION ALL
SELECT 'zelto_proveedores: correo que no es un texto' AS que, count(*) AS filas
  FROM zelto_proveedores WHERE NOT (correo IS NULL OR typeof(correo) = 'text')
UNION ALL
SELECT 'zelto_proveedores: telefono que no es un texto' AS que, count(*) AS filas
  FROM zelto_proveedores WHERE NOT (telefono IS NULL OR typeof(telefono) = 'text')
UNION ALL
SELECT 'zelto_proveedores: direccion que no es un texto' AS que, count(*) AS filas
  FROM zelto_proveedores WHERE NOT (direccion IS NULL OR typeof(direccion) = 'text')
UNION ALL
SELECT 'zelto_proveedores: contacto que no es un texto' AS que, count(*) AS filas
  FROM zelto_proveedores WHERE NOT (contacto IS NULL OR typeof(contacto) = 'text')
UNION ALL
SELECT 'zelto_proveedores: dias_credito que no es un entero' AS que, count(*) AS filas
  FROM zelto_proveedores WHERE NOT (dias_credito IS NULL OR typeof(dias_credito) = 'integer')
UNION ALL
SELECT 'zelto_proveedores: notas que no es un texto' AS que, count(*) AS filas
  FROM zelto_proveedores WHERE NOT (notas IS NULL OR typeof(notas) = 'text')
UNION ALL
SELECT 'zelto_proveedores: archivado que no es 0 ni 1' AS que, count(*) AS filas
  FROM zelto_proveedores WHERE NOT (archivado IS NULL OR (typeof(archivado) = 'integer' AND archivado IN (0, 1)))
UNION ALL
SELECT 'zelto_proveedores: creado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_proveedores WHERE NOT (creado IS NULL OR (typeof(creado) = 'text' AND creado >= '0001' AND date(creado) IS substr(creado, 1, 10) AND julianday(creado) IS NOT NULL))
UNION ALL
SELECT 'zelto_proyectos: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_proyectos WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_proyectos: nombre que no es un texto' AS que, count(*) AS filas
  FROM zelto_proyectos WHERE NOT (nombre IS NULL OR typeof(nombre) = 'text')
UNION ALL
SELECT 'zelto_proyectos: cliente_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_proyectos WHERE NOT (cliente_id IS NULL OR typeof(cliente_id) = 'text')
UNION ALL
SELECT 'zelto_proyectos: activo que no es 0 ni 1' AS que, count(*) AS filas
  FROM zelto_proyectos WHERE NOT (activo IS NULL OR (typeof(activo) = 'integer' AND activo IN (0, 1)))
UNION ALL
SELECT 'zelto_proyectos: creado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_proyectos WHERE NOT (creado IS NULL OR (typeof(creado) = 'text' AND creado >= '0001' AND date(creado) IS substr(creado, 1, 10) AND julianday(creado) IS NOT NULL))
UNION ALL
SELECT 'zelto_registro: id que no es un entero' AS que, count(*) AS filas
  FROM zelto_registro WHERE NOT (id IS NULL OR typeof(id) = 'integer')
UNION ALL
SELECT 'zelto_registro: instalacion_id que no es un texto' AS que, count(*) AS filas
  FROM zelto_registro WHERE NOT (instalacion_id IS NULL OR typeof(instalacion_id) = 'text')
UNION ALL
SELECT 'zelto_registro: nombre que no es un texto' AS que, count(*) AS filas
  FROM zelto_registro WHERE NOT (nombre IS NULL OR typeof(nombre) = 'text')
UNION ALL
SELECT 'zelto_registro: correo que no es un texto' AS que, count(*) AS filas
  FROM zelto_registro WHERE NOT (correo IS NULL OR typeof(correo) = 'text')
UNION ALL
SELECT 'zelto_registro: whatsapp que no es un texto' AS que, count(*) AS filas
  FROM zelto_registro WHERE NOT (whatsapp IS NULL OR typeof(whatsapp) = 'text')
UNION ALL
SELECT 'zelto_registro: velmar_usuario que no es un texto' AS que, count(*) AS filas
  FROM zelto_registro WHERE NOT (velmar_usuario IS NULL OR typeof(velmar_usuario) = 'text')
UNION ALL
SELECT 'zelto_registro: velmar_correo que no es un texto' AS que, count(*) AS filas
  FROM zelto_registro WHERE NOT (velmar_correo IS NULL OR typeof(velmar_correo) = 'text')
UNION ALL
SELECT 'zelto_registro: velmar_nombre que no es un texto' AS que, count(*) AS filas
  FROM zelto_registro WHERE NOT (velmar_nombre IS NULL OR typeof(velmar_nombre) = 'text')
UNION ALL
SELECT 'zelto_registro: velmar_empresa que no es un texto' AS que, count(*) AS filas
  FROM zelto_registro WHERE NOT (velmar_empresa IS NULL OR typeof(velmar_empresa) = 'text')
UNION ALL
SELECT 'zelto_registro: velmar_sesion que no es un texto' AS que, count(*) AS filas
  FROM zelto_registro WHERE NOT (velmar_sesion IS NULL OR typeof(velmar_sesion) = 'text')
UNION ALL
SELECT 'zelto_registro: velmar_conectado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_registro WHERE NOT (velmar_conectado IS NULL OR (typeof(velmar_conectado) = 'text' AND velmar_conectado >= '0001' AND date(velmar_conectado) IS substr(velmar_conectado, 1, 10) AND julianday(velmar_conectado) IS NOT NULL))
UNION ALL
SELECT 'zelto_registro: creado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_registro WHERE NOT (creado IS NULL OR (typeof(creado) = 'text' AND creado >= '0001' AND date(creado) IS substr(creado, 1, 10) AND julianday(creado) IS NOT NULL))
UNION ALL
SELECT 'zelto_registros_fiscales: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_registros_fiscales WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_registros_fiscales: impuesto que no es un texto' AS que, count(*) AS filas
  FROM zelto_registros_fiscales WHERE NOT (impuesto IS NULL OR typeof(impuesto) = 'text')
UNION ALL
SELECT 'zelto_registros_fiscales: tipo que no es un texto' AS que, count(*) AS filas
  FROM zelto_registros_fiscales WHERE NOT (tipo IS NULL OR typeof(tipo) = 'text')
UNION ALL
SELECT 'zelto_registros_fiscales: desde que no es un texto' AS que, count(*) AS filas
  FROM zelto_registros_fiscales WHERE NOT (desde IS NULL OR typeof(desde) = 'text')
UNION ALL
SELECT 'zelto_registros_fiscales: hasta que no es un texto' AS que, count(*) AS filas
  FROM zelto_registros_fiscales WHERE NOT (hasta IS NULL OR typeof(hasta) = 'text')
UNION ALL
SELECT 'zelto_registros_fiscales: moneda que no es un texto' AS que, count(*) AS filas
  FROM zelto_registros_fiscales WHERE NOT (moneda IS NULL OR typeof(moneda) = 'text')
UNION ALL
SELECT 'zelto_registros_fiscales: numero que no es un texto' AS que, count(*) AS filas
  FROM zelto_registros_fiscales WHERE NOT (numero IS NULL OR typeof(numero) = 'text')
UNION ALL
SELECT 'zelto_registros_fiscales: presentado que no es un texto' AS que, count(*) AS filas
  FROM zelto_registros_fiscales WHERE NOT (presentado IS NULL OR typeof(presentado) = 'text')
UNION ALL
SELECT 'zelto_registros_fiscales: pagado que no es un texto' AS que, count(*) AS filas
  FROM zelto_registros_fiscales WHERE NOT (pagado IS NULL OR typeof(pagado) = 'text')
UNION ALL
SELECT 'zelto_registros_fiscales: creado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_registros_fiscales WHERE NOT (creado IS NULL OR (typeof(creado) = 'text' AND creado >= '0001' AND date(creado) IS substr(creado, 1, 10) AND julianday(creado) IS NOT NULL))
UNION ALL
SELECT 'zelto_tipos_cambio: id que no es un texto' AS que, count(*) AS filas
  FROM zelto_tipos_cambio WHERE NOT (id IS NULL OR typeof(id) = 'text')
UNION ALL
SELECT 'zelto_tipos_cambio: de que no es un texto' AS que, count(*) AS filas
  FROM zelto_tipos_cambio WHERE NOT (de IS NULL OR typeof(de) = 'text')
UNION ALL
SELECT 'zelto_tipos_cambio: a que no es un texto' AS que, count(*) AS filas
  FROM zelto_tipos_cambio WHERE NOT (a IS NULL OR typeof(a) = 'text')
UNION ALL
SELECT 'zelto_tipos_cambio: fecha que no es un texto' AS que, count(*) AS filas
  FROM zelto_tipos_cambio WHERE NOT (fecha IS NULL OR typeof(fecha) = 'text')
UNION ALL
SELECT 'zelto_tipos_cambio: creado que no es una fecha real' AS que, count(*) AS filas
  FROM zelto_tipos_cambio WHERE NOT (creado IS NULL OR (typeof(creado) = 'text' AND creado >= '0001' AND date(creado) IS substr(creado, 1, 10) AND julianday(creado) IS NOT NULL))
) WHERE filas > 0;
