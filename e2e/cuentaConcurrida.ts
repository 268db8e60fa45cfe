// Writes into the running program's books one busy bank account of LINEAS journal lines
// (25,000 unless told), over the program's own bridge, and prints what its ledger must
// end with as one JSON line. The ledger's journey (e2e/mayor.test.mjs) uses it.
//   ZELTO_WEBDRIVER=… ZELTO_SESION=… LINEAS=25000 vite-node e2e/cuentaConcurrida.ts
import { armarCuentaConcurrida } from "../web/contabilidad/rendimiento/cuentaConcurrida";
import { usarPuenteDelPrograma } from "./puenteRemoto";

const lineas = Number(process.env.LINEAS ?? 25_000);
if (!Number.isInteger(lineas) || lineas < 1) throw new Error(`LINEAS no válido: ${process.env.LINEAS}`);

usarPuenteDelPrograma();
console.log(JSON.stringify(await armarCuentaConcurrida(lineas)));
