// The whole text an agent receives for one question: the fixed instruction, a summary
// of the person's figures in the main currency, and the question. The agent reads only
// this; nothing in the books is reachable from it.
import type { Ajustes } from "../capaDatos/ajustes";
import { fechaDeHoy, inicioMes, mesAnterior } from "../capaDatos/fechas";
import { formatearDinero } from "../capaDatos/montos";
import { cuentasPorCobrarAbiertas, cuentasPorPagarAbiertas } from "../cuentasPorCobrar";
import { listarGastos } from "../cuentasPorPagar";
import { balanceGeneral, estadoResultados } from "../estadosFinancieros";
import { cifrasPanorama } from "../tablero/panorama";

export const PREGUNTAS_SUGERIDAS = ["deben", "factura", "gasto", "recordatorio", "informes"] as const;
export type PreguntaSugerida = (typeof PREGUNTAS_SUGERIDAS)[number];

const MAXIMO_ABIERTAS = 12;
const MAXIMO_CATEGORIAS = 8;

// Names and descriptions were typed by people (or came in their documents): a line break
// inside one would let it open a line of its own in the prompt, such as a forged
// "PREGUNTA:" heading, so every kind of break becomes a blank.
const SALTOS = /\r\n|[\n\r\v\f\u0085\u2028\u2029]/g;

export function enUnaLinea(texto: string | null | undefined): string {
  return (texto ?? "").replace(SALTOS, " ");
}

// Plain code-unit order, so the same books give the same text in every language.
function antes(a: string, b: string): number {
  return a < b ? -1 : a > b ? 1 : 0;
}

interface Categoria {
  nombre: string;
  total_c: number;
}

// The expenses of T's month onwards by category name, largest first, ties by name.
async function gastosPorCategoria(moneda: string, hoy: string): Promise<Categoria[]> {
  const desde = inicioMes(hoy);
  const sumas = new Map<string, number>();
  for (const g of await listarGastos()) {
    if (g.estado === "anulado" || g.moneda !== moneda || g.fecha < desde) continue;
    const nombre = enUnaLinea(g.categoria);
    sumas.set(nombre, (sumas.get(nombre) ?? 0) + g.total_c);
  }
  return [...sumas]
    .map(([nombre, total_c]) => ({ nombre, total_c }))
    .sort((a, b) => b.total_c - a.total_c || antes(a.nombre, b.nombre))
    .slice(0, MAXIMO_CATEGORIAS);
}

function lista(partes: string[], separador: string, vacia: string): string {
  return `${partes.length ? partes.join(separador) : vacia}.`;
}

export async function resumenParaIa(ajustes: Ajustes, idioma: string, hoy: string = fechaDeHoy()): Promise<string> {
  const m = ajustes.moneda;
  // The language key itself is the locale, as the agent reads the figures in that language.
  const dinero = (centimos: number) => formatearDinero(centimos, m, idioma);
  const desdeResultados = mesAnterior(hoy);
  const [cifras, porCobrar, porPagar, resultados, balance, categorias] = await Promise.all([
    cifrasPanorama(m, hoy),
    cuentasPorCobrarAbiertas(hoy),
    cuentasPorPagarAbiertas(hoy),
    estadoResultados(m, desdeResultados, hoy),
    balanceGeneral(m, hoy),
    gastosPorCategoria(m, hoy),
  ]);
  const facturas = porCobrar
    .filter((f) => f.moneda === m)
    .slice(0, MAXIMO_ABIERTAS)
    .map((f) => `${enUnaLinea(f.nombre)}, ${enUnaLinea(f.numero)}, ${f.dias} días, ${dinero(f.saldo_c)}`);
  const gastos = porPagar
    .filter((g) => g.moneda === m)
    .slice(0, MAXIMO_ABIERTAS)
    .map((g) => `${enUnaLinea(g.nombre)}, ${g.dias} días, ${dinero(g.saldo_c)}`);
  const porCategoria = categorias.map((c) => `${c.nombre} ${dinero(c.total_c)}`);
  return [
    `Fecha de hoy: ${hoy}. Moneda: ${m}. Perfil: ${ajustes.perfil ?? "sin elegir"}.`,
    `Por cobrar: ${dinero(cifras.porCobrar_c)} (vencido: ${dinero(cifras.vencido_c)}). ` +
      `Por pagar: ${dinero(cifras.porPagar_c)}. Dinero en cuentas: ${dinero(cifras.enCuentas_c)}.`,
    `Este mes: ingresos ${dinero(cifras.ingresosMes_c)}, gastos ${dinero(cifras.gastosMes_c)}.`,
    "Facturas por cobrar (cliente, número, días de atraso, saldo): " + lista(facturas, " | ", "ninguna"),
    "Gastos por pagar (proveedor o descripción, días de atraso, saldo): " + lista(gastos, " | ", "ninguno"),
    "Gastos del mes por categoría: " + lista(porCategoria, ", ", "ninguno"),
    `Estado de resultados desde ${desdeResultados}: ingresos ${dinero(resultados.totalIngresos_c)}, ` +
      `gastos ${dinero(resultados.totalGastos_c)}, resultado ${dinero(resultados.resultado_c)}.`,
    `Balance general hoy: activos ${dinero(balance.totalActivos_c)}, pasivos ${dinero(balance.totalPasivos_c)}, ` +
      `patrimonio ${dinero(balance.totalPatrimonio_c)}, resultado acumulado ${dinero(balance.resultadoAcumulado_c)}.`,
  ].join("\n");
}

// `frase` names the language the answer must be in ("español de Costa Rica, con voseo").
export async function armarPregunta(
  pregunta: string,
  ajustes: Ajustes,
  idioma: string,
  frase: string,
  hoy: string = fechaDeHoy(),
): Promise<string> {
  const resumen = await resumenParaIa(ajustes, idioma, hoy);
  return [
    "Sos el asistente de finanzas de Velmar Zelto, una app de contabilidad para personas y pequeñas empresas que no son contadoras.",
    `Contestá en ${frase}, claro, corto y sin jerga; si usás un término contable (como «cuentas por cobrar»), explicalo en una frase.`,
    "No inventes números: usá solo los del resumen. Si falta un dato, decí cuál y en qué sección de la app se registra.",
    "No podés crear ni cambiar nada en la app: si la persona quiere hacerlo, decile en qué sección y con qué botón.",
    "Si te piden un recordatorio de pago, escribí el mensaje listo para copiar, amable y firme.",
    "",
    "RESUMEN DE SUS NÚMEROS:",
    resumen,
    "",
    "PREGUNTA:",
    pregunta.trim(),
  ].join("\n");
}
