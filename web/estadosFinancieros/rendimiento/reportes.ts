// Benchmark of the reports, run with the ledger engine's (motorContable/rendimiento/
// balanza.ts) on its synthetic books grown to one size (100,000 journal lines unless
// LINEAS says), once with their dates at random and once in order (FECHAS=azar or
// FECHAS=orden for one of them): invoices and expenses are added through the sales and
// purchases builders (so the VAT of a month has documents to read), and the income
// statement, the balance sheet, the trial balance, the cash flow, one VAT month, the cash
// forecast and the whole panorama's load are timed through the real gateway beside
// hledger's and ledger's balance of the same accounts over the same days; and the
// journal's export, of one month and whole, as its text through the test host and as its
// file saved through the native dialog, beside both peers' print of the same days. Each
// peer's figure is checked against the program's before anything is timed (the run fails
// when one differs); it prints the figures, the times and their ratios.
//
//   cd web && npm run rendimiento:reportes      (LINEAS=… for another size of the books,
//                                                SOLO=diario for the journal's rows alone)
// hledger and ledger come from Debian: scripts/preparar.sh --rendimiento installs them.
import { readFileSync } from "node:fs";
import { join } from "node:path";

import { ajustesIniciales } from "../../capaDatos/ajustes";
import { sumarDias } from "../../capaDatos/fechas";
import { invocar } from "../../capaDatos/puente";
import { consultar } from "../../capaDatos/sql";
import { balanceGeneral } from "../../estadosFinancieros/balance";
import { balanceComprobacion } from "../../estadosFinancieros/comprobacion";
import { flujoCaja } from "../../estadosFinancieros/flujo";
import { exportarLibroDiario } from "../../estadosFinancieros/exportar";
import { libroDiarioCsv } from "../../estadosFinancieros/libroDiario";
import { estadoResultados } from "../../estadosFinancieros/resultados";
import { liquidacionIva } from "../../impuestosYCambio/iva";
import { sumasPorCuenta } from "../../motorContable/lectura";
import { correrRendimiento, NOMBRE_DE_FECHAS, type Herramientas } from "../../motorContable/rendimiento/balanza";
import { cuentaDeRol } from "../../motorContable/roles";
import { cargarPanorama } from "../../tablero/panorama";
import { preverCaja, saldoDeCaja, VENTANA_DIAS } from "../../tablero/prevision";
import { armarDocumentos } from "./documentos";

// The year the statements cover and the month whose VAT is settled (with the twelve
// months before it walked for the carried credit).
const DESDE = "2025-01-01";
const HASTA = "2025-12-31";
const MES_IVA = "2025-06-01";
// The month whose journal is exported, a small part of the books' two years.
const MES_DIARIO = "2025-06-01";
const FIN_MES_DIARIO = "2025-06-30";
// The day the forecast and the panorama take for today: the books' last.
const HOY = HASTA;

interface CuentaDelDiario {
  codigo: string;
  tipo: string;
  subtipo: string | null;
}

function cuentasDelDiario(): Promise<CuentaDelDiario[]> {
  return consultar<CuentaDelDiario>("SELECT codigo, tipo, subtipo FROM zelto_cuentas_contables ORDER BY codigo");
}

const esDeCaja = (c: CuentaDelDiario) => c.subtipo === "cash" || c.subtipo === "bank";

// One question both peers are asked alike: the balance of these accounts (all of them
// when null) over these days, and the program's figure for it.
interface Pregunta {
  que: string;
  zelto: () => Promise<unknown>;
  desde: string | null;
  // The first day after the period (both peers' -e leaves it out).
  hasta: string;
  cuentas: readonly string[] | null;
  cuales: string;
  // The program's figure, in cents, and the same figure from an account's net balances
  // (debits less credits), the sum of them unless told.
  cifra: number;
  deNetos?: (netos: Map<string, number>) => number;
}

// One query term per account: ledger's query language takes "(", "|" and ")" as its own
// operators, so an alternation in one argument would match every account. Both peers OR
// the terms they are given.
const terminos = (codigos: readonly string[] | null) =>
  codigos === null ? [] : codigos.map((c) => `^${c.replaceAll(".", "\\.")}$`);

const periodo = (p: Pregunta) => [...(p.desde ? ["-b", p.desde] : []), "-e", p.hasta];

// "-1234.5" or "12" (with "CRC" after it or not) in cents.
function centimos(texto: string): number {
  const m = /^(-?)([0-9]+)(?:\.([0-9]{1,2}))?(?: CRC)?$/.exec(texto.trim());
  if (!m) throw new Error(`cifra que no se entiende: ${texto}`);
  return (m[1] ? -1 : 1) * (Number(m[2]) * 100 + Number((m[3] ?? "").padEnd(2, "0")));
}

const FORMATO_LEDGER = "%(account)\t%(quantity(scrub(display_total)))\n";

function argumentos(p: Pregunta, diario: string): { hledger: string[]; ledger: string[] } {
  return {
    hledger: ["-f", diario, "balance", "--flat", "-N", "-O", "csv", ...periodo(p), ...terminos(p.cuentas)],
    ledger: [
      "-f",
      diario,
      "balance",
      "--flat",
      "--no-total",
      "--format",
      FORMATO_LEDGER,
      ...periodo(p),
      ...terminos(p.cuentas),
    ],
  };
}

function netosDeHledger(salida: string): Map<string, number> {
  const netos = new Map<string, number>();
  for (const renglon of salida.split("\n").slice(1)) {
    const m = /^"([^"]+)","([^"]*)"$/.exec(renglon.trim());
    if (m) netos.set(m[1]!, (netos.get(m[1]!) ?? 0) + centimos(m[2]!));
  }
  return netos;
}

function netosDeLedger(salida: string): Map<string, number> {
  const netos = new Map<string, number>();
  for (const renglon of salida.split("\n")) {
    const [cuenta, monto] = renglon.split("\t");
    if (cuenta && monto !== undefined) netos.set(cuenta, (netos.get(cuenta) ?? 0) + centimos(monto));
  }
  return netos;
}

// The journal of some days, which both peers print as transactions.
interface Impresion {
  que: string;
  // The first day (null from the start) and the first day after the period, as the peers
  // take them; and the last day, as the export takes it.
  desde: string | null;
  hasta: string;
  fin: string;
}

function argumentosDeImpresion(i: Impresion, diario: string): { hledger: string[]; ledger: string[] } {
  const periodo = [...(i.desde ? ["-b", i.desde] : []), "-e", i.hasta];
  return { hledger: ["-f", diario, "print", ...periodo], ledger: ["-f", diario, "print", ...periodo] };
}

// The postings of a printed journal: its indented lines.
const lineasDeLaImpresion = (salida: string) => salida.split("\n").filter((r) => /^\s+\S/.test(r)).length;

const suma = (netos: Map<string, number>) => [...netos.values()].reduce((s, n) => s + n, 0);

// With SOLO=diario only the journal's rows are checked and timed: at a million lines each
// peer takes half a minute for every report.
const SOLO_DIARIO = process.env.SOLO === "diario";
if (process.env.SOLO !== undefined && !SOLO_DIARIO) throw new Error(`SOLO no válido: ${process.env.SOLO}`);

export async function medirReportes(h: Herramientas): Promise<void> {
  const { diario, moneda, medir, correr } = h;
  const cuentas = await cuentasDelDiario();
  const de = (...tipos: string[]) => cuentas.filter((c) => tipos.includes(c.tipo)).map((c) => c.codigo);
  const caja = cuentas.filter(esDeCaja).map((c) => c.codigo);
  const codigoDe = async (rol: "iva_debito" | "iva_credito") => {
    const id = await cuentaDeRol(rol);
    return (await consultar<{ codigo: string }>("SELECT codigo FROM zelto_cuentas_contables WHERE id = ?1", [id]))[0]!
      .codigo;
  };
  const cuentasIva = [await codigoDe("iva_debito"), await codigoDe("iva_credito")];
  const finMesIva = "2025-06-30";
  const manana = sumarDias(HOY, 1);
  const inicioVentana = sumarDias(HOY, -VENTANA_DIAS);
  const seisMeses = "2025-07-01";
  const panorama = { ...ajustesIniciales(), perfil: "empresa" as const, moneda };

  // The program's own figures, from its reports and its readings.
  const balance = await balanceGeneral(moneda, HASTA);
  if (balance.diferencia_c !== 0) throw new Error(`el balance general no cuadra por ${balance.diferencia_c}`);
  const comprobacion = await balanceComprobacion(moneda, "2024-01-01", HASTA);
  if (!comprobacion.cuadra) throw new Error("el balance de comprobación no cuadra");
  const resultados = await estadoResultados(moneda, DESDE, HASTA);
  const flujo = await flujoCaja(moneda, DESDE, HASTA);
  const liquidacion = await liquidacionIva(MES_IVA, { diaVenceIva: 15 });
  const iva = (await sumasPorCuenta(moneda, MES_IVA, finMesIva)).filter((c) => cuentasIva.includes(c.codigo));
  const cajaVentana = (await saldoDeCaja(moneda, HOY)) - (await saldoDeCaja(moneda, sumarDias(inicioVentana, -1)));
  const { serie } = await cargarPanorama(panorama, HOY);
  const deudoras = (netos: Map<string, number>) => [...netos.values()].filter((n) => n > 0).reduce((s, n) => s + n, 0);

  const todas: Pregunta[] = [
    {
      que: "Estado de resultados 2025",
      zelto: () => estadoResultados(moneda, DESDE, HASTA),
      desde: DESDE,
      hasta: "2026-01-01",
      cuentas: de("ingreso", "gasto"),
      cuales: "ingresos y gastos de 2025: gastos menos ingresos",
      cifra: -resultados.resultado_c,
    },
    {
      que: "Balance general al 31-12-2025",
      zelto: () => balanceGeneral(moneda, HASTA),
      desde: null,
      hasta: "2026-01-01",
      cuentas: de("activo", "pasivo", "patrimonio"),
      cuales: "activos, pasivos y patrimonio al cierre: el resultado sin cerrar",
      cifra: balance.totalActivos_c - balance.totalPasivos_c - balance.totalPatrimonio_c,
    },
    {
      que: "Balance de comprobación 2024-2025",
      zelto: () => balanceComprobacion(moneda, "2024-01-01", HASTA),
      desde: "2024-01-01",
      hasta: "2026-01-01",
      cuentas: null,
      cuales: "todas las cuentas de 2024 y 2025: la suma de los saldos deudores",
      cifra: comprobacion.filas.filter((f) => f.saldo_c > 0).reduce((s, f) => s + f.saldo_c, 0),
      deNetos: deudoras,
    },
    {
      que: "Flujo de efectivo 2025",
      zelto: () => flujoCaja(moneda, DESDE, HASTA),
      desde: DESDE,
      hasta: "2026-01-01",
      cuentas: caja,
      cuales: "cuentas de banco y caja en 2025: el cierre menos la apertura",
      cifra: flujo.cierre_c - flujo.apertura_c,
    },
    {
      que: `IVA de junio 2025 (${liquidacion.documentos} documentos y gastos)`,
      zelto: () => liquidacionIva(MES_IVA, { diaVenceIva: 15 }),
      desde: MES_IVA,
      hasta: "2025-07-01",
      cuentas: cuentasIva,
      cuales: "cuentas de IVA en el mes (hledger y ledger no liquidan IVA): su saldo en los libros",
      cifra: iva.reduce((s, c) => s + c.debe_c - c.haber_c, 0),
    },
    {
      que: `Previsión de caja (${VENTANA_DIAS} días atrás, 90 adelante)`,
      zelto: () => preverCaja(moneda, 90, HOY),
      desde: inicioVentana,
      hasta: manana,
      cuentas: caja,
      cuales: "cuentas de banco y caja en la ventana: lo que cambiaron",
      cifra: cajaVentana,
    },
    {
      que: "Panorama entero (cifras, alertas, seis meses)",
      zelto: () => cargarPanorama(panorama, HOY),
      desde: seisMeses,
      hasta: manana,
      cuentas: de("ingreso", "gasto"),
      cuales: "ingresos y gastos de los seis meses: gastos menos ingresos",
      cifra: serie.reduce((s, m) => s + m.gastos - m.ingresos, 0),
    },
  ];
  const preguntas = SOLO_DIARIO ? [] : todas;

  // The journal of a month and the whole journal, beside both peers' print of the same
  // days: each must hold as many postings as the export has lines.
  const impresiones: Impresion[] = [
    {
      que: `Libro diario de ${MES_DIARIO.slice(0, 7)}`,
      desde: MES_DIARIO,
      hasta: sumarDias(FIN_MES_DIARIO, 1),
      fin: FIN_MES_DIARIO,
    },
    { que: "Libro diario entero", desde: null, hasta: "9999-12-31", fin: "9999-12-31" },
  ];
  const texto = (i: Impresion) => libroDiarioCsv(moneda, i.desde ?? "0000-01-01", i.fin);
  // The file the person would save, written natively once the dialog answers.
  const archivo = join(h.archivos, "libro-diario.csv");
  const guardar = async (i: Impresion) => {
    await h.dialogo(archivo);
    if (!(await exportarLibroDiario({ moneda, desde: i.desde ?? "0000-01-01", hasta: i.fin })))
      throw new Error("el libro diario no se guardó");
  };
  const lineasDelDiario = async (i: Impresion) => {
    const t = await texto(i);
    await guardar(i);
    // The file is the text behind the byte-order mark of a CSV file.
    if (readFileSync(archivo, "utf8") !== `\uFEFF${t}`) throw new Error(`${i.que}: el archivo no es el texto`);
    return t.split("\n").length - 1;
  };

  // Every peer's figure against the program's, before anything is timed.
  const distintas: string[] = [];
  const cifras: { hledger: number; ledger: number }[] = [];
  for (const p of preguntas) {
    const args = argumentos(p, diario);
    const deNetos = p.deNetos ?? suma;
    const cifra = {
      hledger: deNetos(netosDeHledger(correr("hledger", args.hledger))),
      ledger: deNetos(netosDeLedger(correr("ledger", args.ledger))),
    };
    cifras.push(cifra);
    for (const peer of ["hledger", "ledger"] as const) {
      if (cifra[peer] !== p.cifra) distintas.push(`${p.que}: Velmar Zelto ${p.cifra}, ${peer} ${cifra[peer]}`);
    }
  }
  const lineasImpresas: { zelto: number; hledger: number; ledger: number }[] = [];
  for (const i of impresiones) {
    const args = argumentosDeImpresion(i, diario);
    const cuenta = {
      zelto: await lineasDelDiario(i),
      hledger: lineasDeLaImpresion(correr("hledger", args.hledger)),
      ledger: lineasDeLaImpresion(correr("ledger", args.ledger)),
    };
    lineasImpresas.push(cuenta);
    for (const peer of ["hledger", "ledger"] as const) {
      if (cuenta[peer] !== cuenta.zelto)
        distintas.push(`${i.que}: Velmar Zelto ${cuenta.zelto} líneas, ${peer} ${cuenta[peer]}`);
    }
  }
  if (distintas.length > 0) throw new Error(`las cifras no coinciden:\n  ${distintas.join("\n  ")}`);

  const filas: { que: string; zelto: number; hledger: number; ledger: number }[] = [];
  for (const p of preguntas) {
    const args = argumentos(p, diario);
    filas.push({
      que: p.que,
      zelto: await medir(p.zelto),
      hledger: await medir(() => correr("hledger", args.hledger)),
      ledger: await medir(() => correr("ledger", args.ledger)),
    });
  }

  // And what writing the journal's text costs the native side alone (the test host's own
  // command answers its length only), beside carrying it through the host.
  const escrituras: number[] = [];
  for (const i of impresiones) {
    const args = argumentosDeImpresion(i, diario);
    const hledger = await medir(() => correr("hledger", args.hledger));
    const ledger = await medir(() => correr("ledger", args.ledger));
    const periodo = { moneda, desde: i.desde ?? "0000-01-01", hasta: i.fin };
    escrituras.push(await medir(() => invocar("zelto_prueba_libro_diario", periodo)));
    filas.push({ que: `${i.que} (texto)`, zelto: await medir(() => texto(i)), hledger, ledger });
    filas.push({ que: `${i.que} (archivo)`, zelto: await medir(() => guardar(i)), hledger, ledger });
  }

  const ms = (x: number) => `${x.toFixed(1).padStart(9)} ms`;
  const veces = (x: number) => `${x.toFixed(1).padStart(7)}×`;
  console.log(
    `Reportes con ${NOMBRE_DE_FECHAS[h.fechas]}, mediana de ${h.corridas} corridas tras una de calentamiento ` +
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
  const colones = (c: number) => (c / 100).toLocaleString("en-US", { minimumFractionDigits: 2 });
  console.log("  Lo que se pregunta a los tres (balance de hledger y de ledger, una cuenta por término) y su cifra:");
  preguntas.forEach((p, i) =>
    console.log(
      `    ${p.que}: ${p.cuales}; ${colones(p.cifra)} en los tres ` +
        `(hledger ${colones(cifras[i]!.hledger)}, ledger ${colones(cifras[i]!.ledger)})`,
    ),
  );
  impresiones.forEach((i, n) =>
    console.log(
      `    ${i.que}: el libro diario exportado y el print de hledger y de ledger de los mismos días; ` +
        `${lineasImpresas[n]!.zelto.toLocaleString("en-US")} líneas en los tres; su texto por la pasarela ` +
        "y su archivo guardado por el diálogo nativo (con la marca de orden de bytes, escrito y sincronizado en el disco)",
    ),
  );
  console.log("  Meta: cada reporte al menos 10× más rápido que ledger y 50× más rápido que hledger.");
  impresiones.forEach((i, n) => {
    const llevado = filas.find((f) => f.que === `${i.que} (texto)`)!.zelto;
    console.log(
      `  ${i.que}: su texto escrito solo ${escrituras[n]!.toFixed(1)} ms, llevado por la pasarela ` +
        `${llevado.toFixed(1)} ms (${(llevado / escrituras[n]!).toFixed(2)}×; meta: a lo sumo 1.5×)`,
    );
  });
}

// One invoice and one expense for every 50 journal lines of the engine's books.
const LINEAS = Number(process.env.LINEAS ?? 100_000);
correrRendimiento({
  tamanos: String(LINEAS),
  fechas: "azar,orden",
  escribir: () => armarDocumentos(Math.round(LINEAS / 50)),
  medir: medirReportes,
});
