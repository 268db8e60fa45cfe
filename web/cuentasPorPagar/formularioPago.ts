// The rules of the payment dialog outside its screen: the open balance it starts from,
// when "Registrar pago" may run, and the payment it hands to the recording.
import { esFechaReal, fechaDeHoy } from "../capaDatos/fechas";
import { pasaDelLargo } from "../capaDatos/largos";
import { montoParaEditar } from "../capaDatos/montos";
import { leerMonto } from "../capaDatos/lectorDeNumeros";
import { cuentasDeLaMoneda, type CuentaParaPagar } from "./formularioGasto";
import type { Gasto } from "./gastos";
import type { DatosPago } from "./pagos";

export interface FormaPago {
  monto: string;
  fecha: string;
  cuenta_banco_id: string | null;
  referencia: string;
}

type GastoDelDialogo = Pick<Gasto, "moneda" | "total_c" | "pagado_c">;

export function saldoDe(gasto: GastoDelDialogo): number {
  return gasto.total_c - gasto.pagado_c;
}

export function formaPagoInicial(
  gasto: GastoDelDialogo,
  cuentas: readonly CuentaParaPagar[],
  hoy: string = fechaDeHoy(),
): FormaPago {
  return {
    monto: montoParaEditar(saldoDe(gasto)),
    fecha: hoy,
    cuenta_banco_id: cuentasDeLaMoneda(cuentas, gasto.moneda)[0]?.id ?? null,
    referencia: "",
  };
}

function cuentaElegida(forma: FormaPago, gasto: GastoDelDialogo, cuentas: readonly CuentaParaPagar[]): string | null {
  const posibles = cuentasDeLaMoneda(cuentas, gasto.moneda);
  return (posibles.find((c) => c.id === forma.cuenta_banco_id) ?? posibles[0])?.id ?? null;
}

export const LARGO_REFERENCIA_PAGO = 120;

export function pagoListo(forma: FormaPago, gasto: GastoDelDialogo, cuentas: readonly CuentaParaPagar[]): boolean {
  const monto = leerMonto(forma.monto);
  return (
    monto !== null &&
    monto > 0 &&
    monto <= saldoDe(gasto) &&
    cuentaElegida(forma, gasto, cuentas) !== null &&
    forma.referencia.trim() !== "" &&
    !pasaDelLargo(forma.referencia, LARGO_REFERENCIA_PAGO) &&
    esFechaReal(forma.fecha)
  );
}

export function datosDePago(forma: FormaPago, gasto: GastoDelDialogo, cuentas: readonly CuentaParaPagar[]): DatosPago {
  return {
    fecha: forma.fecha,
    monto_c: leerMonto(forma.monto) ?? 0,
    cuenta_banco_id: cuentaElegida(forma, gasto, cuentas),
    referencia: forma.referencia,
  };
}
