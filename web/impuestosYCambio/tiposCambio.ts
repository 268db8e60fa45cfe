// Exchange rates: recorded by the person, one per pair and date, and the conversion of
// an amount into colones with the latest rate dated on or before it.
import { exigirFecha } from "../capaDatos/fechas";
import { redondearCociente, redondearProducto } from "../capaDatos/montos";
import { nuevoId } from "../capaDatos/ids";
import { consultar, ejecutarLote, type Preparado } from "../capaDatos/sql";
import { ErrorImpuestos } from "./errorImpuestos";
import { codigoDeMoneda } from "./reglas";

export const COLONES = "CRC";

// Units of `a` for one unit of `de`.
export interface TipoCambio {
  de: string;
  a: string;
  tasa: number;
  fecha: string;
}

export interface TipoCambioListado extends TipoCambio {
  id: string;
}

export const MAXIMO_LISTADO = 300;

// Every rate, newest first: the order convertirAColones expects.
export function tiposDeCambio(): Promise<TipoCambio[]> {
  return consultar<TipoCambio>("SELECT de, a, tasa, fecha FROM zelto_tipos_cambio ORDER BY fecha DESC, de, a");
}

export function listarTiposCambio(): Promise<TipoCambioListado[]> {
  return consultar<TipoCambioListado>(
    "SELECT id, de, a, tasa, fecha FROM zelto_tipos_cambio ORDER BY fecha DESC, de, a LIMIT ?1",
    [MAXIMO_LISTADO],
  );
}

// An amount into colones: a direct rate of any earlier date is preferred to an inverse
// one, even a more recent one, and no rate dated after the amount is ever used; null
// when no rate serves. The product and the quotient are taken on the rate's exact
// decimal value (30 cents at 535.55 is 16,066.5, so 16,067).
export function convertirAColones(
  monto_c: number,
  moneda: string,
  fecha: string,
  tasas: readonly TipoCambio[],
): number | null {
  const codigo = moneda.toUpperCase();
  if (codigo === COLONES) return monto_c;
  const directa = tasas.find((t) => t.de === codigo && t.a === COLONES && t.fecha <= fecha);
  if (directa) return redondearProducto(monto_c, directa.tasa);
  const inversa = tasas.find((t) => t.de === COLONES && t.a === codigo && t.fecha <= fecha);
  if (inversa) return redondearCociente(monto_c, inversa.tasa);
  return null;
}

// An amount that could not be put into colones: its currency and its record's date.
export interface FaltaTasa {
  moneda: string;
  fecha: string;
}

// Conversion for a computation that must not stop on a missing rate: such an amount
// counts as nothing and its currency and date are noted once, in date order.
export function conversorAColones(tasas: readonly TipoCambio[]): {
  enColones: (monto_c: number, moneda: string, fecha: string) => number;
  faltan: FaltaTasa[];
} {
  const faltan: FaltaTasa[] = [];
  const enColones = (monto_c: number, moneda: string, fecha: string): number => {
    const c = convertirAColones(monto_c, moneda, fecha, tasas);
    if (c !== null) return c;
    const codigo = moneda.toUpperCase();
    if (!faltan.some((f) => f.moneda === codigo && f.fecha === fecha)) {
      faltan.push({ moneda: codigo, fecha });
      faltan.sort((x, y) => (x.fecha === y.fecha ? (x.moneda < y.moneda ? -1 : 1) : x.fecha < y.fecha ? -1 : 1));
    }
    return 0;
  };
  return { enColones, faltan };
}

export interface TipoCambioNuevo {
  de: string;
  a: string;
  tasa: number;
  fecha: string;
}

// A second rate for the same pair and date replaces the first one's rate only, so the
// pair keeps one row per date.
export function armarTipoCambio(datos: TipoCambioNuevo): Preparado {
  const de = codigoDeMoneda(datos.de);
  const a = codigoDeMoneda(datos.a);
  const { tasa } = datos;
  if (typeof tasa !== "number" || !Number.isFinite(tasa) || tasa <= 0 || (de !== null && de === a)) {
    throw new ErrorImpuestos("tasa_invalida");
  }
  exigirFecha(datos.fecha);
  if (de === null || a === null) throw new ErrorImpuestos("datos_invalidos");
  const id = nuevoId();
  return {
    id,
    sentencias: [
      {
        sql:
          "INSERT INTO zelto_tipos_cambio (id, de, a, tasa, fecha) VALUES (?1, ?2, ?3, ?4, ?5) " +
          "ON CONFLICT (de, a, fecha) DO UPDATE SET tasa = excluded.tasa",
        params: [id, de, a, tasa, datos.fecha],
      },
    ],
  };
}

export async function guardarTipoCambio(datos: TipoCambioNuevo): Promise<void> {
  await ejecutarLote(armarTipoCambio(datos).sentencias);
}

export async function borrarTipoCambio(id: string): Promise<void> {
  await ejecutarLote([{ sql: "DELETE FROM zelto_tipos_cambio WHERE id = ?1", params: [id] }]);
}
