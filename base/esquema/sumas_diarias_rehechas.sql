-- The daily totals made anew from the journal's lines, as their triggers keep them: what
-- counts (posted or reversed, in a currency) per currency, account and day. A restore
-- writes these instead of the totals the copy brings, into a table still empty.

INSERT INTO zelto_sumas_diarias (moneda, cuenta_id, fecha, debe_c, haber_c, lineas)
SELECT a.moneda, l.cuenta_id, a.fecha, sum(l.debe_c), sum(l.haber_c), count(*)
  FROM zelto_asientos a JOIN zelto_asiento_lineas l ON l.asiento_id = a.id
 WHERE a.estado IN ('mayorizado', 'revertido') AND a.moneda IS NOT NULL
 GROUP BY a.moneda, l.cuenta_id, a.fecha;
