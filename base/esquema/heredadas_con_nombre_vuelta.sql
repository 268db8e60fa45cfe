CREATE TABLE zelto_filas_contadas (que TEXT PRIMARY KEY, filas INTEGER NOT NULL);
INSERT INTO zelto_filas_contadas (que, filas)
  SELECT regla, count(*) FROM zelto_filas_heredadas GROUP BY regla;
DROP TABLE zelto_filas_heredadas;
CREATE TABLE zelto_filas_heredadas (
  que   TEXT PRIMARY KEY,
  filas INTEGER NOT NULL
);
INSERT INTO zelto_filas_heredadas (que, filas) SELECT que, filas FROM zelto_filas_contadas;
DROP TABLE zelto_filas_contadas;
