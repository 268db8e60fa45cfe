-- The books' schema, version 2: the debit and credit totals of the entries that count
-- (posted or reversed, in a currency) per currency, account and day, so that reading a
-- balance costs the accounts and days rather than the lines. Only the triggers below
-- write them, inside the statement that changes what counts, so a failed batch takes
-- its totals with it; existing books get theirs from their lines here.

CREATE TABLE zelto_sumas_diarias (
  moneda    TEXT NOT NULL,
  cuenta_id TEXT NOT NULL,
  fecha     TEXT NOT NULL,
  debe_c    INTEGER NOT NULL,
  haber_c   INTEGER NOT NULL,
  lineas    INTEGER NOT NULL,
  PRIMARY KEY (moneda, cuenta_id, fecha)
) WITHOUT ROWID;

INSERT INTO zelto_sumas_diarias (moneda, cuenta_id, fecha, debe_c, haber_c, lineas)
SELECT a.moneda, l.cuenta_id, a.fecha, sum(l.debe_c), sum(l.haber_c), count(*)
  FROM zelto_asientos a JOIN zelto_asiento_lineas l ON l.asiento_id = a.id
 WHERE a.estado IN ('mayorizado', 'revertido') AND a.moneda IS NOT NULL
 GROUP BY a.moneda, l.cuenta_id, a.fecha;

-- The guard triggers already keep the lines of a counted entry as they are; these follow
-- every change anyway, so the totals stay the lines' own even where a guard is missing.
-- Taking away always adds negative amounts, then drops the days left without lines.

CREATE TRIGGER zelto_sumas_asiento_entra
AFTER UPDATE OF estado, fecha, moneda ON zelto_asientos
FOR EACH ROW
WHEN NEW.estado IN ('mayorizado', 'revertido') AND NEW.moneda IS NOT NULL
  AND NOT (OLD.estado IN ('mayorizado', 'revertido') AND OLD.moneda IS NOT NULL
           AND OLD.moneda IS NEW.moneda AND OLD.fecha IS NEW.fecha)
BEGIN
  INSERT INTO zelto_sumas_diarias (moneda, cuenta_id, fecha, debe_c, haber_c, lineas)
  SELECT NEW.moneda, cuenta_id, NEW.fecha, sum(debe_c), sum(haber_c), count(*)
    FROM zelto_asiento_lineas WHERE asiento_id = NEW.id GROUP BY cuenta_id
  ON CONFLICT (moneda, cuenta_id, fecha) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
END;

CREATE TRIGGER zelto_sumas_asiento_sale
AFTER UPDATE OF estado, fecha, moneda ON zelto_asientos
FOR EACH ROW
WHEN OLD.estado IN ('mayorizado', 'revertido') AND OLD.moneda IS NOT NULL
  AND NOT (NEW.estado IN ('mayorizado', 'revertido') AND NEW.moneda IS NOT NULL
           AND OLD.moneda IS NEW.moneda AND OLD.fecha IS NEW.fecha)
BEGIN
  INSERT INTO zelto_sumas_diarias (moneda, cuenta_id, fecha, debe_c, haber_c, lineas)
  SELECT OLD.moneda, cuenta_id, OLD.fecha, -sum(debe_c), -sum(haber_c), -count(*)
    FROM zelto_asiento_lineas WHERE asiento_id = OLD.id GROUP BY cuenta_id
  ON CONFLICT (moneda, cuenta_id, fecha) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  DELETE FROM zelto_sumas_diarias
   WHERE moneda = OLD.moneda AND fecha = OLD.fecha AND lineas = 0
     AND cuenta_id IN (SELECT cuenta_id FROM zelto_asiento_lineas WHERE asiento_id = OLD.id);
END;

-- Before the row goes: its lines are deleted after it, when it can no longer be found.
CREATE TRIGGER zelto_sumas_asiento_baja
BEFORE DELETE ON zelto_asientos
FOR EACH ROW
WHEN OLD.estado IN ('mayorizado', 'revertido') AND OLD.moneda IS NOT NULL
BEGIN
  INSERT INTO zelto_sumas_diarias (moneda, cuenta_id, fecha, debe_c, haber_c, lineas)
  SELECT OLD.moneda, cuenta_id, OLD.fecha, -sum(debe_c), -sum(haber_c), -count(*)
    FROM zelto_asiento_lineas WHERE asiento_id = OLD.id GROUP BY cuenta_id
  ON CONFLICT (moneda, cuenta_id, fecha) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  DELETE FROM zelto_sumas_diarias
   WHERE moneda = OLD.moneda AND fecha = OLD.fecha AND lineas = 0
     AND cuenta_id IN (SELECT cuenta_id FROM zelto_asiento_lineas WHERE asiento_id = OLD.id);
END;

CREATE TRIGGER zelto_sumas_linea_alta
AFTER INSERT ON zelto_asiento_lineas
FOR EACH ROW
BEGIN
  INSERT INTO zelto_sumas_diarias (moneda, cuenta_id, fecha, debe_c, haber_c, lineas)
  SELECT moneda, NEW.cuenta_id, fecha, NEW.debe_c, NEW.haber_c, 1
    FROM zelto_asientos
   WHERE id = NEW.asiento_id AND estado IN ('mayorizado', 'revertido') AND moneda IS NOT NULL
  ON CONFLICT (moneda, cuenta_id, fecha) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
END;

CREATE TRIGGER zelto_sumas_linea_baja
AFTER DELETE ON zelto_asiento_lineas
FOR EACH ROW
BEGIN
  INSERT INTO zelto_sumas_diarias (moneda, cuenta_id, fecha, debe_c, haber_c, lineas)
  SELECT moneda, OLD.cuenta_id, fecha, -OLD.debe_c, -OLD.haber_c, -1
    FROM zelto_asientos
   WHERE id = OLD.asiento_id AND estado IN ('mayorizado', 'revertido') AND moneda IS NOT NULL
  ON CONFLICT (moneda, cuenta_id, fecha) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  DELETE FROM zelto_sumas_diarias
   WHERE lineas = 0 AND cuenta_id = OLD.cuenta_id
     AND (moneda, fecha) IN (SELECT moneda, fecha FROM zelto_asientos WHERE id = OLD.asiento_id);
END;

CREATE TRIGGER zelto_sumas_linea_cambio
AFTER UPDATE OF asiento_id, cuenta_id, debe_c, haber_c ON zelto_asiento_lineas
FOR EACH ROW
BEGIN
  INSERT INTO zelto_sumas_diarias (moneda, cuenta_id, fecha, debe_c, haber_c, lineas)
  SELECT moneda, OLD.cuenta_id, fecha, -OLD.debe_c, -OLD.haber_c, -1
    FROM zelto_asientos
   WHERE id = OLD.asiento_id AND estado IN ('mayorizado', 'revertido') AND moneda IS NOT NULL
  ON CONFLICT (moneda, cuenta_id, fecha) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  INSERT INTO zelto_sumas_diarias (moneda, cuenta_id, fecha, debe_c, haber_c, lineas)
  SELECT moneda, NEW.cuenta_id, fecha, NEW.debe_c, NEW.haber_c, 1
    FROM zelto_asientos
   WHERE id = NEW.asiento_id AND estado IN ('mayorizado', 'revertido') AND moneda IS NOT NULL
  ON CONFLICT (moneda, cuenta_id, fecha) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  DELETE FROM zelto_sumas_diarias
   WHERE lineas = 0 AND cuenta_id = OLD.cuenta_id
     AND (moneda, fecha) IN (SELECT moneda, fecha FROM zelto_asientos WHERE id = OLD.asiento_id);
END;
