-- The books' schema: every tie between records is declared and checked at the
-- end of every batch over the rows it touched: every key is a text, a record's
-- entry is reversed only by its own void, a collection, a payment and an opening
-- amount have their one movement, no statement line is of 0, an issued document's
-- lines and entry and an expense's entry carry their totals, an application is in
-- its invoice's currency, a transfer's legs stand or fall together, a quote follows
-- its invoice, a number is one its counter wrote, and the chart keeps its tree.
-- Each prefix a counter gives numbers under is kept with the numbers it gave, by
-- the counters' own trigger. What the books already break is kept, and counted by
-- rule into the record of rows kept as they were. Written by the rule book
-- (base/reglas/entre_registros.cpp); a released migration never changes.

CREATE TABLE zelto_numeraciones (
  clave   TEXT NOT NULL,
  prefijo TEXT NOT NULL,
  desde   INTEGER NOT NULL,
  hasta   INTEGER,
  PRIMARY KEY (clave, prefijo, desde)
);
INSERT INTO zelto_numeraciones (clave, prefijo, desde) SELECT clave, prefijo, 1 FROM zelto_contadores WHERE clave <> 'asiento';
CREATE TRIGGER zelto_numeraciones_cambio
AFTER UPDATE OF prefijo, siguiente ON zelto_contadores
FOR EACH ROW
WHEN NEW.clave <> 'asiento' AND (NEW.prefijo IS NOT OLD.prefijo OR NEW.siguiente > OLD.siguiente + 1)
BEGIN
  UPDATE zelto_numeraciones SET hasta = OLD.siguiente - 1 WHERE clave = NEW.clave AND hasta IS NULL;
  DELETE FROM zelto_numeraciones WHERE clave = NEW.clave AND hasta < desde;
  INSERT OR IGNORE INTO zelto_numeraciones (clave, prefijo, desde) VALUES (NEW.clave, NEW.prefijo, NEW.siguiente);
END;
CREATE INDEX zelto_documentos_referencia ON zelto_documentos (referencia_id) WHERE referencia_id IS NOT NULL;
CREATE INDEX zelto_cuentas_contables_padre ON zelto_cuentas_contables (padre_id);

INSERT INTO zelto_filas_heredadas (que, filas)
SELECT que, filas FROM (
SELECT 'zelto_adjuntos: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_adjuntos WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_ajustes: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_ajustes WHERE typeof(clave) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_aplicaciones: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_aplicaciones WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_asiento_lineas: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_asiento_lineas WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_asientos: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_asientos WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_categorias: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_categorias WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_clientes: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_clientes WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_cobros: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_cobros WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_contadores: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_contadores WHERE typeof(clave) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_cuentas_banco: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_cuentas_banco WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_cuentas_contables: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_cuentas_contables WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_documento_lineas: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_documento_lineas WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_documentos: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_documentos WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_gastos: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_gastos WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_impuestos: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_impuestos WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_lineas_banco: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_lineas_banco WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_lineas_banco_movimientos: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_lineas_banco_movimientos WHERE typeof(movimiento_id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_movimientos: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_movimientos WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_pagos: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_pagos WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_presupuestos: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_presupuestos WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_productos: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_productos WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_proveedores: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_proveedores WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_proyectos: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_proyectos WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_registros_fiscales: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_registros_fiscales WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_tipos_cambio: filas cuya clave no es un texto' AS que, (SELECT count(*) FROM zelto_tipos_cambio WHERE typeof(id) IS NOT 'text') AS filas
UNION ALL
SELECT 'zelto_asientos: asientos revertidos de un registro que sigue vigente' AS que, (SELECT count(*) FROM zelto_asientos e WHERE e.estado = 'revertido' AND ((EXISTS (SELECT 1 FROM zelto_documentos d WHERE d.id = e.origen_id AND d.asiento_id = e.id AND d.estado IN ('emitida', 'pagada')) OR EXISTS (SELECT 1 FROM zelto_cobros c WHERE c.id = e.origen_id AND c.asiento_id = e.id AND c.anulado IS NULL) OR EXISTS (SELECT 1 FROM zelto_pagos p WHERE p.id = e.origen_id AND p.asiento_id = e.id AND p.anulado IS NULL) OR EXISTS (SELECT 1 FROM zelto_gastos g WHERE g.id = e.origen_id AND g.asiento_id = e.id AND g.estado <> 'anulado') OR EXISTS (SELECT 1 FROM zelto_movimientos m WHERE m.id = e.origen_id AND m.asiento_id = e.id AND m.anulado IS NULL) OR EXISTS (SELECT 1 FROM zelto_movimientos m WHERE m.origen IN ('cobro', 'pago', 'traslado', 'apertura') AND m.origen_id = e.origen_id AND m.asiento_id = e.id AND m.anulado IS NULL)))) AS filas
UNION ALL
SELECT 'zelto_cobros: cobros sin exactamente un movimiento vigente de su monto, hacia su cuenta, o anulados con él vigente' AS que, (SELECT count(*) FROM zelto_cobros c WHERE (SELECT count(*) FROM zelto_movimientos m WHERE m.origen = 'cobro' AND m.origen_id = c.id AND m.anulado IS NULL) IS NOT (c.anulado IS NULL) OR EXISTS (SELECT 1 FROM zelto_movimientos m WHERE m.origen = 'cobro' AND m.origen_id = c.id AND m.anulado IS NULL AND (m.monto_c IS NOT c.monto_c OR m.tipo IS NOT 'ingreso' OR m.cuenta_banco_id IS NOT c.cuenta_banco_id))) AS filas
UNION ALL
SELECT 'zelto_pagos: pagos sin exactamente un movimiento vigente de su monto, desde su cuenta, o anulados con él vigente' AS que, (SELECT count(*) FROM zelto_pagos p WHERE (SELECT count(*) FROM zelto_movimientos m WHERE m.origen = 'pago' AND m.origen_id = p.id AND m.anulado IS NULL) IS NOT (p.anulado IS NULL) OR EXISTS (SELECT 1 FROM zelto_movimientos m WHERE m.origen = 'pago' AND m.origen_id = p.id AND m.anulado IS NULL AND (m.monto_c IS NOT p.monto_c OR m.tipo IS NOT 'egreso' OR m.cuenta_banco_id IS NOT p.cuenta_banco_id))) AS filas
UNION ALL
SELECT 'zelto_cuentas_banco: cuentas de fondos sin exactamente un movimiento de su saldo inicial, o con uno que no es el suyo' AS que, (SELECT count(*) FROM zelto_cuentas_banco b WHERE (SELECT count(*) FROM zelto_movimientos m WHERE m.origen = 'apertura' AND m.origen_id = b.id) IS NOT (b.saldo_inicial_c <> 0) OR EXISTS (SELECT 1 FROM zelto_movimientos m WHERE m.origen = 'apertura' AND m.origen_id = b.id AND (m.cuenta_banco_id IS NOT b.id OR m.monto_c IS NOT abs(b.saldo_inicial_c) OR m.tipo IS NOT CASE WHEN (CASE WHEN b.tipo = 'tarjeta' THEN -b.saldo_inicial_c ELSE b.saldo_inicial_c END) > 0 THEN 'ingreso' ELSE 'egreso' END))) AS filas
UNION ALL
SELECT 'zelto_movimientos: movimientos de un cobro, un pago o un saldo inicial que no existe' AS que, (SELECT count(*) FROM zelto_movimientos m WHERE CASE m.origen WHEN 'cobro' THEN NOT EXISTS (SELECT 1 FROM zelto_cobros c WHERE c.id = m.origen_id) WHEN 'pago' THEN NOT EXISTS (SELECT 1 FROM zelto_pagos p WHERE p.id = m.origen_id) WHEN 'apertura' THEN NOT EXISTS (SELECT 1 FROM zelto_cuentas_banco b WHERE b.id = m.origen_id) ELSE 0 END) AS filas
UNION ALL
SELECT 'zelto_lineas_banco: líneas de estado de cuenta en cero' AS que, (SELECT count(*) FROM zelto_lineas_banco l WHERE l.monto_c = 0) AS filas
UNION ALL
SELECT 'zelto_documentos: facturas y notas de crédito emitidas con un renglón que no es su base menos su descuento más el impuesto de su tasa, o cuyo asiento no lleva su total' AS que, (SELECT count(*) FROM zelto_documentos d WHERE d.tipo IN ('factura', 'nota_credito') AND d.estado <> 'borrador' AND (EXISTS (SELECT 1 FROM zelto_documento_lineas l WHERE l.documento_id = d.id AND NOT (l.total_c = l.subtotal_c + l.impuesto_c AND abs((l.subtotal_c + l.descuento_c) - (l.cantidad * l.precio_c)) <= 0.500001 + abs(l.cantidad * l.precio_c) * 1e-15 AND abs((l.descuento_c) - ((l.subtotal_c + l.descuento_c) * l.descuento_pct / 100.0)) <= 0.500001 + abs((l.subtotal_c + l.descuento_c) * l.descuento_pct / 100.0) * 1e-15 AND abs((l.impuesto_c) - (l.subtotal_c * l.tasa / 100.0)) <= 0.500001 + abs(l.subtotal_c * l.tasa / 100.0) * 1e-15)) OR CASE d.tipo WHEN 'factura' THEN (SELECT coalesce(sum(al.debe_c - al.haber_c), 0) FROM zelto_asiento_lineas al WHERE al.asiento_id = d.asiento_id AND al.cuenta_id IN (SELECT k.id FROM zelto_cuentas_contables k WHERE k.rol IN ('cxc'))) ELSE (SELECT coalesce(sum(al.haber_c - al.debe_c), 0) FROM zelto_asiento_lineas al WHERE al.asiento_id = d.asiento_id AND al.cuenta_id IN (SELECT k.id FROM zelto_cuentas_contables k WHERE k.rol IN ('cxc', 'anticipos'))) END IS NOT d.total_c)) AS filas
UNION ALL
SELECT 'zelto_gastos: gastos cuyo total no es su base más su impuesto, o cuyo asiento no lleva su total por pagar' AS que, (SELECT count(*) FROM zelto_gastos g WHERE g.total_c IS NOT g.subtotal_c + g.impuesto_c OR (SELECT coalesce(sum(al.haber_c - al.debe_c), 0) FROM zelto_asiento_lineas al WHERE al.asiento_id = g.asiento_id AND al.cuenta_id IN (SELECT k.id FROM zelto_cuentas_contables k WHERE k.rol IN ('cxp'))) IS NOT g.total_c) AS filas
UNION ALL
SELECT 'zelto_aplicaciones: aplicaciones vigentes de un cobro o una nota de crédito en otra moneda que su factura' AS que, (SELECT count(*) FROM zelto_aplicaciones p WHERE p.anulado IS NULL AND (CASE p.origen WHEN 'cobro' THEN (SELECT c.moneda FROM zelto_cobros c WHERE c.id = p.origen_id) WHEN 'nota_credito' THEN (SELECT n.moneda FROM zelto_documentos n WHERE n.id = p.origen_id) END IS NOT (SELECT f.moneda FROM zelto_documentos f WHERE f.id = p.documento_id))) AS filas
UNION ALL
SELECT 'zelto_movimientos: traslados que no son dos patas del mismo monto y asiento, una que sale y otra que entra, vigentes o anuladas juntas' AS que, (SELECT count(*) FROM zelto_movimientos m WHERE (m.origen = 'traslado' OR m.traslado_id IS NOT NULL) AND (m.origen IS NOT 'traslado' OR m.traslado_id IS NOT m.origen_id OR (SELECT count(*) FROM zelto_movimientos o WHERE o.origen = 'traslado' AND o.origen_id = m.origen_id) IS NOT 2 OR NOT EXISTS (SELECT 1 FROM zelto_movimientos o WHERE o.origen = 'traslado' AND o.origen_id = m.origen_id AND o.id <> m.id AND o.traslado_id IS m.traslado_id AND o.tipo <> m.tipo AND o.monto_c = m.monto_c AND o.cuenta_banco_id <> m.cuenta_banco_id AND o.asiento_id IS m.asiento_id AND (o.anulado IS NULL) = (m.anulado IS NULL) AND o.asiento_anulacion_id IS m.asiento_anulacion_id))) AS filas
UNION ALL
SELECT 'zelto_documentos: cotizaciones facturadas sin la factura hecha de ellas, o con ella y en otro estado' AS que, (SELECT count(*) FROM zelto_documentos q WHERE q.tipo = 'cotizacion' AND ((q.estado = 'facturada') IS NOT EXISTS (SELECT 1 FROM zelto_documentos f WHERE f.referencia_id = q.id AND f.tipo = 'factura'))) AS filas
UNION ALL
SELECT 'zelto_documentos: documentos con un número que su contador no escribió' AS que, (SELECT count(*) FROM zelto_documentos d WHERE d.numero IS NOT NULL AND (NOT EXISTS (SELECT 1 FROM zelto_numeraciones n JOIN zelto_contadores c ON c.clave = n.clave WHERE n.clave = d.tipo AND substr(d.numero, 1, length(n.prefijo)) = n.prefijo AND CAST(substr(d.numero, length(n.prefijo) + 1) AS INTEGER) BETWEEN n.desde AND coalesce(n.hasta, c.siguiente - 1) AND d.numero = n.prefijo || printf('%0*d', c.ancho, CAST(substr(d.numero, length(n.prefijo) + 1) AS INTEGER))))) AS filas
UNION ALL
SELECT 'zelto_cuentas_contables: cuentas que no son de la clase de su madre, o cuyo código no empieza por el de su madre y un punto' AS que, (SELECT count(*) FROM zelto_cuentas_contables k WHERE CASE WHEN k.padre_id IS NULL THEN k.codigo GLOB '*.*' ELSE NOT EXISTS (SELECT 1 FROM zelto_cuentas_contables p WHERE p.id = k.padre_id AND p.tipo = k.tipo AND substr(k.codigo, 1, length(p.codigo) + 1) = p.codigo || '.') END) AS filas
UNION ALL
SELECT 'zelto_cuentas_banco: cuentas de fondos cuya subcuenta contable no es del subtipo de su clase' AS que, (SELECT count(*) FROM zelto_cuentas_banco b WHERE (SELECT k.subtipo FROM zelto_cuentas_contables k WHERE k.id = b.cuenta_contable_id) IS NOT CASE b.tipo WHEN 'efectivo' THEN 'cash' WHEN 'tarjeta' THEN 'credit_card' ELSE 'bank' END) AS filas
) WHERE filas > 0;
