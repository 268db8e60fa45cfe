// The manual-entry dialog's rules before anything is sent: how a typed line is read,
// which lines go to the engine, the footer's totals and when each button may act. The
// totals are those of the lines that will be sent, and "Mayorizar" asks the engine's
// own balance rule, so it is never offered for an entry the engine would refuse as
// unbalanced.
import { leerMonto } from "../capaDatos/lectorDeNumeros";
import { estaCuadrado, normalizarLineas, type LineaAsiento } from "../motorContable/asientos";

export interface RenglonEscrito {
  // A stable key for the list while lines are added and removed.
  clave: number;
  cuenta_id: string;
  detalle: string;
  debe: string;
  haber: string;
}

let siguienteClave = 0;

export function renglonVacio(): RenglonEscrito {
  siguienteClave += 1;
  return { clave: siguienteClave, cuenta_id: "", detalle: "", debe: "", haber: "" };
}

// An empty side reads as zero; a side that is not an amount counts as zero too.
function lado(texto: string): number {
  return leerMonto(texto.trim() === "" ? "0" : texto) ?? 0;
}

// A line goes to the engine when it has an account and an amount other than zero on a
// side; a negative amount goes too, and the engine refuses it.
export function lineasAEnviar(renglones: readonly RenglonEscrito[]): LineaAsiento[] {
  const lineas: LineaAsiento[] = [];
  for (const r of renglones) {
    const debe_c = lado(r.debe);
    const haber_c = lado(r.haber);
    if (r.cuenta_id === "" || (debe_c === 0 && haber_c === 0)) continue;
    const detalle = r.detalle.trim();
    lineas.push({ cuenta_id: r.cuenta_id, debe_c, haber_c, detalle: detalle === "" ? null : detalle });
  }
  return lineas;
}

export interface Totales {
  debe: number;
  haber: number;
  diferencia: number;
}

export function totalesAEnviar(renglones: readonly RenglonEscrito[]): Totales {
  let debe = 0;
  let haber = 0;
  for (const l of lineasAEnviar(renglones)) {
    debe += l.debe_c;
    haber += l.haber_c;
  }
  return { debe, haber, diferencia: debe - haber };
}

// The engine's balance rule on the lines it would get: at least two lines after
// netting, debits equal to credits and above zero; an amount the engine refuses
// (below zero) never makes an entry that can be posted.
export function sePuedeMayorizar(renglones: readonly RenglonEscrito[]): boolean {
  try {
    return estaCuadrado(normalizarLineas(lineasAEnviar(renglones)));
  } catch {
    return false;
  }
}

export interface EstadoBotones {
  borrador: boolean;
  mayorizar: boolean;
  // "El debe y el haber tienen que ser iguales para mayorizar."
  nota: boolean;
}

export function estadoBotones(renglones: readonly RenglonEscrito[]): EstadoBotones {
  const enviadas = lineasAEnviar(renglones).length;
  const mayorizar = sePuedeMayorizar(renglones);
  return { borrador: enviadas > 0, mayorizar, nota: enviadas >= 2 && !mayorizar };
}

// Typing a value into one side clears the other side of the same line.
export function escribirLado(renglon: RenglonEscrito, lado: "debe" | "haber", texto: string): RenglonEscrito {
  const otro = lado === "debe" ? "haber" : "debe";
  return { ...renglon, [lado]: texto, ...(texto.trim() === "" ? {} : { [otro]: "" }) };
}

// "Eliminar" stays off while two lines or fewer are left.
export function sePuedeQuitarRenglon(renglones: readonly RenglonEscrito[]): boolean {
  return renglones.length > 2;
}
