// Invoices and expenses for the benchmarks' books, issued or recorded with their journal
// entries through the sales and purchases builders, as the screens do it, through
// whichever bridge the data layer has. The reports' and the ledger's benchmarks add them
// to the engine's synthetic books, so a month's VAT and the panorama have documents to
// read; the sections' benchmark writes a decade of them into the real program.
import { mesSiguiente, sumarDias } from "../../capaDatos/fechas";
import { consultar, ejecutarLote, type Sentencia } from "../../capaDatos/sql";
import { armarGasto } from "../../cuentasPorPagar/gastos";
import { armarEmisionFactura } from "../../documentosVenta/emision";
import { armarDocumento } from "../../documentosVenta/guardar";
import { armarTipoCambio } from "../../impuestosYCambio/tiposCambio";
import { guardarCliente } from "../../maestros";
import { azarDesde } from "../../motorContable/rendimiento/balanza";

const DOCUMENTOS_POR_LOTE = 100;
const CATEGORIAS = ["cat-alquiler", "cat-suministros", "cat-seguros", "cat-otros-gastos"];
const TASAS = [13, 13, 13, 4, 0];

export interface Periodo {
  // The first day (the first of a month) and how many days the documents spread over.
  desde: string;
  dias: number;
}

// 2024 and 2025, the days the engine's synthetic entries fall on.
export const DOS_ANIOS: Periodo = { desde: "2024-01-01", dias: 731 };

// `facturas` invoices and `gastos` expenses (as many as invoices unless told) over the
// period, one in ten in dollars (with a dollar rate at the start of every month of it),
// to 20 clients, none collected or paid. The same seed gives the same books. Returns the
// journal lines they added.
export async function armarDocumentos(
  facturas: number,
  gastos = facturas,
  periodo: Periodo = DOS_ANIOS,
  avance: (hechos: number) => void = () => {},
): Promise<number> {
  const azar = azarDesde(20250601);
  const entre = (min: number, max: number) => min + Math.floor(azar() * (max - min + 1));
  const fechaAlAzar = () => sumarDias(periodo.desde, entre(0, periodo.dias - 1));

  const [{ antes } = { antes: 0 }] = await consultar<{ antes: number }>(
    "SELECT count(*) AS antes FROM zelto_asiento_lineas",
  );
  const tasas: Sentencia[] = [];
  const ultimo = sumarDias(periodo.desde, periodo.dias - 1);
  for (let fecha = periodo.desde; fecha <= ultimo; fecha = mesSiguiente(fecha)) {
    tasas.push(...armarTipoCambio({ de: "USD", a: "CRC", tasa: 500 + entre(0, 4000) / 100, fecha }).sentencias);
  }
  await ejecutarLote(tasas);
  const clientes: string[] = [];
  for (let i = 1; i <= 20; i++) clientes.push(await guardarCliente({ nombre: `Cliente ${i}` }));

  const categorias = new Set(
    (await consultar<{ id: string }>("SELECT id FROM zelto_categorias WHERE tipo = 'egreso'")).map((c) => c.id),
  );
  const deGasto = CATEGORIAS.filter((c) => categorias.has(c));
  if (deGasto.length === 0) throw new Error("no hay categorías de gasto sembradas");

  for (let hechos = 0; hechos < Math.max(facturas, gastos); hechos += DOCUMENTOS_POR_LOTE) {
    const nf = Math.max(0, Math.min(DOCUMENTOS_POR_LOTE, facturas - hechos));
    const ng = Math.max(0, Math.min(DOCUMENTOS_POR_LOTE, gastos - hechos));
    const borradores: Sentencia[] = [];
    const ids: string[] = [];
    for (let i = 0; i < nf; i++) {
      const tasa = TASAS[entre(0, TASAS.length - 1)]!;
      const { id, sentencias } = await armarDocumento({
        tipo: "factura",
        cliente_id: clientes[entre(0, clientes.length - 1)]!,
        fecha: fechaAlAzar(),
        moneda: azar() < 0.1 ? "USD" : "CRC",
        lineas: [
          {
            descripcion: "Servicio",
            cantidad: entre(1, 5),
            precio_c: entre(1_000, 2_000_000),
            tasa,
            impuesto_id: tasa === 0 ? "imp-0" : `imp-${tasa}`,
            descuento_pct: 0,
          },
        ],
      });
      ids.push(id);
      borradores.push(...sentencias);
    }
    await ejecutarLote(borradores);
    const emisiones: Sentencia[] = [];
    for (const id of ids) emisiones.push(...(await armarEmisionFactura(id)).sentencias);
    const compras: Sentencia[] = [];
    for (let i = 0; i < ng; i++) {
      const { sentencias } = await armarGasto({
        descripcion: "Compra",
        categoria_id: deGasto[entre(0, deGasto.length - 1)]!,
        fecha: fechaAlAzar(),
        moneda: azar() < 0.1 ? "USD" : "CRC",
        subtotal_c: entre(1_000, 1_000_000),
        tasa: TASAS[entre(0, TASAS.length - 1)]!,
        iva_acreditable: azar() < 0.8,
      });
      compras.push(...sentencias);
    }
    await ejecutarLote([...emisiones, ...compras]);
    avance(hechos + Math.max(nf, ng));
  }
  const [{ despues } = { despues: 0 }] = await consultar<{ despues: number }>(
    "SELECT count(*) AS despues FROM zelto_asiento_lineas",
  );
  return despues - antes;
}
