// The master data of sales as the rest of the interface uses it: the shared contact
// rules (suppliers too), clients, tax rates, the catalogue and projects.
export {
  armarCliente,
  borrarCliente,
  deudasDeClientes,
  filtrarClientes,
  guardarCliente,
  listarClientes,
  restaurarCliente,
  textoDeDeuda,
} from "./clientes";
export type { Cliente, DeudaDeCliente } from "./clientes";
export {
  contactoNuevo,
  diasDeCredito,
  esCorreoValido,
  contactoCabe,
  LARGO_IDENTIFICACION,
  LARGOS_CONTACTO,
  limpiarContacto,
  nombreRepetido,
  revisarContacto,
  textoONulo,
  TIPOS_IDENTIFICACION,
} from "./contactos";
export type { CamposContacto, ClaseContacto, ContactoLimpio, TipoIdentificacion } from "./contactos";
export { CODIGOS_MAESTROS, ErrorVentas } from "./errorVentas";
export { armarImpuesto, guardarImpuesto, IMPUESTO_GENERAL, impuestoInicial, listarImpuestos } from "./impuestos";
export type { CamposImpuesto, Impuesto } from "./impuestos";
export {
  armarProducto,
  borrarProducto,
  guardarProducto,
  leerPrecio,
  listarProductos,
  revisarProducto,
} from "./productos";
export type { CamposProducto, Producto, Recurrencia, TipoProducto } from "./productos";
export { crearProyecto, listarProyectos } from "./proyectos";
export type { Proyecto } from "./proyectos";
