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
) WHERE filas > 0
