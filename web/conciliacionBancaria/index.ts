// The statement import and reconciliation as the rest of the interface uses it: reading
// a bank's file, storing its lines, the candidates of a line and the ways to reconcile.
export { buscarCoincidencias, direccionDe } from "./coincidencias";
export type { Candidato, ClaseCandidato, Coincidencias } from "./coincidencias";
export { gruposQueSuman } from "./grupos";
export type { Grupo, MovimientoAgrupable } from "./grupos";
export {
  armarConciliacion,
  armarConciliacionEnGrupo,
  armarDeshacer,
  armarIgnorar,
  conciliarConDocumento,
  conciliarConMovimiento,
  conciliarCreando,
  conciliarEnGrupo,
  deshacerConciliacion,
  ignorarLinea,
  registroDeLinea,
} from "./conciliar";
export type { ClaseDocumento, Movimientos } from "./conciliar";
export { CODIGOS_CONCILIACION, ErrorConciliacion } from "./errorConciliacion";
export type { CodigoConciliacion } from "./errorConciliacion";
export {
  CAMPOS,
  elegirArchivoDeEstado,
  leerEstadoCuenta,
  leerTextoDeEstado,
  marcarDuplicadas,
  MAXIMO_CARACTERES,
  MAXIMO_LINEAS,
  reconocerColumnas,
} from "./estadoDeCuenta";
export type { Campo, ErrorDeFila, EstadoLeido, LineaLeida, Mapa, Mapeo, Motivo } from "./estadoDeCuenta";
export {
  detectarSeparador,
  esTipoDeSalida,
  fechaValida,
  huellaLinea,
  leerCeldaMonto,
  leerFechaBanco,
  leerMontoBanco,
  normalizarEncabezado,
  partirLinea,
  SEPARADORES,
} from "./lecturaBanco";
export type { Celda, Separador } from "./lecturaBanco";
export { armarGuardado, guardarLineas, listarLineas } from "./lineas";
export type { EstadoLinea, LineaBanco } from "./lineas";
export {
  alternarElegida,
  avisoDeErrores,
  CAMPOS_REVISION,
  CLASES_CANDIDATO,
  mapeoConCambio,
  selectoresDeRevision,
  SIN_COLUMNA,
  textoDeErrorDeFila,
} from "./revision";
export type { OpcionColumna, Selector } from "./revision";
