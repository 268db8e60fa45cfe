// The typed text keys: every dotted path to a text of the es files. A module adds one
// line here for its own file, so its screens' keys are checked when the code compiles.
interface ArchivosEs {
  ajustesYAyuda: typeof import("./es/ajustesYAyuda.json");
  armazon: typeof import("./es/armazon.json");
  asistenteIA: typeof import("./es/asistenteIA.json");
  contabilidad: typeof import("./es/contabilidad.json");
  cuentaPlataforma: typeof import("./es/cuentaPlataforma.json");
  errores: typeof import("./es/errores.json");
  estados: typeof import("./es/estados.json");
  cuentasPorCobrar: typeof import("./es/cuentasPorCobrar.json");
  conciliacionBancaria: typeof import("./es/conciliacionBancaria.json");
  cuentasPorPagar: typeof import("./es/cuentasPorPagar.json");
  documentosVenta: typeof import("./es/documentosVenta.json");
  estadosFinancieros: typeof import("./es/estadosFinancieros.json");
  impuestosYCambio: typeof import("./es/impuestosYCambio.json");
  maestros: typeof import("./es/maestros.json");
  tablero: typeof import("./es/tablero.json");
  tesoreria: typeof import("./es/tesoreria.json");
}

type UnirTodo<U> = (U extends unknown ? (x: U) => void : never) extends (x: infer I) => void ? I : never;

export type TablaEs = UnirTodo<ArchivosEs[keyof ArchivosEs]>;

type Hojas<T, Antes extends string> = T extends string
  ? Antes
  : { [K in keyof T & string]: Hojas<T[K], Antes extends "" ? K : `${Antes}.${K}`> }[keyof T & string];

export type ClaveTexto = Hojas<TablaEs, "">;

// The codes under `errores` that have a text.
export type CodigoConTexto = ClaveTexto extends infer C
  ? C extends `errores.${infer Codigo}`
    ? Codigo
    : never
  : never;
