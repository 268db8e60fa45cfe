// The two agents the assistant can use and the native calls that find, install, sign in,
// check and ask them. Every reply is read defensively: a record that is not of the
// shape we expect counts as no record.
import { invocar, invocarCompartido } from "../capaDatos/puente";
import type { ColorEtiqueta } from "../armazon/kit/Etiqueta";

export const PROVEEDORES = ["claude", "codex"] as const;
export type Proveedor = (typeof PROVEEDORES)[number];

export const NOMBRES: Record<Proveedor, string> = { claude: "Claude", codex: "ChatGPT" };

export const ESTADOS_IA = [
  "disponible",
  "ausente",
  "sin_sesion",
  "vencido",
  "sin_plan",
  "ocupado",
  "sin_respuesta",
  "inservible",
  "cancelado",
  "no_se_sabe",
] as const;
export type EstadoIa = (typeof ESTADOS_IA)[number];

export function esEstadoIa(valor: unknown): valor is EstadoIa {
  return typeof valor === "string" && (ESTADOS_IA as readonly string[]).includes(valor);
}

export type FaseInstalacion = "descargando" | "preparando" | "listo" | "fallo";

export interface AvanceInstalacion {
  programa: string;
  fase: FaseInstalacion;
  hechos: number;
  total: number;
  motivo: string; // at "fallo": why, as the native side words it
}

export interface EstadoIngreso {
  activo: boolean;
  programa: string;
  pideCodigo: boolean;
  url: string;
  terminado: boolean;
  exito: boolean;
}

export interface RespuestaIa {
  estado: string;
  texto: string;
}

// Grey while nothing is known or the agent is simply missing, green when it answers,
// amber for everything the person has to look at.
export function colorDeEstado(estado: EstadoIa | null): ColorEtiqueta {
  if (estado === "disponible") return "verde";
  if (estado === null || estado === "ausente" || estado === "no_se_sabe") return "gris";
  return "ambar";
}

// A failed check, or a state this interface does not know, is "no_se_sabe". A check
// asked while one of the same provider runs (another press of "Comprobar", a return to
// the cards, the top bar) waits for that one's answer.
export async function consultarEstadoIa(programa: Proveedor): Promise<EstadoIa> {
  try {
    const r = await invocarCompartido<{ estado?: unknown } | null>("zelto_ia_estado", { programa });
    return esEstadoIa(r?.estado) ? r.estado : "no_se_sabe";
  } catch {
    return "no_se_sabe";
  }
}

const FASES: readonly string[] = ["descargando", "preparando", "listo", "fallo"];

function entero(v: unknown): number {
  return typeof v === "number" && Number.isFinite(v) && v > 0 ? Math.trunc(v) : 0;
}

// Null when no installation ran in this process, the read failed or the record is odd.
export async function leerInstalacion(): Promise<AvanceInstalacion | null> {
  try {
    const r = await invocar<Record<string, unknown> | null>("zelto_ia_instalacion");
    if (!r || typeof r.programa !== "string" || typeof r.fase !== "string" || !FASES.includes(r.fase)) return null;
    return {
      programa: r.programa,
      fase: r.fase as FaseInstalacion,
      hechos: entero(r.hechos),
      total: entero(r.total),
      motivo: typeof r.motivo === "string" ? r.motivo : "",
    };
  } catch {
    return null;
  }
}

export async function leerIngreso(): Promise<EstadoIngreso | null> {
  try {
    const r = await invocar<Record<string, unknown> | null>("zelto_ia_ingreso");
    if (!r || typeof r.programa !== "string") return null;
    return {
      activo: r.activo === true,
      programa: r.programa,
      pideCodigo: r.pideCodigo === true,
      url: typeof r.url === "string" ? r.url : "",
      terminado: r.terminado === true,
      exito: r.exito === true,
    };
  } catch {
    return null;
  }
}

export function instalarAgente(programa: Proveedor): Promise<unknown> {
  return invocar("zelto_ia_instalar", { programa });
}

export function ingresarAgente(programa: Proveedor): Promise<unknown> {
  return invocar("zelto_ia_ingresar", { programa });
}

// Sent as typed: the native side trims it and judges it.
export function entregarCodigo(codigo: string): Promise<unknown> {
  return invocar("zelto_ia_ingreso_codigo", { codigo });
}

// Which providers this build can install: ChatGPT's agent only with the pinned digest of
// its package. Unknown (no answer) counts as installable, as before; the native side
// still refuses what it cannot vouch for.
export async function leerInstalables(): Promise<Record<Proveedor, boolean>> {
  try {
    const r = await invocarCompartido<{ iaInstala?: Record<string, unknown> } | null>("zelto_sistema");
    const i = r?.iaInstala;
    return { claude: i?.claude !== false, codex: i?.codex !== false };
  } catch {
    return { claude: true, codex: true };
  }
}

// Only this provider's sign-in is ended: another card's goes on. The sign-in is
// forgotten whatever the native side answers.
export async function cancelarIngreso(programa: Proveedor): Promise<void> {
  try {
    await invocar("zelto_ia_ingreso_cancelar", { programa });
  } catch {
    // Nothing to undo: the card stops showing the sign-in either way.
  }
}

export async function preguntarAgente(programa: Proveedor, texto: string): Promise<RespuestaIa> {
  const r = await invocar<{ estado?: unknown; texto?: unknown } | null>("zelto_ia_preguntar", { programa, texto });
  return {
    estado: typeof r?.estado === "string" ? r.estado : "inservible",
    texto: typeof r?.texto === "string" ? r.texto : "",
  };
}

export async function cancelarPregunta(): Promise<void> {
  try {
    await invocar("zelto_ia_cancelar");
  } catch {
    // The question then simply runs to its end.
  }
}
