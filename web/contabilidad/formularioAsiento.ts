// The manual-entry dialog's rules before anything is sent: how a typed line is read,
// which lines go to the engine, the footer's totals and when each button may act. The
// totals are those of every line with an amount, which are the lines that will be sent,
// and "Mayorizar" asks the engine's own balance rule, so it is never offered for an
// entry the engine would refuse as unbalanced.
import { leerMonto } from "../capaDatos/lectorDeNumeros";
import { montoParaEditar } from "../capaDatos/montos";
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

// The dialog keeps each side as the amount field hands it over (`montoParaEditar`, or
// empty); a side the field refuses is held by the dialog itself, never read as zero.
function lado(texto: string): number {
  return leerMonto(texto.trim() === "" ? "0" : texto) ?? 0;
}

// Every line with an amount other than zero on a side, whether or not its account is
// chosen yet: all of them count in the totals, and none is left out of what is sent.
function conMonto(renglones: readonly RenglonEscrito[]): (LineaAsiento & { clave: number })[] {
  const lineas: (LineaAsiento & { clave: number })[] = [];
  for (const r of renglones) {
    const debe_c = lado(r.debe);
    const haber_c = lado(r.haber);
    if (debe_c === 0 && haber_c === 0) continue;
    const detalle = r.detalle.trim();
    lineas.push({ clave: r.clave, cuenta_id: r.cuenta_id, debe_c, haber_c, detalle: detalle === "" ? null : detalle });
  }
  return lineas;
}

// The lines with an amount and no account: each says "Elegí la cuenta." under its
// account, and nothing is saved until it is chosen.
export function renglonesSinCuenta(renglones: readonly RenglonEscrito[]): ReadonlySet<number> {
  return new Set(conMonto(renglones).flatMap((l) => (l.cuenta_id === "" ? [l.clave] : [])));
}

// What goes to the engine: every line with an amount (a negative amount goes too, and
// the engine refuses it). The dialog sends them only once each has its account.
export function lineasAEnviar(renglones: readonly RenglonEscrito[]): LineaAsiento[] {
  return conMonto(renglones).map(({ clave: _, ...linea }) => linea);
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
function cuadra(renglones: readonly RenglonEscrito[]): boolean {
  try {
    return estaCuadrado(normalizarLineas(lineasAEnviar(renglones)));
  } catch {
    return false;
  }
}

// Whether "Mayorizar" posts what the dialog holds: it balances, and every line with an
// amount has its account.
export function sePuedeMayorizar(renglones: readonly RenglonEscrito[]): boolean {
  return renglonesSinCuenta(renglones).size === 0 && cuadra(renglones);
}

export interface EstadoBotones {
  borrador: boolean;
  mayorizar: boolean;
  // "El debe y el haber tienen que ser iguales para mayorizar."
  nota: boolean;
}

export function estadoBotones(renglones: readonly RenglonEscrito[]): EstadoBotones {
  const enviadas = lineasAEnviar(renglones).length;
  const completas = renglonesSinCuenta(renglones).size === 0;
  const cuadradas = cuadra(renglones);
  return {
    borrador: enviadas > 0 && completas,
    mayorizar: completas && cuadradas,
    nota: enviadas >= 2 && !cuadradas,
  };
}

// A stored draft's lines as the dialog holds them, to be edited and saved again.
export function renglonesDeBorrador(
  lineas: readonly Pick<LineaAsiento, "cuenta_id" | "debe_c" | "haber_c" | "detalle">[],
): RenglonEscrito[] {
  const renglones = lineas.map((l) => ({
    ...renglonVacio(),
    cuenta_id: l.cuenta_id,
    detalle: l.detalle ?? "",
    debe: l.debe_c === 0 ? "" : montoParaEditar(l.debe_c),
    haber: l.haber_c === 0 ? "" : montoParaEditar(l.haber_c),
  }));
  while (renglones.length < 2) renglones.push(renglonVacio());
  return renglones;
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
