-- The totals by origin made anew from the journal's lines, as their triggers keep them:
-- what counts (posted or reversed, in a currency) per currency, account, day, origin of
-- the entry and origin of the entry it reverses (empty for any other entry). A restore
-- writes these instead of the totals the copy brings, into a table still empty.

INSERT INTO zelto_sumas_por_origen
  (moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas)
SELECT a.moneda, l.cuenta_id, a.fecha, a.origen, coalesce(o.origen, ''),
       sum(l.debe_c), sum(l.haber_c), count(*)
  FROM zelto_asientos a
  JOIN zelto_asiento_lineas l ON l.asiento_id = a.id
  LEFT JOIN zelto_asientos o ON o.id = a.revierte_id
 WHERE a.estado IN ('mayorizado', 'revertido') AND a.moneda IS NOT NULL
 GROUP BY a.moneda, l.cuenta_id, a.fecha, a.origen, coalesce(o.origen, '');
