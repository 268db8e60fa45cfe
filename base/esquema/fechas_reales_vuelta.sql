-- Undoes the books' schema version 3: the date guards, which hold no data of their own.
DROP TRIGGER IF EXISTS zelto_fecha_movimiento_cambio;
DROP TRIGGER IF EXISTS zelto_fecha_movimiento_alta;
DROP TRIGGER IF EXISTS zelto_fecha_pago_cambio;
DROP TRIGGER IF EXISTS zelto_fecha_pago_alta;
DROP TRIGGER IF EXISTS zelto_fecha_gasto_cambio;
DROP TRIGGER IF EXISTS zelto_fecha_gasto_alta;
DROP TRIGGER IF EXISTS zelto_fecha_cobro_cambio;
DROP TRIGGER IF EXISTS zelto_fecha_cobro_alta;
DROP TRIGGER IF EXISTS zelto_fecha_documento_cambio;
DROP TRIGGER IF EXISTS zelto_fecha_documento_alta;
DROP TRIGGER IF EXISTS zelto_fecha_asiento_cambio;
DROP TRIGGER IF EXISTS zelto_fecha_asiento_alta;
