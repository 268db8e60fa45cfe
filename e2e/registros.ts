// Records written by the interface's own builders over the running program's bridge:
// each native call runs in the program's page through WebDriver, so the SQL the sales
// and purchases logic makes goes through the real dispatcher, policy and triggers. The
// journeys use it for what no screen of this build records yet (invoices, expenses).
//   ZELTO_WEBDRIVER=… ZELTO_SESION=… ZELTO_FECHA=2026-11-10 vite-node e2e/registros.ts
import { registrarGasto } from "../web/cuentasPorPagar/gastos";
import { emitirFactura } from "../web/documentosVenta/emision";
import { guardarDocumento } from "../web/documentosVenta/guardar";
import { guardarCliente } from "../web/maestros/clientes";
import { usarPuenteDelPrograma } from "./puenteRemoto";

const fecha = process.env.ZELTO_FECHA;
if (!fecha) throw new Error("falta ZELTO_FECHA");

usarPuenteDelPrograma();

// An invoice of 100,000.00 + 13 % VAT and an expense of 40,000.00 + 13 % VAT that gives
// credit, both on the given date.
const cliente = await guardarCliente({ nombre: "Café Ñandú" });
const factura = await guardarDocumento({
  tipo: "factura",
  cliente_id: cliente,
  fecha,
  moneda: "CRC",
  lineas: [{ descripcion: "Consultoría", cantidad: 1, precio_c: 10_000_000, tasa: 13, impuesto_id: "imp-13", descuento_pct: 0 }],
});
await emitirFactura(factura);
await registrarGasto({
  descripcion: "Alquiler",
  categoria_id: "cat-alquiler",
  fecha,
  moneda: "CRC",
  subtotal_c: 4_000_000,
  tasa: 13,
});
console.log("listo");
