-- The books' schema: the debit and credit totals of the entries that count (posted or
-- reversed, in a currency) per currency, account, day, what produced the entry (its
-- origen) and, for an entry that reverses another, what produced that one (empty for
-- any other entry). A report of money in and out by origin reads these instead of every
-- line with its entry and the entry it reverses. Like the daily totals, only the
-- triggers below write them, inside the statement that changes what counts, and
-- existing books get theirs from their lines here.

CREATE TABLE zelto_sumas_por_origen (
  moneda           TEXT NOT NULL,
  cuenta_id        TEXT NOT NULL,
  fecha            TEXT NOT NULL,
  origen           TEXT NOT NULL,
  origen_revertido TEXT NOT NULL,
  debe_c           INTEGER NOT NULL,
  haber_c          INTEGER NOT NULL,
  lineas           INTEGER NOT NULL,
  PRIMARY KEY (moneda, cuenta_id, fecha, origen, origen_revertido)
) WITHOUT ROWID;

INSERT INTO zelto_sumas_por_origen
  (moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas)
SELECT a.moneda, l.cuenta_id, a.fecha, a.origen, coalesce(o.origen, ''),
       sum(l.debe_c), sum(l.haber_c), count(*)
  FROM zelto_asientos a
  JOIN zelto_asiento_lineas l ON l.asiento_id = a.id
  LEFT JOIN zelto_asientos o ON o.id = a.revierte_id
 WHERE a.estado IN ('mayorizado', 'revertido') AND a.moneda IS NOT NULL
 GROUP BY a.moneda, l.cuenta_id, a.fecha, a.origen, coalesce(o.origen, '');

-- An entry's key moves with its state, date, currency, origin and the entry it reverses;
-- and with the origin of the entry it reverses, should that ever change. Taking away
-- always adds negative amounts, then drops the rows left without lines.

CREATE TRIGGER zelto_origen_asiento_entra
AFTER UPDATE OF estado, fecha, moneda, origen, revierte_id ON zelto_asientos
FOR EACH ROW
WHEN NEW.estado IN ('mayorizado', 'revertido') AND NEW.moneda IS NOT NULL
  AND NOT (OLD.estado IN ('mayorizado', 'revertido') AND OLD.moneda IS NOT NULL
           AND OLD.moneda IS NEW.moneda AND OLD.fecha IS NEW.fecha
           AND OLD.origen IS NEW.origen AND OLD.revierte_id IS NEW.revierte_id)
BEGIN
  INSERT INTO zelto_sumas_por_origen
    (moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas)
  SELECT NEW.moneda, cuenta_id, NEW.fecha, NEW.origen,
         coalesce((SELECT origen FROM zelto_asientos WHERE id = NEW.revierte_id), ''),
         sum(debe_c), sum(haber_c), count(*)
    FROM zelto_asiento_lineas WHERE asiento_id = NEW.id GROUP BY cuenta_id
  ON CONFLICT (moneda, cuenta_id, fecha, origen, origen_revertido) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
END;

CREATE TRIGGER zelto_origen_asiento_sale
AFTER UPDATE OF estado, fecha, moneda, origen, revierte_id ON zelto_asientos
FOR EACH ROW
WHEN OLD.estado IN ('mayorizado', 'revertido') AND OLD.moneda IS NOT NULL
  AND NOT (NEW.estado IN ('mayorizado', 'revertido') AND NEW.moneda IS NOT NULL
           AND OLD.moneda IS NEW.moneda AND OLD.fecha IS NEW.fecha
           AND OLD.origen IS NEW.origen AND OLD.revierte_id IS NEW.revierte_id)
BEGIN
  INSERT INTO zelto_sumas_por_origen
    (moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas)
  SELECT OLD.moneda, cuenta_id, OLD.fecha, OLD.origen,
         coalesce((SELECT origen FROM zelto_asientos WHERE id = OLD.revierte_id), ''),
         -sum(debe_c), -sum(haber_c), -count(*)
    FROM zelto_asiento_lineas WHERE asiento_id = OLD.id GROUP BY cuenta_id
  ON CONFLICT (moneda, cuenta_id, fecha, origen, origen_revertido) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  DELETE FROM zelto_sumas_por_origen
   WHERE moneda = OLD.moneda AND fecha = OLD.fecha AND origen = OLD.origen AND lineas = 0
     AND cuenta_id IN (SELECT cuenta_id FROM zelto_asiento_lineas WHERE asiento_id = OLD.id);
END;

-- The entries that reverse this one carry its origin in their key.
CREATE TRIGGER zelto_origen_revertido_cambia
AFTER UPDATE OF origen ON zelto_asientos
FOR EACH ROW
WHEN OLD.origen IS NOT NEW.origen
BEGIN
  INSERT INTO zelto_sumas_por_origen
    (moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas)
  SELECT r.moneda, l.cuenta_id, r.fecha, r.origen, OLD.origen,
         -sum(l.debe_c), -sum(l.haber_c), -count(*)
    FROM zelto_asientos r JOIN zelto_asiento_lineas l ON l.asiento_id = r.id
   WHERE r.revierte_id = NEW.id AND r.id <> NEW.id
     AND r.estado IN ('mayorizado', 'revertido') AND r.moneda IS NOT NULL
   GROUP BY r.moneda, l.cuenta_id, r.fecha, r.origen
  ON CONFLICT (moneda, cuenta_id, fecha, origen, origen_revertido) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  INSERT INTO zelto_sumas_por_origen
    (moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas)
  SELECT r.moneda, l.cuenta_id, r.fecha, r.origen, NEW.origen,
         sum(l.debe_c), sum(l.haber_c), count(*)
    FROM zelto_asientos r JOIN zelto_asiento_lineas l ON l.asiento_id = r.id
   WHERE r.revierte_id = NEW.id AND r.id <> NEW.id
     AND r.estado IN ('mayorizado', 'revertido') AND r.moneda IS NOT NULL
   GROUP BY r.moneda, l.cuenta_id, r.fecha, r.origen
  ON CONFLICT (moneda, cuenta_id, fecha, origen, origen_revertido) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  DELETE FROM zelto_sumas_por_origen WHERE origen_revertido = OLD.origen AND lineas = 0;
END;

-- Before the row goes: its lines are deleted after it, when it can no longer be found.
CREATE TRIGGER zelto_origen_asiento_baja
BEFORE DELETE ON zelto_asientos
FOR EACH ROW
WHEN OLD.estado IN ('mayorizado', 'revertido') AND OLD.moneda IS NOT NULL
BEGIN
  INSERT INTO zelto_sumas_por_origen
    (moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas)
  SELECT OLD.moneda, cuenta_id, OLD.fecha, OLD.origen,
         coalesce((SELECT origen FROM zelto_asientos WHERE id = OLD.revierte_id), ''),
         -sum(debe_c), -sum(haber_c), -count(*)
    FROM zelto_asiento_lineas WHERE asiento_id = OLD.id GROUP BY cuenta_id
  ON CONFLICT (moneda, cuenta_id, fecha, origen, origen_revertido) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  DELETE FROM zelto_sumas_por_origen
   WHERE moneda = OLD.moneda AND fecha = OLD.fecha AND origen = OLD.origen AND lineas = 0
     AND cuenta_id IN (SELECT cuenta_id FROM zelto_asiento_lineas WHERE asiento_id = OLD.id);
END;

CREATE TRIGGER zelto_origen_linea_alta
AFTER INSERT ON zelto_asiento_lineas
FOR EACH ROW
BEGIN
  INSERT INTO zelto_sumas_por_origen
    (moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas)
  SELECT a.moneda, NEW.cuenta_id, a.fecha, a.origen, coalesce(o.origen, ''),
         NEW.debe_c, NEW.haber_c, 1
    FROM zelto_asientos a LEFT JOIN zelto_asientos o ON o.id = a.revierte_id
   WHERE a.id = NEW.asiento_id AND a.estado IN ('mayorizado', 'revertido')
     AND a.moneda IS NOT NULL
  ON CONFLICT (moneda, cuenta_id, fecha, origen, origen_revertido) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
END;

CREATE TRIGGER zelto_origen_linea_baja
AFTER DELETE ON zelto_asiento_lineas
FOR EACH ROW
BEGIN
  INSERT INTO zelto_sumas_por_origen
    (moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas)
  SELECT a.moneda, OLD.cuenta_id, a.fecha, a.origen, coalesce(o.origen, ''),
         -OLD.debe_c, -OLD.haber_c, -1
    FROM zelto_asientos a LEFT JOIN zelto_asientos o ON o.id = a.revierte_id
   WHERE a.id = OLD.asiento_id AND a.estado IN ('mayorizado', 'revertido')
     AND a.moneda IS NOT NULL
  ON CONFLICT (moneda, cuenta_id, fecha, origen, origen_revertido) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  DELETE FROM zelto_sumas_por_origen
   WHERE lineas = 0 AND cuenta_id = OLD.cuenta_id
     AND (moneda, fecha, origen) IN
         (SELECT moneda, fecha, origen FROM zelto_asientos WHERE id = OLD.asiento_id);
END;

CREATE TRIGGER zelto_origen_linea_cambio
AFTER UPDATE OF asiento_id, cuenta_id, debe_c, haber_c ON zelto_asiento_lineas
FOR EACH ROW
BEGIN
  INSERT INTO zelto_sumas_por_origen
    (moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas)
  SELECT a.moneda, OLD.cuenta_id, a.fecha, a.origen, coalesce(o.origen, ''),
         -OLD.debe_c, -OLD.haber_c, -1
    FROM zelto_asientos a LEFT JOIN zelto_asientos o ON o.id = a.revierte_id
   WHERE a.id = OLD.asiento_id AND a.estado IN ('mayorizado', 'revertido')
     AND a.moneda IS NOT NULL
  ON CONFLICT (moneda, cuenta_id, fecha, origen, origen_revertido) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  INSERT INTO zelto_sumas_por_origen
    (moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas)
  SELECT a.moneda, NEW.cuenta_id, a.fecha, a.origen, coalesce(o.origen, ''),
         NEW.debe_c, NEW.haber_c, 1
    FROM zelto_asientos a LEFT JOIN zelto_asientos o ON o.id = a.revierte_id
   WHERE a.id = NEW.asiento_id AND a.estado IN ('mayorizado', 'revertido')
     AND a.moneda IS NOT NULL
  ON CONFLICT (moneda, cuenta_id, fecha, origen, origen_revertido) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  DELETE FROM zelto_sumas_por_origen
   WHERE lineas = 0 AND cuenta_id = OLD.cuenta_id
     AND (moneda, fecha, origen) IN
         (SELECT moneda, fecha, origen FROM zelto_asientos WHERE id = OLD.asiento_id);
END;
