-- The real days every date of the books has had to be since versions 3 and 5, which came
-- without a read of the rows older books held: one row per rule with the count of rows that
-- break it, only for the rules some row breaks. Nothing here changes a row.
SELECT que, filas FROM (
SELECT 'zelto_asientos: fecha que no es un día real' AS que, count(*) AS filas
  FROM zelto_asientos WHERE date(fecha) IS NOT fecha OR fecha < '0001'
UNION ALL
SELECT 'zelto_documentos: fecha o vencimiento que no es un día real en un documento numerado' AS que, count(*) AS filas
  FROM zelto_documentos WHERE numero IS NOT NULL
   AND ((date(fecha) IS NOT fecha OR fecha < '0001')
    OR (vence IS NOT NULL AND (date(vence) IS NOT vence OR vence < '0001')))
UNION ALL
SELECT 'zelto_cobros: fecha que no es un día real' AS que, count(*) AS filas
  FROM zelto_cobros WHERE date(fecha) IS NOT fecha OR fecha < '0001'
UNION ALL
SELECT 'zelto_gastos: fecha o vencimiento que no es un día real' AS que, count(*) AS filas
  FROM zelto_gastos WHERE (date(fecha) IS NOT fecha OR fecha < '0001')
    OR (vence IS NOT NULL AND (date(vence) IS NOT vence OR vence < '0001'))
UNION ALL
SELECT 'zelto_pagos: fecha que no es un día real' AS que, count(*) AS filas
  FROM zelto_pagos WHERE date(fecha) IS NOT fecha OR fecha < '0001'
UNION ALL
SELECT 'zelto_movimientos: fecha que no es un día real' AS que, count(*) AS filas
  FROM zelto_movimientos WHERE date(fecha) IS NOT fecha OR fecha < '0001'
UNION ALL
SELECT 'zelto_aplicaciones: fecha que no es un día real' AS que, count(*) AS filas
  FROM zelto_aplicaciones WHERE date(fecha) IS NOT fecha OR fecha < '0001'
UNION ALL
SELECT 'zelto_lineas_banco: fecha que no es un día real' AS que, count(*) AS filas
  FROM zelto_lineas_banco WHERE date(fecha) IS NOT fecha OR fecha < '0001'
UNION ALL
SELECT 'zelto_tipos_cambio: fecha que no es un día real' AS que, count(*) AS filas
  FROM zelto_tipos_cambio WHERE date(fecha) IS NOT fecha OR fecha < '0001'
UNION ALL
SELECT 'zelto_presupuestos: desde o hasta que no es un día real' AS que, count(*) AS filas
  FROM zelto_presupuestos WHERE (date(desde) IS NOT desde OR desde < '0001')
    OR (date(hasta) IS NOT hasta OR hasta < '0001')
UNION ALL
SELECT 'zelto_registros_fiscales: desde, hasta, presentado o pagado que no es un día real' AS que, count(*) AS filas
  FROM zelto_registros_fiscales WHERE (date(desde) IS NOT desde OR desde < '0001')
    OR (date(hasta) IS NOT hasta OR hasta < '0001')
    OR (presentado IS NOT NULL AND (date(presentado) IS NOT presentado OR presentado < '0001'))
    OR (pagado IS NOT NULL AND (date(pagado) IS NOT pagado OR pagado < '0001'))
UNION ALL
SELECT 'zelto_cuentas_banco: saldo inicial con una fecha que no es un día real' AS que, count(*) AS filas
  FROM zelto_cuentas_banco WHERE fecha_inicial IS NOT NULL AND (date(fecha_inicial) IS NOT fecha_inicial OR fecha_inicial < '0001')
) WHERE filas > 0
