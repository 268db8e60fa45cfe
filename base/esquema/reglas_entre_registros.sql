-- The books' schema, version 11: the rules that tie one record to another
-- (an invoice's applied part and its applications, an expense's paid part and its
-- payments, a record and the entry written with it, a document's totals and its
-- lines, a counter and the numbers it gave) are checked at the end of every batch
-- over the rows it touched, by the indexes below. What the books already break is
-- kept, and counted by rule into the record of rows kept as they were. Written by
-- the rules table (base/reglas.cpp); a released migration never changes.

CREATE INDEX zelto_cuentas_banco_cuenta ON zelto_cuentas_banco (cuenta_contable_id);
CREATE INDEX zelto_aplicaciones_vivas ON zelto_aplicaciones (documento_id, anulado, monto_c);

INSERT INTO zelto_filas_heredadas (que, filas)
SELECT que, filas FROM (
SELECT 'zelto_documentos: facturas cuyo monto aplicado no es la suma de sus aplicaciones vigentes o cuyo estado no lo sigue' AS que, (SELECT count(*) FROM zelto_documentos d WHERE d.tipo = 'factura' AND d.estado <> 'borrador' AND (d.aplicado_c IS NOT (SELECT coalesce(sum(a.monto_c), 0) FROM zelto_aplicaciones a WHERE a.documento_id = d.id AND a.anulado IS NULL) OR (d.estado IN ('emitida', 'pagada') AND d.estado IS NOT CASE WHEN d.total_c > 0 AND d.aplicado_c >= d.total_c THEN 'pagada' ELSE 'emitida' END))) AS filas
UNION ALL
SELECT 'zelto_documentos: notas de crédito cuyo monto aplicado no es la suma de las aplicaciones vigentes que hicieron' AS que, (SELECT count(*) FROM zelto_documentos d WHERE d.tipo = 'nota_credito' AND d.estado <> 'borrador' AND d.aplicado_c IS NOT (SELECT coalesce(sum(a.monto_c), 0) FROM zelto_aplicaciones a WHERE a.origen = 'nota_credito' AND a.origen_id = d.id AND a.anulado IS NULL)) AS filas
UNION ALL
SELECT 'zelto_cobros: cobros cuyas aplicaciones vigentes no suman su monto, o anulados con aplicaciones vigentes' AS que, (SELECT count(*) FROM zelto_cobros c WHERE (SELECT coalesce(sum(a.monto_c), 0) FROM zelto_aplicaciones a WHERE a.origen = 'cobro' AND a.origen_id = c.id AND a.anulado IS NULL) IS NOT CASE WHEN c.anulado IS NULL THEN c.monto_c ELSE 0 END) AS filas
UNION ALL
SELECT 'zelto_aplicaciones: aplicaciones vigentes sin su cobro o nota de crédito vigente, o sobre una factura que no está emitida, del mismo cliente' AS que, (SELECT count(*) FROM zelto_aplicaciones p WHERE p.anulado IS NULL AND NOT (EXISTS (SELECT 1 FROM zelto_documentos f WHERE f.id = p.documento_id AND f.tipo = 'factura' AND f.estado <> 'borrador' AND f.cliente_id = p.cliente_id) AND CASE p.origen WHEN 'cobro' THEN EXISTS (SELECT 1 FROM zelto_cobros c WHERE c.id = p.origen_id AND c.anulado IS NULL AND c.cliente_id = p.cliente_id) WHEN 'nota_credito' THEN EXISTS (SELECT 1 FROM zelto_documentos n WHERE n.id = p.origen_id AND n.tipo = 'nota_credito' AND n.estado = 'emitida' AND n.cliente_id = p.cliente_id) ELSE 0 END)) AS filas
UNION ALL
SELECT 'zelto_gastos: gastos cuyo monto pagado no es la suma de sus pagos vigentes o cuyo estado no lo sigue' AS que, (SELECT count(*) FROM zelto_gastos g WHERE g.pagado_c IS NOT (SELECT coalesce(sum(p.monto_c), 0) FROM zelto_pagos p WHERE p.gasto_id = g.id AND p.anulado IS NULL) OR (g.estado <> 'anulado' AND g.estado IS NOT CASE WHEN g.pagado_c >= g.total_c THEN 'pagado' ELSE 'pendiente' END)) AS filas
UNION ALL
SELECT 'zelto_documentos: facturas y notas de crédito emitidas, pagadas o anuladas sin el asiento mayorizado que las nombra, o anuladas sin su reversa' AS que, (SELECT count(*) FROM zelto_documentos d WHERE d.tipo IN ('factura', 'nota_credito') AND d.estado <> 'borrador' AND NOT (EXISTS (SELECT 1 FROM zelto_asientos a WHERE a.id = d.asiento_id AND a.estado IN ('mayorizado', 'revertido') AND a.origen_id IN (d.id)) AND CASE WHEN d.estado = 'anulada' THEN EXISTS (SELECT 1 FROM zelto_asientos m WHERE m.id = d.asiento_anulacion_id AND m.revierte_id = d.asiento_id AND m.estado = 'mayorizado') ELSE d.asiento_anulacion_id IS NULL END)) AS filas
UNION ALL
SELECT 'zelto_cobros: cobros sin el asiento mayorizado que los nombra, o anulados sin su reversa' AS que, (SELECT count(*) FROM zelto_cobros c WHERE NOT (EXISTS (SELECT 1 FROM zelto_asientos a WHERE a.id = c.asiento_id AND a.estado IN ('mayorizado', 'revertido') AND a.origen_id IN (c.id)) AND CASE WHEN c.anulado IS NOT NULL THEN EXISTS (SELECT 1 FROM zelto_asientos m WHERE m.id = c.asiento_anulacion_id AND m.revierte_id = c.asiento_id AND m.estado = 'mayorizado') ELSE c.asiento_anulacion_id IS NULL END)) AS filas
UNION ALL
SELECT 'zelto_pagos: pagos sin el asiento mayorizado que los nombra, o anulados sin su reversa' AS que, (SELECT count(*) FROM zelto_pagos p WHERE NOT (EXISTS (SELECT 1 FROM zelto_asientos a WHERE a.id = p.asiento_id AND a.estado IN ('mayorizado', 'revertido') AND a.origen_id IN (p.id)) AND CASE WHEN p.anulado IS NOT NULL THEN EXISTS (SELECT 1 FROM zelto_asientos m WHERE m.id = p.asiento_anulacion_id AND m.revierte_id = p.asiento_id AND m.estado = 'mayorizado') ELSE p.asiento_anulacion_id IS NULL END)) AS filas
UNION ALL
SELECT 'zelto_gastos: gastos sin el asiento mayorizado que los nombra, o anulados sin su reversa' AS que, (SELECT count(*) FROM zelto_gastos g WHERE NOT (EXISTS (SELECT 1 FROM zelto_asientos a WHERE a.id = g.asiento_id AND a.estado IN ('mayorizado', 'revertido') AND a.origen_id IN (g.id)) AND CASE WHEN g.estado = 'anulado' THEN EXISTS (SELECT 1 FROM zelto_asientos m WHERE m.id = g.asiento_anulacion_id AND m.revierte_id = g.asiento_id AND m.estado = 'mayorizado') ELSE g.asiento_anulacion_id IS NULL END)) AS filas
UNION ALL
SELECT 'zelto_movimientos: movimientos sin el asiento mayorizado que los nombra, o anulados sin su reversa' AS que, (SELECT count(*) FROM zelto_movimientos m WHERE NOT (EXISTS (SELECT 1 FROM zelto_asientos a WHERE a.id = m.asiento_id AND a.estado IN ('mayorizado', 'revertido') AND a.origen_id IN (m.id, m.origen_id)) AND CASE WHEN m.anulado IS NOT NULL THEN EXISTS (SELECT 1 FROM zelto_asientos m WHERE m.id = m.asiento_anulacion_id AND m.revierte_id = m.asiento_id AND m.estado = 'mayorizado') ELSE m.asiento_anulacion_id IS NULL END)) AS filas
UNION ALL
SELECT 'zelto_cuentas_banco: cuentas de fondos que comparten su subcuenta contable' AS que, (SELECT count(*) FROM zelto_cuentas_banco b WHERE EXISTS (SELECT 1 FROM zelto_cuentas_banco o WHERE o.cuenta_contable_id = b.cuenta_contable_id AND o.id <> b.id)) AS filas
UNION ALL
SELECT 'zelto_documentos: facturas y notas de crédito emitidas cuyos totales no son lo que suman sus líneas' AS que, (SELECT count(*) FROM zelto_documentos d WHERE d.tipo IN ('factura', 'nota_credito') AND d.estado <> 'borrador' AND (d.subtotal_c, d.descuento_c, d.impuesto_c, d.total_c) IS NOT (SELECT coalesce(sum(l.subtotal_c), 0), coalesce(sum(l.descuento_c), 0), coalesce(sum(l.impuesto_c), 0), coalesce(sum(l.total_c), 0) FROM zelto_documento_lineas l WHERE l.documento_id = d.id)) AS filas
UNION ALL
SELECT 'zelto_contadores: contadores que no son un entero, o el de asientos no mayor que el número de cada asiento' AS que, (SELECT count(*) FROM zelto_contadores c WHERE typeof(c.siguiente) <> 'integer' OR (c.clave = 'asiento' AND c.siguiente <= (SELECT coalesce(max(numero), 0) FROM zelto_asientos))) AS filas
UNION ALL
SELECT 'zelto_asientos: asientos cuyo número no es un entero que su contador ya dio' AS que, (SELECT count(*) FROM zelto_asientos e WHERE typeof(e.numero) <> 'integer' OR e.numero >= (SELECT siguiente FROM zelto_contadores WHERE clave = 'asiento')) AS filas
UNION ALL
SELECT 'zelto_documentos: documentos con un número que su contador todavía no dio' AS que, (SELECT count(*) FROM zelto_documentos d WHERE d.numero IS NOT NULL AND EXISTS (SELECT 1 FROM zelto_contadores c WHERE c.clave = d.tipo AND substr(d.numero, 1, length(c.prefijo)) = c.prefijo AND substr(d.numero, length(c.prefijo) + 1) <> '' AND substr(d.numero, length(c.prefijo) + 1) NOT GLOB '*[^0-9]*' AND CAST(substr(d.numero, length(c.prefijo) + 1) AS INTEGER) >= c.siguiente)) AS filas
) WHERE filas > 0;
