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
) WHERE filas > 0
