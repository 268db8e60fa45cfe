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
) WHERE filas > 0
