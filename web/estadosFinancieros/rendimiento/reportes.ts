// Benchmark of the reports, run with the ledger engine's (motorContable/rendimiento/
// balanza.ts) on its synthetic books grown to one size (100,000 journal lines unless
// LINEAS says): invoices and expenses are added through the sales and purchases builders
// (so the VAT of a month has documents to read), and the income statement, the balance
// sheet, the trial balance, the cash flow, one VAT month, the cash forecast and the whole
// panorama's load are timed through the real gateway beside hledger's incomestatement,
// balancesheet, balance and cashflow and ledger's balance of the same accounts; it prints
// the times and their ratios.
//
//   cd web && npm run rendimiento:reportes      (LINEAS=… for another size of the books)
// hledger and ledger come from Debian: scripts/preparar.sh --rendimiento installs them.
import { ajustesIniciales } from "../../capaDatos/ajustes";
import { sumarDias } from "../../capaDatos/fechas";
import { consultar, ejecutarLote, type Sentencia } from "../../capaDatos/sql";
import { armarGasto } from "../../cuentasPorPagar/gastos";
import { armarEmisionFactura } from "../../documentosVenta/emision";
import { armarDocumento } from "../../documentosVenta/guardar";
import { balanceGeneral } from "../../estadosFinancieros/balance";
import { balanceComprobacion } from "../../estadosFinancieros/comprobacion";
import { flujoCaja } from "../../estadosFinancieros/flujo";
import { estadoResultados } from "../../estadosFinancieros/resultados";
import { liquidacionIva } from "../../impuestosYCambio/iva";
import { armarTipoCambio } from "../../impuestosYCambio/tiposCambio";
import { guardarCliente } from "../../maestros";
import { azarDesde, correrRendimiento, type Herramientas } from "../../motorContable/rendimiento/balanza";
import { cuentaDeRol } from "../../motorContable/roles";
import { cargarPanorama } from "../../tablero/panorama";
import { preverCaja, VENTANA_DIAS } from "../../tablero/prevision";

// The year the statements cover and the month whose VAT is settled (with the twelve
// months before it walked for the carried credit).
const DESDE = "2025-01-01";
const HASTA = "2025-12-31";
const MES_IVA = "2025-06-01";
// The day the forecast and the panorama take for today: the books' last.
const HOY = HASTA;
const DOCUMENTOS_POR_LOTE = 100;

const azar = azarDesde(20250601);
const entre = (min: number, max: number) => min + Math.floor(azar() * (max - min + 1));
const fechaAlAzar = () => new Date(Date.UTC(2024, 0, 1) + entre(0, 730) * 86_400_000).toISOString().slice(0, 10);

const CATEGORIAS = ["cat-alquiler", "cat-suministros", "cat-seguros", "cat-otros-gastos"];
const TASAS = [13, 13, 13, 4, 0];

// `cantidad` invoices and as many expenses over 2024 and 2025, one in ten in dollars
// (with a dollar rate at the start of every month), each issued or recorded with its
// journal entry as the screens do it. Returns the journal lines they added.
export async function armarDocumentos(cantidad: number): Promise<number> {
  const [{ antes } = { antes: 0 }] = await consultar<{ antes: number }>(
    "SELECT count(*) AS antes FROM zelto_asiento_lineas",
  );
  const tasas: Sentencia[] = [];
  for (let m = 0; m < 24; m++) {
    const fecha = `${2024 + Math.floor(m / 12)}-${String((m % 12) + 1).padStart(2, "0")}-01`;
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

  for (let hechos = 0; hechos < cantidad; hechos += DOCUMENTOS_POR_LOTE) {
    const n = Math.min(DOCUMENTOS_POR_LOTE, cantidad - hechos);
    const borradores: Sentencia[] = [];
    const ids: string[] = [];
    for (let i = 0; i < n; i++) {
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
    const gastos: Sentencia[] = [];
    for (let i = 0; i < n; i++) {
      const { sentencias } = await armarGasto({
        descripcion: "Compra",
        categoria_id: deGasto[entre(0, deGasto.length - 1)]!,
        fecha: fechaAlAzar(),
        moneda: azar() < 0.1 ? "USD" : "CRC",
        subtotal_c: entre(1_000, 1_000_000),
        tasa: TASAS[entre(0, TASAS.length - 1)]!,
        iva_acreditable: azar() < 0.8,
      });
      gastos.push(...sentencias);
    }
    await ejecutarLote([...emisiones, ...gastos]);
  }
  const [{ despues } = { despues: 0 }] = await consultar<{ despues: number }>(
    "SELECT count(*) AS despues FROM zelto_asiento_lineas",
  );
  return despues - antes;
}

interface CuentaDelDiario {
  codigo: string;
  tipo: string;
  subtipo: string | null;
}

function cuentasDelDiario(): Promise<CuentaDelDiario[]> {
  return consultar<CuentaDelDiario>("SELECT codigo, tipo, subtipo FROM zelto_cuentas_contables ORDER BY codigo");
}

const esDeCaja = (c: CuentaDelDiario) => c.subtipo === "cash" || c.subtipo === "bank";

// ledger has no account types: each report is the balance of an alternation of codes.
const patron = (codigos: readonly string[]) => `^(${codigos.map((c) => c.replaceAll(".", "\\.")).join("|")})$`;

export async function medirReportes(h: Herramientas): Promise<void> {
  const { diario, moneda, medir, correr } = h;
  const cuentas = await cuentasDelDiario();
  const de = (...tipos: string[]) => patron(cuentas.filter((c) => tipos.includes(c.tipo)).map((c) => c.codigo));
  const caja = patron(cuentas.filter(esDeCaja).map((c) => c.codigo));
  const codigoDe = async (rol: "iva_debito" | "iva_credito") => {
    const id = await cuentaDeRol(rol);
    return (await consultar<{ codigo: string }>("SELECT codigo FROM zelto_cuentas_contables WHERE id = ?1", [id]))[0]!
      .codigo;
  };
  const cuentasIva = patron([await codigoDe("iva_debito"), await codigoDe("iva_credito")]);
  const finMesIva = "2025-07-01";
  const manana = sumarDias(HOY, 1);
  const inicioVentana = sumarDias(HOY, -VENTANA_DIAS);
  const seisMeses = "2025-07-01";
  const panorama = { ...ajustesIniciales(), perfil: "empresa" as const, moneda };

  // The figures are checked once against what the books must say, then timed.
  const flujo = await flujoCaja(moneda, DESDE, HASTA);
  const cajaEnHledger = cuentas.filter(esDeCaja).reduce((s, c) => s + (h.netos.get(c.codigo) ?? 0), 0);
  if (flujo.cierre_c !== cajaEnHledger)
    throw new Error(`el flujo de efectivo cierra en ${flujo.cierre_c}, las cuentas de caja suman ${cajaEnHledger}`);
  const balance = await balanceGeneral(moneda, HASTA);
  if (balance.diferencia_c !== 0) throw new Error(`el balance general no cuadra por ${balance.diferencia_c}`);
  const comprobacion = await balanceComprobacion(moneda, "2024-01-01", HASTA);
  if (!comprobacion.cuadra) throw new Error("el balance de comprobación no cuadra");
  const liquidacion = await liquidacionIva(MES_IVA, { diaVenceIva: 15 });

  const hl =
    (...args: string[]) =>
    () =>
      correr("hledger", ["-f", diario, ...args]);
  const lg =
    (...args: string[]) =>
    () =>
      correr("ledger", ["-f", diario, "balance", ...args]);
  const filas: { que: string; zelto: number; hledger: number; ledger: number; como: string }[] = [
    {
      que: "Estado de resultados 2025",
      zelto: await medir(() => estadoResultados(moneda, DESDE, HASTA)),
      hledger: await medir(hl("incomestatement", "-p", "2025")),
      ledger: await medir(lg("-p", "2025", de("ingreso", "gasto"))),
      como: "incomestatement -p 2025 · balance -p 2025 de ingresos y gastos",
    },
    {
      que: "Balance general al 31-12-2025",
      zelto: await medir(() => balanceGeneral(moneda, HASTA)),
      hledger: await medir(hl("balancesheet", "-e", "2026-01-01")),
      ledger: await medir(lg("-e", "2026-01-01", de("activo", "pasivo", "patrimonio"))),
      como: "balancesheet -e 2026-01-01 · balance -e 2026-01-01 de activos, pasivos y patrimonio",
    },
    {
      que: "Balance de comprobación 2024-2025",
      zelto: await medir(() => balanceComprobacion(moneda, "2024-01-01", HASTA)),
      hledger: await medir(hl("balance", "-e", "2026-01-01")),
      ledger: await medir(lg("-e", "2026-01-01")),
      como: "balance -e 2026-01-01 · balance -e 2026-01-01",
    },
    {
      que: "Flujo de efectivo 2025",
      zelto: await medir(() => flujoCaja(moneda, DESDE, HASTA)),
      hledger: await medir(hl("cashflow", "-p", "2025")),
      ledger: await medir(lg("-p", "2025", caja)),
      como: "cashflow -p 2025 · balance -p 2025 de las cuentas de banco y caja",
    },
    {
      que: `IVA de junio 2025 (${liquidacion.documentos} documentos y gastos)`,
      zelto: await medir(() => liquidacionIva(MES_IVA, { diaVenceIva: 15 })),
      hledger: await medir(hl("balance", "-b", MES_IVA, "-e", finMesIva, cuentasIva)),
      ledger: await medir(lg("-b", MES_IVA, "-e", finMesIva, cuentasIva)),
      como: "balance de las cuentas de IVA en el mes (hledger y ledger no liquidan IVA)",
    },
    {
      que: `Previsión de caja (${VENTANA_DIAS} días atrás, 90 adelante)`,
      zelto: await medir(() => preverCaja(moneda, 90, HOY)),
      hledger: await medir(hl("balance", "-D", "-b", inicioVentana, "-e", manana, caja)),
      ledger: await medir(lg("-b", inicioVentana, "-e", manana, caja)),
      como: "balance -D de las cuentas de caja en la ventana · balance de las cuentas de caja en la ventana",
    },
    {
      que: "Panorama entero (cifras, alertas, seis meses)",
      zelto: await medir(() => cargarPanorama(panorama, HOY)),
      hledger: await medir(hl("incomestatement", "-M", "-b", seisMeses, "-e", manana)),
      ledger: await medir(lg("-b", seisMeses, "-e", manana, de("ingreso", "gasto"))),
      como: "incomestatement -M de los seis meses · balance de ingresos y gastos de los seis meses",
    },
  ];

  const ms = (x: number) => `${x.toFixed(1).padStart(9)} ms`;
  const veces = (x: number) => `${x.toFixed(1).padStart(7)}×`;
  console.log(
    `Reportes, mediana de ${h.corridas} corridas tras una de calentamiento ` +
      `(Velmar Zelto por la pasarela; ${h.version("hledger")} y ${h.version("ledger")} leen el diario en cada corrida):`,
  );
  console.log(
    `  ${"reporte".padEnd(50)} ${"Velmar Zelto".padStart(12)} ${"hledger".padStart(12)} ${"ledger".padStart(12)} ` +
      `${"hledger/VZ".padStart(10)} ${"ledger/VZ".padStart(10)}`,
  );
  for (const f of filas) {
    console.log(
      `  ${f.que.padEnd(50)} ${ms(f.zelto)} ${ms(f.hledger)} ${ms(f.ledger)} ${veces(f.hledger / f.zelto).padStart(10)} ` +
        `${veces(f.ledger / f.zelto).padStart(10)}`,
    );
  }
  console.log("  Lo que corre cada herramienta (hledger · ledger):");
  for (const f of filas) console.log(`    ${f.que}: ${f.como}`);
  console.log("  Meta: cada reporte al menos 10× más rápido que ledger y 50× más rápido que hledger.");
}

// One invoice and one expense for every 50 journal lines of the engine's books.
const LINEAS = Number(process.env.LINEAS ?? 100_000);
correrRendimiento({
  tamanos: String(LINEAS),
  escribir: () => armarDocumentos(Math.round(LINEAS / 50)),
  medir: medirReportes,
});
