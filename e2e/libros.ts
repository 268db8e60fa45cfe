// Grows the open books of a running program to LINEAS journal lines (20,000 unless
// told), with the trial-balance benchmark's seeded entries and reversals, over the
// program's own bridge. The memory benchmark (scripts/memoria.sh) prepares its books so.
//   ZELTO_WEBDRIVER=… ZELTO_SESION=… LINEAS=20000 vite-node e2e/libros.ts
import { armarCatalogo, Libros } from "../web/motorContable/rendimiento/balanza";
import { usarPuenteDelPrograma } from "./puenteRemoto";

const lineas = Number(process.env.LINEAS ?? 20_000);
if (!Number.isInteger(lineas) || lineas < 2) throw new Error(`LINEAS no válido: ${process.env.LINEAS}`);

usarPuenteDelPrograma();
const libros = new Libros(await armarCatalogo());
await libros.crecerHasta(lineas);
console.log(`${libros.lineas} líneas en ${libros.asientos} asientos (${libros.reversiones} reversiones)`);
