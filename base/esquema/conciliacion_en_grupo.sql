-- The books' schema: a statement line may be reconciled with several movements
-- (one deposit that paid two invoices). Its movimiento_id names the first, as a
-- line reconciled with one movement always had it; zelto_lineas_banco_movimientos
-- names each of the others while the line stays reconciled. The rules between
-- records hold a reconciled line to every movement it names, and every marked
-- movement to exactly one line, at the end of every batch over the rows it touched,
-- by the indexes below; the lines' one holds only the lines that name a movement:
-- most name none, and with them counted the engine's statistics would make it look
-- worthless. What the books already break is kept, and counted by rule into the
-- record of rows kept as they were. Written by the rules table (base/reglas.cpp); a
-- released migration never changes.

CREATE TABLE zelto_lineas_banco_movimientos (
  movimiento_id TEXT PRIMARY KEY NOT NULL REFERENCES zelto_movimientos(id),
  linea_id      TEXT NOT NULL REFERENCES zelto_lineas_banco(id)
);
CREATE INDEX zelto_lineas_banco_movimientos_linea ON zelto_lineas_banco_movimientos (linea_id);
CREATE INDEX zelto_lineas_banco_movimiento ON zelto_lineas_banco (movimiento_id) WHERE movimiento_id IS NOT NULL;

INSERT INTO zelto_filas_heredadas (que, filas)
SELECT que, filas FROM (
SELECT 'zelto_lineas_banco: líneas conciliadas cuyos movimientos no son vigentes, conciliados, de su cuenta y dirección o no suman su monto, o líneas sin conciliar que nombran movimientos' AS que, (SELECT count(*) FROM zelto_lineas_banco l WHERE CASE WHEN l.estado = 'conciliada' THEN (SELECT count(*) IS NOT 1 + (SELECT count(*) FROM zelto_lineas_banco_movimientos k WHERE k.linea_id = l.id) OR coalesce(sum(m.monto_c), 0) IS NOT abs(l.monto_c) OR coalesce(max(m.anulado IS NOT NULL OR m.conciliado IS NOT 1 OR m.cuenta_banco_id IS NOT l.cuenta_banco_id OR m.tipo IS NOT CASE WHEN l.monto_c > 0 THEN 'ingreso' ELSE 'egreso' END), 0) FROM zelto_movimientos m WHERE m.id = l.movimiento_id OR m.id IN (SELECT k.movimiento_id FROM zelto_lineas_banco_movimientos k WHERE k.linea_id = l.id)) ELSE l.movimiento_id IS NOT NULL OR EXISTS (SELECT k.movimiento_id FROM zelto_lineas_banco_movimientos k WHERE k.linea_id = l.id) END) AS filas
UNION ALL
SELECT 'zelto_movimientos: movimientos conciliados sin una línea conciliada que los nombre, o nombrados por más de una' AS que, (SELECT count(*) FROM zelto_movimientos m WHERE CASE (SELECT count(*) FROM zelto_lineas_banco l WHERE l.movimiento_id = m.id AND l.estado = 'conciliada') + (SELECT count(*) FROM zelto_lineas_banco_movimientos k WHERE k.movimiento_id = m.id) WHEN 0 THEN m.conciliado IS NOT 0 AND m.origen IS NOT 'apertura' WHEN 1 THEN 0 ELSE 1 END) AS filas
) WHERE filas > 0;
