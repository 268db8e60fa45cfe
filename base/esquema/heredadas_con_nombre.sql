-- The record of the rows older books already held names each of them: its table, its key
-- and the rule it breaks. How many rows of each kind it counted until now vouches for no
-- row in particular, so it goes; once this is applied the runner names anew every row that
-- breaks a rule of this version or an earlier one.

DROP TABLE zelto_filas_heredadas;

CREATE TABLE zelto_filas_heredadas (
  tabla TEXT NOT NULL,
  fila  TEXT NOT NULL,
  regla TEXT NOT NULL,
  PRIMARY KEY (tabla, fila, regla)
) WITHOUT ROWID;
