-- Undoes the books' schema version 6: drops the guards it added and puts back those it
-- remade as versions 1 and 5 wrote them.
DROP TRIGGER IF EXISTS zelto_centavos_registro_fiscal_cambio;
DROP TRIGGER IF EXISTS zelto_centavos_registro_fiscal_alta;
DROP TRIGGER IF EXISTS zelto_centavos_presupuesto_cambio;
DROP TRIGGER IF EXISTS zelto_centavos_presupuesto_alta;
DROP TRIGGER IF EXISTS zelto_centavos_linea_banco_cambio;
DROP TRIGGER IF EXISTS zelto_centavos_linea_banco_alta;
DROP TRIGGER IF EXISTS zelto_centavos_movimiento_cambio;
DROP TRIGGER IF EXISTS zelto_centavos_movimiento_alta;
DROP TRIGGER IF EXISTS zelto_centavos_pago_cambio;
DROP TRIGGER IF EXISTS zelto_centavos_pago_alta;
DROP TRIGGER IF EXISTS zelto_centavos_gasto_cambio;
DROP TRIGGER IF EXISTS zelto_centavos_gasto_alta;
DROP TRIGGER IF EXISTS zelto_centavos_aplicacion_cambio;
DROP TRIGGER IF EXISTS zelto_centavos_aplicacion_alta;
DROP TRIGGER IF EXISTS zelto_centavos_cobro_cambio;
DROP TRIGGER IF EXISTS zelto_centavos_cobro_alta;
DROP TRIGGER IF EXISTS zelto_centavos_documento_linea_cambio;
DROP TRIGGER IF EXISTS zelto_centavos_documento_linea_alta;
DROP TRIGGER IF EXISTS zelto_centavos_documento_cambio;
DROP TRIGGER IF EXISTS zelto_centavos_documento_alta;
DROP TRIGGER IF EXISTS zelto_centavos_cuenta_banco_cambio;
DROP TRIGGER IF EXISTS zelto_centavos_cuenta_banco_alta;
DROP TRIGGER IF EXISTS zelto_centavos_producto_cambio;
DROP TRIGGER IF EXISTS zelto_centavos_producto_alta;
DROP TRIGGER IF EXISTS zelto_centavos_suma_por_origen_cambio;
DROP TRIGGER IF EXISTS zelto_centavos_suma_por_origen_alta;
DROP TRIGGER IF EXISTS zelto_centavos_suma_diaria_cambio;
DROP TRIGGER IF EXISTS zelto_centavos_suma_diaria_alta;
DROP TRIGGER IF EXISTS zelto_centavos_asiento_linea_cambio;
DROP TRIGGER IF EXISTS zelto_centavos_asiento_linea_alta;
DROP TRIGGER IF EXISTS zelto_fecha_documento_sale_borrador;
DROP TRIGGER IF EXISTS zelto_fecha_documento_cambio;
DROP TRIGGER IF EXISTS zelto_fecha_documento_alta;
DROP TRIGGER IF EXISTS zelto_asiento_inmutable;
DROP TRIGGER IF EXISTS zelto_asiento_nace_borrador;
DROP TRIGGER IF EXISTS zelto_asiento_cuadrado;
DROP TRIGGER IF EXISTS zelto_lineas_cambio_inmutable;

CREATE TRIGGER zelto_lineas_cambio_inmutable
BEFORE UPDATE ON zelto_asiento_lineas
FOR EACH ROW
WHEN (SELECT estado FROM zelto_asientos WHERE id = OLD.asiento_id) <> 'borrador'
BEGIN
  SELECT RAISE(ABORT, 'asiento_mayorizado');
END;

CREATE TRIGGER zelto_asiento_cuadrado
BEFORE UPDATE OF estado ON zelto_asientos
FOR EACH ROW
WHEN NEW.estado = 'mayorizado' AND OLD.estado = 'borrador' AND (
  (SELECT coalesce(sum(debe_c), 0) - coalesce(sum(haber_c), 0)
     FROM zelto_asiento_lineas WHERE asiento_id = NEW.id) <> 0
  OR (SELECT count(*) FROM zelto_asiento_lineas WHERE asiento_id = NEW.id) < 2
  OR (SELECT coalesce(sum(debe_c), 0) FROM zelto_asiento_lineas WHERE asiento_id = NEW.id) = 0
)
BEGIN
  SELECT RAISE(ABORT, 'asiento_descuadrado');
END;

CREATE TRIGGER zelto_asiento_inmutable
BEFORE UPDATE ON zelto_asientos
FOR EACH ROW
WHEN OLD.estado <> 'borrador' AND NOT (
  OLD.estado = 'mayorizado' AND NEW.estado = 'revertido'
  AND NEW.fecha IS OLD.fecha AND NEW.descripcion IS OLD.descripcion AND NEW.numero IS OLD.numero
)
BEGIN
  SELECT RAISE(ABORT, 'asiento_mayorizado');
END;

CREATE TRIGGER zelto_fecha_documento_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN NEW.numero IS NOT NULL
 AND ((date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
  OR (NEW.vence IS NOT NULL AND (date(NEW.vence) IS NOT NEW.vence OR NEW.vence < '0001')))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_documento_cambio
BEFORE UPDATE OF numero, fecha, vence ON zelto_documentos
FOR EACH ROW
WHEN NEW.numero IS NOT NULL
 AND ((date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
  OR (NEW.vence IS NOT NULL AND (date(NEW.vence) IS NOT NEW.vence OR NEW.vence < '0001')))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;
