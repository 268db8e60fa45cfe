// Records written by the interface's own builders over the running program's bridge:
// each native call runs in the program's page through WebDriver, so the SQL the sales
// and purchases logic makes goes through the real dispatcher, policy and triggers. The
// journeys use it for what no screen of this build records yet (invoices, expenses).
//   ZELTO_WEBDRIVER=… ZELTO_SESION=… ZELTO_FECHA=2026-11-10 vite-node e2e/registros.ts
// ZELTO_LOTE=pantallas writes instead the books of the screens' journey: a client with a
// seventy-letter name, a dozen issued invoices of ₡123 456 794,00, two of them collected,
// three lines of a bank statement and two budgets, one of them overspent.
// ZELTO_LOTE=menus writes the books of the row menus' journey: twelve clients with
// eighty-letter names and e-mails, eight issued invoices, six collections, six
// expenses, ten budgets and a journal of 300 entries, two manual ones of the day on top.
import { guardarLineas } from "../web/conciliacionBancaria/lineas";
import { leerEstadoCuenta } from "../web/conciliacionBancaria/estadoDeCuenta";
import { registrarCobro } from "../web/cuentasPorCobrar/cobros";
import { registrarGasto } from "../web/cuentasPorPagar/gastos";
import { emitirFactura } from "../web/documentosVenta/emision";
import { guardarDocumento } from "../web/documentosVenta/guardar";
import { guardarCliente } from "../web/maestros/clientes";
import { usarPuenteDelPrograma } from "./puenteRemoto";
import { crearCuentaBanco } from "../web/tesoreria/cuentas";
import { registrarMovimiento } from "../web/tesoreria/movimientos";
import { finMes, inicioMes } from "../web/capaDatos/fechas";
import { guardarPresupuesto } from "../web/tablero/presupuestos";
import { armarCatalogo, Libros } from "../web/motorContable/rendimiento/balanza";
import { armarAsiento } from "../web/motorContable/asientos";
import { ejecutarLote } from "../web/capaDatos/sql";

const fecha = process.env.ZELTO_FECHA;
if (!fecha) throw new Error("falta ZELTO_FECHA");

usarPuenteDelPrograma();

async function librosDePantallas(dia: string) {
  const nombre = "Distribuidora Centroamericana de Materiales y Ferretería de Valle S.A.";
  if (Array.from(nombre).length !== 70) throw new Error("el nombre debe tener setenta letras");
  const cliente = await guardarCliente({ nombre });
  const banco = await crearCuentaBanco({
    nombre: "Banco Nacional de Costa Rica, cuenta corriente en colones",
    tipo: "banco",
    moneda: "CRC",
    saldo_inicial_c: 106_530_000,
    fecha_inicial: dia,
  });
  const facturas: string[] = [];
  for (let i = 0; i < 12; i++) {
    const id = await guardarDocumento({
      tipo: "factura",
      cliente_id: cliente,
      fecha: dia,
      moneda: "CRC",
      lineas: [
        {
          descripcion: "Suministro de materiales de construcción para la obra del plantel central",
          cantidad: 1,
          precio_c: 12_345_679_400,
          tasa: 0,
          impuesto_id: "imp-0",
          descuento_pct: 0,
        },
      ],
    });
    await emitirFactura(id);
    facturas.push(id);
  }
  for (const id of facturas.slice(0, 2)) {
    await registrarCobro({
      documento_id: id,
      fecha: dia,
      monto_c: 12_345_679_400,
      cuenta_banco_id: banco,
      metodo: "Transferencia",
      confirmado: true,
    });
  }
  // A statement of the bank account: the two collections' amounts, which find their
  // movements as candidates, and an outgo whose bank text is longer than its card.
  const delBanco = dia.split("-").reverse().join("/");
  const estado = [
    "Fecha;Detalle;Monto;Referencia",
    `${delBanco};TRANSFERENCIA SINPE RECIBIDA DISTRIBUIDORA CENTROAMERICANA DE MATERIALES;123.456.794,00;SINPE-000123456789`,
    `${delBanco};DEPOSITO POR TRANSFERENCIA INTERBANCARIA CUENTA CLIENTE 15100010012345678;123.456.794,00;TRF-000987654321`,
    `${delBanco};PAGO AUTOMATICO DE SERVICIOS PUBLICOS ELECTRICIDAD AGUA TELEFONIA E INTERNET DEL PLANTEL CENTRAL Y BODEGAS;-1.065.300,00;DOM-2026-55512`,
  ].join("\n");
  const leido = await leerEstadoCuenta(banco, estado);
  if (leido.lineas.length !== 3) throw new Error("el estado de cuenta debe dar tres líneas");
  await guardarLineas(banco, "estado.csv", leido.lineas);
  // This month's budgets: one for every expense under a long name, one for a category.
  const mes = { periodo: "mensual" as const, desde: inicioMes(dia), hasta: finMes(dia), moneda: "CRC" };
  await guardarPresupuesto({
    ...mes,
    nombre: "Gastos de operación del plantel central, las bodegas y la flotilla de reparto",
    monto_c: 12_345_679_400,
    categoria_id: null,
  });
  await guardarPresupuesto({ ...mes, nombre: "Servicios", monto_c: 106_530_000, categoria_id: "cat-servicios" });
  // Spent past the plan, so the list shows how far it went over beside its figures.
  await registrarMovimiento({
    cuenta_banco_id: banco,
    tipo: "egreso",
    monto_c: 117_618_990,
    fecha: dia,
    categoria_id: "cat-servicios",
    descripcion: "Electricidad y agua del plantel",
  });
}

async function librosDeMenus(dia: string) {
  // Six with invoices, and six more without anything: each round of the journey deletes one.
  const clientes: string[] = [];
  for (let i = 1; i <= 12; i++) {
    const base = `Constructora e Inmobiliaria del Pacífico Central número ${i}, Sociedad Anónima`;
    const nombre = base.padEnd(80, " y Asociados").slice(0, 80);
    if (Array.from(nombre).length !== 80) throw new Error("el nombre debe tener ochenta letras");
    clientes.push(
      await guardarCliente({
        nombre,
        correo: `facturacion.electronica.${i}@constructora-pacifico.cr`,
      }),
    );
  }
  const banco = await crearCuentaBanco({
    nombre: "Banco de Costa Rica, cuenta corriente",
    tipo: "banco",
    moneda: "CRC",
    saldo_inicial_c: 10_000_000,
    fecha_inicial: dia,
  });
  for (let i = 0; i < 8; i++) {
    const id = await guardarDocumento({
      tipo: "factura",
      cliente_id: clientes[i % 6]!,
      fecha: dia,
      moneda: "CRC",
      lineas: [
        {
          descripcion: `Avance ${i + 1} de la obra del edificio de oficinas`,
          cantidad: 1,
          precio_c: 1_000_000_00 + i * 1_000_00,
          tasa: 0,
          impuesto_id: "imp-0",
          descuento_pct: 0,
        },
      ],
    });
    await emitirFactura(id);
    // A part of six of them is collected: each keeps a balance to collect.
    if (i < 6)
      await registrarCobro({
        documento_id: id,
        fecha: dia,
        monto_c: 100_000_00 + i * 1_000_00,
        cuenta_banco_id: banco,
        metodo: "Transferencia",
        confirmado: true,
      });
  }
  for (let i = 1; i <= 6; i++)
    await registrarGasto({
      descripcion: `Mantenimiento preventivo ${i} del equipo de aire acondicionado de las oficinas centrales y bodegas`,
      categoria_id: "cat-servicios",
      fecha: dia,
      moneda: "CRC",
      subtotal_c: 50_000_00 + i * 1_000_00,
      tasa: 13,
    });
  const mes = {
    periodo: "mensual" as const,
    desde: inicioMes(dia),
    hasta: finMes(dia),
    moneda: "CRC",
  };
  for (let i = 1; i <= 10; i++)
    await guardarPresupuesto({
      ...mes,
      nombre: `Presupuesto ${String(i).padStart(2, "0")} de gastos de operación del plantel y la flotilla de reparto`,
      monto_c: 1_000_000_00 + i * 1_000_00,
      categoria_id: null,
    });
  // Entries of two to eight lines until the journal lists its most (300 entries), and
  // on top two manual ones of the day, which can be reversed from the journal.
  const cuentas = await armarCatalogo();
  const libros = new Libros(cuentas);
  await libros.crecerHasta(1_400);
  for (let i = 1; i <= 2; i++) {
    const monto = 250_000_00 + i * 1_000_00;
    const { sentencias } = armarAsiento({
      fecha: dia,
      descripcion: `Ajuste manual ${i} de la caja chica de las oficinas centrales`,
      origen: "manual",
      moneda: "CRC",
      lineas: [
        { cuenta_id: cuentas.bancos[0]!, debe_c: monto, haber_c: 0 },
        { cuenta_id: cuentas.ingresos[0]!, debe_c: 0, haber_c: monto },
      ],
    });
    await ejecutarLote(sentencias);
  }
}

if (process.env.ZELTO_LOTE === "menus") {
  await librosDeMenus(fecha);
  console.log("listo");
  process.exit(0);
}

if (process.env.ZELTO_LOTE === "pantallas") {
  await librosDePantallas(fecha);
  console.log("listo");
  process.exit(0);
}

// An invoice of 100,000.00 + 13 % VAT and an expense of 40,000.00 + 13 % VAT that gives
// credit, both on the given date.
const cliente = await guardarCliente({ nombre: "Café Ñandú" });
const factura = await guardarDocumento({
  tipo: "factura",
  cliente_id: cliente,
  fecha,
  moneda: "CRC",
  lineas: [
    {
      descripcion: "Consultoría",
      cantidad: 1,
      precio_c: 10_000_000,
      tasa: 13,
      impuesto_id: "imp-13",
      descuento_pct: 0,
    },
  ],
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
