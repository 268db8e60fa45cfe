// Where each bookkeeping module plugs into the shell, one line per section, as in
//   bancos: () => import("./tesoreria/PantallaBancos"),
// A section's file default-exports its screen; the import runs when the section is
// first opened, so the first screen does not load them all.
import type { Modulos } from "./armazon/modulos";
import { revisarCuenta } from "./cuentaPlataforma/cuenta";

export const modulos: Modulos = {
  secciones: {
    panorama: () => import("./tablero/Panorama"),
    clientes: () => import("./maestros/PantallaClientes"),
    catalogo: () => import("./maestros/PantallaCatalogo"),
    bancos: () => import("./tesoreria/PantallaBancos"),
    contabilidad: () => import("./contabilidad/SeccionContabilidad"),
    ayuda: () => import("./ajustesYAyuda/SeccionAyuda"),
    ajustes: () => import("./ajustesYAyuda/SeccionAjustes"),
    ventasYCobros: () => import("./documentosVenta/VentasYCobros"),
    gastosYPagos: () => import("./cuentasPorPagar/SeccionGastos"),
    impuestos: () => import("./impuestosYCambio/PantallaImpuestos"),
    reportes: () => import("./estadosFinancieros/PantallaReportes"),
    facturaElectronica: () => import("./tablero/FacturaElectronica"),
    presupuesto: () => import("./tablero/SeccionPresupuesto"),
    asistente: () => import("./asistenteIA/Asistente"),
  },
  revisarCuenta,
  // Loaded only when the program starts in self-test mode; no screen reaches it.
  ejecutarPaso: (paso) => import("./autoprueba/pasos").then((m) => m.correrPaso(paso)),
};
