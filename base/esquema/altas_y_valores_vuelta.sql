-- Drops the guards of version 10, puts back those of version 9 it remade and
-- forgets the rows it kept.
DELETE FROM zelto_filas_heredadas WHERE que IN (
  'zelto_adjuntos: id que no es un texto',
  'zelto_adjuntos: entidad que no es un texto',
  'zelto_adjuntos: entidad_id que no es un texto',
  'zelto_adjuntos: nombre que no es un texto',
  'zelto_adjuntos: tipo que no es un texto',
  'zelto_adjuntos: tamano que no es un entero',
  'zelto_adjuntos: creado que no es una fecha real',
  'zelto_ajustes: clave que no es un texto',
  'zelto_ajustes: valor que no es un texto',
  'zelto_ajustes: cambiado que no es una fecha real',
  'zelto_aplicaciones: id que no es un texto',
  'zelto_aplicaciones: cliente_id que no es un texto',
  'zelto_aplicaciones: documento_id que no es un texto',
  'zelto_aplicaciones: origen que no es un texto',
  'zelto_aplicaciones: origen_id que no es un texto',
  'zelto_aplicaciones: fecha que no es un texto',
  'zelto_aplicaciones: asiento_id que no es un texto',
  'zelto_aplicaciones: anulado que no es una fecha real',
  'zelto_aplicaciones: creado que no es una fecha real',
  'zelto_asiento_lineas: id que no es un texto',
  'zelto_asiento_lineas: asiento_id que no es un texto',
  'zelto_asiento_lineas: orden que no es un entero',
  'zelto_asiento_lineas: cuenta_id que no es un texto',
  'zelto_asiento_lineas: detalle que no es un texto',
  'zelto_asientos: id que no es un texto',
  'zelto_asientos: numero que no es un entero',
  'zelto_asientos: fecha que no es un texto',
  'zelto_asientos: descripcion que no es un texto',
  'zelto_asientos: estado que no es un texto',
  'zelto_asientos: origen que no es un texto',
  'zelto_asientos: origen_id que no es un texto',
  'zelto_asientos: revierte_id que no es un texto',
  'zelto_asientos: moneda que no es un texto',
  'zelto_asientos: creado que no es una fecha real',
  'zelto_asientos: mayorizado que no es una fecha real',
  'zelto_categorias: id que no es un texto',
  'zelto_categorias: nombre que no es un texto',
  'zelto_categorias: tipo que no es un texto',
  'zelto_categorias: cuenta_contable_id que no es un texto',
  'zelto_categorias: sistema que no es 0 ni 1',
  'zelto_categorias: activa que no es 0 ni 1',
  'zelto_categorias: creado que no es una fecha real',
  'zelto_clientes: id que no es un texto',
  'zelto_clientes: nombre que no es un texto',
  'zelto_clientes: tipo_identificacion que no es un texto',
  'zelto_clientes: identificacion que no es un texto',
  'zelto_clientes: correo que no es un texto',
  'zelto_clientes: telefono que no es un texto',
  'zelto_clientes: direccion que no es un texto',
  'zelto_clientes: contacto que no es un texto',
  'zelto_clientes: moneda que no es un texto',
  'zelto_clientes: dias_credito que no es un entero',
  'zelto_clientes: notas que no es un texto',
  'zelto_clientes: archivado que no es 0 ni 1',
  'zelto_clientes: creado que no es una fecha real',
  'zelto_cobros: id que no es un texto',
  'zelto_cobros: cliente_id que no es un texto',
  'zelto_cobros: fecha que no es un texto',
  'zelto_cobros: moneda que no es un texto',
  'zelto_cobros: metodo que no es un texto',
  'zelto_cobros: referencia que no es un texto',
  'zelto_cobros: cuenta_banco_id que no es un texto',
  'zelto_cobros: notas que no es un texto',
  'zelto_cobros: asiento_id que no es un texto',
  'zelto_cobros: asiento_anulacion_id que no es un texto',
  'zelto_cobros: anulado que no es una fecha real',
  'zelto_cobros: creado que no es una fecha real',
  'zelto_contadores: clave que no es un texto',
  'zelto_contadores: prefijo que no es un texto',
  'zelto_contadores: siguiente que no es un entero',
  'zelto_contadores: ancho que no es un entero',
  'zelto_cuentas_banco: id que no es un texto',
  'zelto_cuentas_banco: nombre que no es un texto',
  'zelto_cuentas_banco: tipo que no es un texto',
  'zelto_cuentas_banco: moneda que no es un texto',
  'zelto_cuentas_banco: banco que no es un texto',
  'zelto_cuentas_banco: ultimos4 que no es un texto',
  'zelto_cuentas_banco: fecha_inicial que no es un texto',
  'zelto_cuentas_banco: cuenta_contable_id que no es un texto',
  'zelto_cuentas_banco: activa que no es 0 ni 1',
  'zelto_cuentas_banco: creado que no es una fecha real',
  'zelto_cuentas_contables: id que no es un texto',
  'zelto_cuentas_contables: codigo que no es un texto',
  'zelto_cuentas_contables: nombre que no es un texto',
  'zelto_cuentas_contables: tipo que no es un texto',
  'zelto_cuentas_contables: subtipo que no es un texto',
  'zelto_cuentas_contables: padre_id que no es un texto',
  'zelto_cuentas_contables: rol que no es un texto',
  'zelto_cuentas_contables: sistema que no es 0 ni 1',
  'zelto_cuentas_contables: activa que no es 0 ni 1',
  'zelto_cuentas_contables: creado que no es una fecha real',
  'zelto_documento_lineas: id que no es un texto',
  'zelto_documento_lineas: documento_id que no es un texto',
  'zelto_documento_lineas: orden que no es un entero',
  'zelto_documento_lineas: producto_id que no es un texto',
  'zelto_documento_lineas: descripcion que no es un texto',
  'zelto_documento_lineas: impuesto_id que no es un texto',
  'zelto_documentos: id que no es un texto',
  'zelto_documentos: tipo que no es un texto',
  'zelto_documentos: numero que no es un texto',
  'zelto_documentos: cliente_id que no es un texto',
  'zelto_documentos: proyecto_id que no es un texto',
  'zelto_documentos: fecha que no es un texto',
  'zelto_documentos: vence que no es un texto',
  'zelto_documentos: moneda que no es un texto',
  'zelto_documentos: estado que no es un texto',
  'zelto_documentos: referencia_id que no es un texto',
  'zelto_documentos: notas que no es un texto',
  'zelto_documentos: terminos que no es un texto',
  'zelto_documentos: motivo que no es un texto',
  'zelto_documentos: recordatorio que no es una fecha real',
  'zelto_documentos: asiento_id que no es un texto',
  'zelto_documentos: asiento_anulacion_id que no es un texto',
  'zelto_documentos: creado que no es una fecha real',
  'zelto_documentos: emitido que no es una fecha real',
  'zelto_documentos: anulado que no es una fecha real',
  'zelto_gastos: id que no es un texto',
  'zelto_gastos: numero que no es un texto',
  'zelto_gastos: proveedor_id que no es un texto',
  'zelto_gastos: categoria_id que no es un texto',
  'zelto_gastos: proyecto_id que no es un texto',
  'zelto_gastos: cliente_id que no es un texto',
  'zelto_gastos: fecha que no es un texto',
  'zelto_gastos: vence que no es un texto',
  'zelto_gastos: descripcion que no es un texto',
  'zelto_gastos: moneda que no es un texto',
  'zelto_gastos: estado que no es un texto',
  'zelto_gastos: iva_acreditable que no es 0 ni 1',
  'zelto_gastos: deducible que no es 0 ni 1',
  'zelto_gastos: notas que no es un texto',
  'zelto_gastos: motivo que no es un texto',
  'zelto_gastos: asiento_id que no es un texto',
  'zelto_gastos: asiento_anulacion_id que no es un texto',
  'zelto_gastos: creado que no es una fecha real',
  'zelto_gastos: anulado que no es una fecha real',
  'zelto_impuestos: id que no es un texto',
  'zelto_impuestos: nombre que no es un texto',
  'zelto_impuestos: codigo que no es un texto',
  'zelto_impuestos: por_defecto que no es 0 ni 1',
  'zelto_impuestos: activo que no es 0 ni 1',
  'zelto_impuestos: creado que no es una fecha real',
  'zelto_lineas_banco: id que no es un texto',
  'zelto_lineas_banco: cuenta_banco_id que no es un texto',
  'zelto_lineas_banco: fecha que no es un texto',
  'zelto_lineas_banco: descripcion que no es un texto',
  'zelto_lineas_banco: referencia que no es un texto',
  'zelto_lineas_banco: huella que no es un texto',
  'zelto_lineas_banco: estado que no es un texto',
  'zelto_lineas_banco: movimiento_id que no es un texto',
  'zelto_lineas_banco: archivo que no es un texto',
  'zelto_lineas_banco: importado que no es un texto',
  'zelto_movimientos: id que no es un texto',
  'zelto_movimientos: cuenta_banco_id que no es un texto',
  'zelto_movimientos: fecha que no es un texto',
  'zelto_movimientos: tipo que no es un texto',
  'zelto_movimientos: descripcion que no es un texto',
  'zelto_movimientos: referencia que no es un texto',
  'zelto_movimientos: categoria_id que no es un texto',
  'zelto_movimientos: origen que no es un texto',
  'zelto_movimientos: origen_id que no es un texto',
  'zelto_movimientos: traslado_id que no es un texto',
  'zelto_movimientos: conciliado que no es 0 ni 1',
  'zelto_movimientos: asiento_id que no es un texto',
  'zelto_movimientos: asiento_anulacion_id que no es un texto',
  'zelto_movimientos: anulado que no es una fecha real',
  'zelto_movimientos: creado que no es una fecha real',
  'zelto_pagos: id que no es un texto',
  'zelto_pagos: gasto_id que no es un texto',
  'zelto_pagos: fecha que no es un texto',
  'zelto_pagos: cuenta_banco_id que no es un texto',
  'zelto_pagos: metodo que no es un texto',
  'zelto_pagos: referencia que no es un texto',
  'zelto_pagos: asiento_id que no es un texto',
  'zelto_pagos: asiento_anulacion_id que no es un texto',
  'zelto_pagos: anulado que no es una fecha real',
  'zelto_pagos: creado que no es una fecha real',
  'zelto_presupuestos: id que no es un texto',
  'zelto_presupuestos: nombre que no es un texto',
  'zelto_presupuestos: periodo que no es un texto',
  'zelto_presupuestos: desde que no es un texto',
  'zelto_presupuestos: hasta que no es un texto',
  'zelto_presupuestos: moneda que no es un texto',
  'zelto_presupuestos: categoria_id que no es un texto',
  'zelto_presupuestos: creado que no es una fecha real',
  'zelto_productos: id que no es un texto',
  'zelto_productos: tipo que no es un texto',
  'zelto_productos: nombre que no es un texto',
  'zelto_productos: descripcion que no es un texto',
  'zelto_productos: codigo que no es un texto',
  'zelto_productos: unidad que no es un texto',
  'zelto_productos: moneda que no es un texto',
  'zelto_productos: impuesto_id que no es un texto',
  'zelto_productos: recurrente que no es un texto',
  'zelto_productos: activo que no es 0 ni 1',
  'zelto_productos: creado que no es una fecha real',
  'zelto_proveedores: id que no es un texto',
  'zelto_proveedores: nombre que no es un texto',
  'zelto_proveedores: tipo_identificacion que no es un texto',
  'zelto_proveedores: identificacion que no es un texto',
  'zelto_proveedores: correo que no es un texto',
  'zelto_proveedores: telefono que no es un texto',
  'zelto_proveedores: direccion que no es un texto',
  'zelto_proveedores: contacto que no es un texto',
  'zelto_proveedores: dias_credito que no es un entero',
  'zelto_proveedores: notas que no es un texto',
  'zelto_proveedores: archivado que no es 0 ni 1',
  'zelto_proveedores: creado que no es una fecha real',
  'zelto_proyectos: id que no es un texto',
  'zelto_proyectos: nombre que no es un texto',
  'zelto_proyectos: cliente_id que no es un texto',
  'zelto_proyectos: activo que no es 0 ni 1',
  'zelto_proyectos: creado que no es una fecha real',
  'zelto_registro: id que no es un entero',
  'zelto_registro: instalacion_id que no es un texto',
  'zelto_registro: nombre que no es un texto',
  'zelto_registro: correo que no es un texto',
  'zelto_registro: whatsapp que no es un texto',
  'zelto_registro: velmar_usuario que no es un texto',
  'zelto_registro: velmar_correo que no es un texto',
  'zelto_registro: velmar_nombre que no es un texto',
  'zelto_registro: velmar_empresa que no es un texto',
  'zelto_registro: velmar_sesion que no es un texto',
  'zelto_registro: velmar_conectado que no es una fecha real',
  'zelto_registro: creado que no es una fecha real',
  'zelto_registros_fiscales: id que no es un texto',
  'zelto_registros_fiscales: impuesto que no es un texto',
  'zelto_registros_fiscales: tipo que no es un texto',
  'zelto_registros_fiscales: desde que no es un texto',
  'zelto_registros_fiscales: hasta que no es un texto',
  'zelto_registros_fiscales: moneda que no es un texto',
  'zelto_registros_fiscales: numero que no es un texto',
  'zelto_registros_fiscales: presentado que no es un texto',
  'zelto_registros_fiscales: pagado que no es un texto',
  'zelto_registros_fiscales: creado que no es una fecha real',
  'zelto_tipos_cambio: id que no es un texto',
  'zelto_tipos_cambio: de que no es un texto',
  'zelto_tipos_cambio: a que no es un texto',
  'zelto_tipos_cambio: fecha que no es un texto',
  'zelto_tipos_cambio: creado que no es una fecha real');
DROP TRIGGER zelto_clase_adjuntos_v10_alta;
DROP TRIGGER zelto_clase_adjuntos_v10_cambio;
DROP TRIGGER zelto_sello_adjuntos_v10_alta;
DROP TRIGGER zelto_sello_adjuntos_v10_cambio;
DROP TRIGGER zelto_clase_ajustes_v10_alta;
DROP TRIGGER zelto_clase_ajustes_v10_cambio;
DROP TRIGGER zelto_sello_ajustes_v10_alta;
DROP TRIGGER zelto_sello_ajustes_v10_cambio;
DROP TRIGGER zelto_clase_aplicaciones_v10_alta;
DROP TRIGGER zelto_clase_aplicaciones_v10_cambio;
DROP TRIGGER zelto_sello_aplicaciones_v10_alta;
DROP TRIGGER zelto_sello_aplicaciones_v10_cambio;
DROP TRIGGER zelto_clase_asiento_lineas_v10_alta;
DROP TRIGGER zelto_clase_asiento_lineas_v10_cambio;
DROP TRIGGER zelto_clase_asientos_v10_alta;
DROP TRIGGER zelto_clase_asientos_v10_cambio;
DROP TRIGGER zelto_sello_asientos_v10_alta;
DROP TRIGGER zelto_sello_asientos_v10_cambio;
DROP TRIGGER zelto_clase_categorias_v10_alta;
DROP TRIGGER zelto_clase_categorias_v10_cambio;
DROP TRIGGER zelto_sello_categorias_v10_alta;
DROP TRIGGER zelto_sello_categorias_v10_cambio;
DROP TRIGGER zelto_clase_clientes_v10_alta;
DROP TRIGGER zelto_clase_clientes_v10_cambio;
DROP TRIGGER zelto_sello_clientes_v10_alta;
DROP TRIGGER zelto_sello_clientes_v10_cambio;
DROP TRIGGER zelto_clase_cobros_v10_alta;
DROP TRIGGER zelto_clase_cobros_v10_cambio;
DROP TRIGGER zelto_sello_cobros_v10_alta;
DROP TRIGGER zelto_sello_cobros_v10_cambio;
DROP TRIGGER zelto_clase_contadores_v10_alta;
DROP TRIGGER zelto_clase_contadores_v10_cambio;
DROP TRIGGER zelto_clase_cuentas_banco_v10_alta;
DROP TRIGGER zelto_clase_cuentas_banco_v10_cambio;
DROP TRIGGER zelto_sello_cuentas_banco_v10_alta;
DROP TRIGGER zelto_sello_cuentas_banco_v10_cambio;
DROP TRIGGER zelto_clase_cuentas_contables_v10_alta;
DROP TRIGGER zelto_clase_cuentas_contables_v10_cambio;
DROP TRIGGER zelto_sello_cuentas_contables_v10_alta;
DROP TRIGGER zelto_sello_cuentas_contables_v10_cambio;
DROP TRIGGER zelto_clase_documento_lineas_v10_alta;
DROP TRIGGER zelto_clase_documento_lineas_v10_cambio;
DROP TRIGGER zelto_clase_documentos_v10_alta;
DROP TRIGGER zelto_clase_documentos_v10_cambio;
DROP TRIGGER zelto_sello_documentos_v10_alta;
DROP TRIGGER zelto_sello_documentos_v10_cambio;
DROP TRIGGER zelto_clase_gastos_v10_alta;
DROP TRIGGER zelto_clase_gastos_v10_cambio;
DROP TRIGGER zelto_sello_gastos_v10_alta;
DROP TRIGGER zelto_sello_gastos_v10_cambio;
DROP TRIGGER zelto_clase_impuestos_v10_alta;
DROP TRIGGER zelto_clase_impuestos_v10_cambio;
DROP TRIGGER zelto_sello_impuestos_v10_alta;
DROP TRIGGER zelto_sello_impuestos_v10_cambio;
DROP TRIGGER zelto_clase_lineas_banco_v10_alta;
DROP TRIGGER zelto_clase_lineas_banco_v10_cambio;
DROP TRIGGER zelto_clase_movimientos_v10_alta;
DROP TRIGGER zelto_clase_movimientos_v10_cambio;
DROP TRIGGER zelto_sello_movimientos_v10_alta;
DROP TRIGGER zelto_sello_movimientos_v10_cambio;
DROP TRIGGER zelto_clase_pagos_v10_alta;
DROP TRIGGER zelto_clase_pagos_v10_cambio;
DROP TRIGGER zelto_sello_pagos_v10_alta;
DROP TRIGGER zelto_sello_pagos_v10_cambio;
DROP TRIGGER zelto_clase_presupuestos_v10_alta;
DROP TRIGGER zelto_clase_presupuestos_v10_cambio;
DROP TRIGGER zelto_sello_presupuestos_v10_alta;
DROP TRIGGER zelto_sello_presupuestos_v10_cambio;
DROP TRIGGER zelto_clase_productos_v10_alta;
DROP TRIGGER zelto_clase_productos_v10_cambio;
DROP TRIGGER zelto_sello_productos_v10_alta;
DROP TRIGGER zelto_sello_productos_v10_cambio;
DROP TRIGGER zelto_clase_proveedores_v10_alta;
DROP TRIGGER zelto_clase_proveedores_v10_cambio;
DROP TRIGGER zelto_sello_proveedores_v10_alta;
DROP TRIGGER zelto_sello_proveedores_v10_cambio;
DROP TRIGGER zelto_clase_proyectos_v10_alta;
DROP TRIGGER zelto_clase_proyectos_v10_cambio;
DROP TRIGGER zelto_sello_proyectos_v10_alta;
DROP TRIGGER zelto_sello_proyectos_v10_cambio;
DROP TRIGGER zelto_clase_registro_v10_alta;
DROP TRIGGER zelto_clase_registro_v10_cambio;
DROP TRIGGER zelto_sello_registro_v10_alta;
DROP TRIGGER zelto_sello_registro_v10_cambio;
DROP TRIGGER zelto_clase_registros_fiscales_v10_alta;
DROP TRIGGER zelto_clase_registros_fiscales_v10_cambio;
DROP TRIGGER zelto_sello_registros_fiscales_v10_alta;
DROP TRIGGER zelto_sello_registros_fiscales_v10_cambio;
DROP TRIGGER zelto_clase_tipos_cambio_v10_alta;
DROP TRIGGER zelto_clase_tipos_cambio_v10_cambio;
DROP TRIGGER zelto_sello_tipos_cambio_v10_alta;
DROP TRIGGER zelto_sello_tipos_cambio_v10_cambio;

DROP TRIGGER zelto_ciclo_documento_alta;

CREATE TRIGGER zelto_ciclo_documento_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

DROP TRIGGER zelto_ciclo_cobro_alta;

CREATE TRIGGER zelto_ciclo_cobro_alta
BEFORE INSERT ON zelto_cobros
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

DROP TRIGGER zelto_ciclo_aplicacion_alta;

CREATE TRIGGER zelto_ciclo_aplicacion_alta
BEFORE INSERT ON zelto_aplicaciones
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

DROP TRIGGER zelto_ciclo_gasto_alta;

CREATE TRIGGER zelto_ciclo_gasto_alta
BEFORE INSERT ON zelto_gastos
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

DROP TRIGGER zelto_ciclo_pago_alta;

CREATE TRIGGER zelto_ciclo_pago_alta
BEFORE INSERT ON zelto_pagos
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

DROP TRIGGER zelto_ciclo_movimiento_alta;

CREATE TRIGGER zelto_ciclo_movimiento_alta
BEFORE INSERT ON zelto_movimientos
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

DROP TRIGGER zelto_ciclo_linea_banco_alta;

CREATE TRIGGER zelto_ciclo_linea_banco_alta
BEFORE INSERT ON zelto_lineas_banco
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

DROP TRIGGER zelto_ciclo_cuenta_banco_baja;

CREATE TRIGGER zelto_ciclo_cuenta_banco_baja
BEFORE DELETE ON zelto_cuentas_banco
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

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
    AND NEW.tipo IS OLD.tipo)
)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

DROP TRIGGER zelto_ciclo_cuenta_contable_baja;

CREATE TRIGGER zelto_ciclo_cuenta_contable_baja
BEFORE DELETE ON zelto_cuentas_contables
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

