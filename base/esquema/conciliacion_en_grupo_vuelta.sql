-- Drops the indexes and tables of this migration and its rows of the record of rows kept as they were.
DROP INDEX zelto_lineas_banco_movimiento;
DROP TABLE zelto_lineas_banco_movimientos;
DELETE FROM zelto_filas_heredadas WHERE que IN ('zelto_lineas_banco: líneas conciliadas cuyos movimientos no son vigentes, conciliados, de su cuenta y dirección o no suman su monto, o líneas sin conciliar que nombran movimientos', 'zelto_movimientos: movimientos conciliados sin una línea conciliada que los nombre, o nombrados por más de una');
