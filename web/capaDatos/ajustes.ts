// The person's settings over the table zelto_ajustes: every key with its default, read
// once per page and served from a cache that only guardarAjuste changes.
import { consultar, ejecutarLote, type ValorJson } from "./sql";
import { tablasIniciales, type TablasRenta, type Tramo } from "./tablasIniciales";

export interface Empresa {
  nombre: string;
  identificacion: string;
  direccion: string;
  telefono: string;
  correo: string;
}

export interface Alertas {
  saldoMinimo: boolean;
  atrasoDias: number;
  presupuestoPct: number;
  diasAntesImpuesto: number;
  gastoRaroVeces: number;
}

export interface Ajustes {
  perfil: "personal" | "individual" | "empresa" | null;
  moneda: string;
  monedas: string[];
  empresa: Empresa;
  plazoPago: number;
  pieFactura: string;
  contribuyente: "fisica" | "juridica" | null;
  hijos: number;
  conyuge: boolean;
  diaVenceIva: number;
  tablas: TablasRenta;
  alertas: Alertas;
  ia: "claude" | "codex" | null;
  primerosPasos: { cerrado: boolean };
}

export function ajustesIniciales(): Ajustes {
  return {
    perfil: null,
    moneda: "CRC",
    monedas: ["CRC", "USD", "EUR"],
    empresa: { nombre: "", identificacion: "", direccion: "", telefono: "", correo: "" },
    plazoPago: 30,
    pieFactura: "",
    contribuyente: null,
    hijos: 0,
    conyuge: false,
    diaVenceIva: 15,
    tablas: structuredClone(tablasIniciales),
    alertas: { saldoMinimo: true, atrasoDias: 30, presupuestoPct: 90, diasAntesImpuesto: 3, gastoRaroVeces: 3 },
    ia: null,
    primerosPasos: { cerrado: false },
  };
}

// The texts a nullable setting may hold; anything else leaves the default.
const PERMITIDOS: Partial<Record<keyof Ajustes, readonly string[]>> = {
  perfil: ["personal", "individual", "empresa"],
  contribuyente: ["fisica", "juridica"],
  ia: ["claude", "codex"],
};

function esObjeto(v: unknown): v is Record<string, unknown> {
  return typeof v === "object" && v !== null && !Array.isArray(v);
}

function esTramo(v: unknown): v is Tramo {
  return (
    esObjeto(v) &&
    (v.hasta_c === null || (typeof v.hasta_c === "number" && Number.isFinite(v.hasta_c))) &&
    typeof v.tasa === "number" &&
    Number.isFinite(v.tasa)
  );
}

// A stored value of the default's own kind, member by member for objects, so a stored
// partial or damaged object keeps every default it does not replace with a good value.
function delMismoTipo(base: unknown, guardado: unknown): unknown {
  if (Array.isArray(base)) {
    if (!Array.isArray(guardado)) return base;
    const deTramos = base.length > 0 && base.every(esTramo);
    const bueno = deTramos ? guardado.every(esTramo) : guardado.every((x) => typeof x === typeof base[0]);
    return bueno ? guardado : base;
  }
  if (esObjeto(base)) {
    if (!esObjeto(guardado)) return base;
    const r: Record<string, unknown> = {};
    for (const clave of Object.keys(base)) {
      r[clave] = clave in guardado ? delMismoTipo(base[clave], guardado[clave]) : base[clave];
    }
    return r;
  }
  if (typeof base === "number") return typeof guardado === "number" && Number.isFinite(guardado) ? guardado : base;
  return typeof guardado === typeof base ? guardado : base;
}

function tomarValor<K extends keyof Ajustes>(clave: K, guardado: unknown, base: Ajustes): Ajustes[K] {
  const permitidos = PERMITIDOS[clave];
  if (permitidos) {
    return (
      guardado === null || (typeof guardado === "string" && permitidos.includes(guardado)) ? guardado : base[clave]
    ) as Ajustes[K];
  }
  return delMismoTipo(base[clave], guardado) as Ajustes[K];
}

// Rows of zelto_ajustes → the settings object: defaults, with each stored value that
// parses and fits in its place; unknown keys are ignored.
export function mezclarAjustes(filas: { clave: string; valor: string }[]): Ajustes {
  const base = ajustesIniciales();
  const r = ajustesIniciales();
  for (const { clave, valor } of filas) {
    if (!Object.hasOwn(base, clave)) continue;
    let guardado: unknown;
    try {
      guardado = JSON.parse(valor);
    } catch {
      continue;
    }
    const k = clave as keyof Ajustes;
    (r as unknown as Record<string, unknown>)[k] = tomarValor(k, guardado, base);
  }
  return r;
}

let cache: Ajustes | null = null;

export async function leerAjustes(): Promise<Ajustes> {
  if (cache) return cache;
  const filas = await consultar<{ clave: string; valor: string }>("SELECT clave, valor FROM zelto_ajustes");
  cache = mezclarAjustes(filas);
  return cache;
}

export async function guardarAjuste<K extends keyof Ajustes>(clave: K, valor: Ajustes[K]): Promise<void> {
  await ejecutarLote([
    {
      sql:
        "INSERT INTO zelto_ajustes (clave, valor) VALUES (?1, ?2) " +
        "ON CONFLICT (clave) DO UPDATE SET valor = excluded.valor, " +
        "cambiado = strftime('%Y-%m-%dT%H:%M:%fZ', 'now')",
      params: [clave, JSON.stringify(valor as ValorJson)],
    },
  ]);
  if (cache) cache = { ...cache, [clave]: tomarValor(clave, valor, ajustesIniciales()) };
}

// The page reload after a restore or an erase empties the cache; tests do it here.
export function olvidarAjustes(): void {
  cache = null;
}
