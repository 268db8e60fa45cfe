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
// ZELTO_LOTE=cifras writes the books of the figures' journey, as a busy firm keeps them:
// forty invoices from ₡1 144,13 to ₡123 456 794,00 and in dollars, half of them collected
// in part, expenses in both currencies from suppliers with long names, most of them still
// owed and some paid in part, bank movements of millions, a dollar account with its
// collections, budgets of millions, quotes, credit notes, a priced catalogue, a year of
// exchange rates and of tax records, and the journal those make.
// ZELTO_LOTE=conciliacion writes the books of the group reconciliation's journey: a bank
// account and two exempt invoices of one client, of ₡200 000,00 and ₡145 631,31, both
// collected in full that day into the account by one transfer, reference "TR-88".
import { guardarLineas } from "../web/conciliacionBancaria/lineas";
import { leerEstadoCuenta } from "../web/conciliacionBancaria/estadoDeCuenta";
import { registrarCobro } from "../web/cuentasPorCobrar/cobros";
import { registrarGasto } from "../web/cuentasPorPagar/gastos";
import { guardarProveedor } from "../web/cuentasPorPagar/proveedores";
import { emitirFactura, emitirNotaCredito } from "../web/documentosVenta/emision";
import { guardarDocumento } from "../web/documentosVenta/guardar";
import { guardarCliente } from "../web/maestros/clientes";
import { guardarProducto } from "../web/maestros/productos";
import { registrarPago } from "../web/cuentasPorPagar/pagos";
import { guardarRegistroFiscal } from "../web/impuestosYCambio/registrosFiscales";
import { guardarTipoCambio } from "../web/impuestosYCambio/tiposCambio";
import { usarPuenteDelPrograma } from "./puenteRemoto";
import { crearCuentaBanco } from "../web/tesoreria/cuentas";
import { registrarMovimiento } from "../web/tesoreria/movimientos";
import { finMes, inicioMes, sumarDias } from "../web/capaDatos/fechas";
import { guardarPresupuesto } from "../web/tablero/presupuestos";
import { armarCatalogo, Libros } from "../web/motorContable/rendimiento/balanza";
import { armarAsiento } from "../web/motorContable/asientos";
import { consultar, ejecutarLote } from "../web/capaDatos/sql";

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

async function librosDeCifras(dia: string) {
  const clientes = [
    "Inversiones y Desarrollos Turísticos del Guanacaste S.A.",
    "Café Ñandú",
    "Corporación de Servicios Hospitalarios de Occidente Limitada",
    "Ferretería El Progreso",
  ];
  const ids: string[] = [];
  for (const [i, nombre] of clientes.entries())
    ids.push(
      await guardarCliente({
        nombre,
        tipo_identificacion: "juridica",
        identificacion: `3-101-${String(123_456 + i * 111_111)}`,
        correo: `cuentas.por.pagar${i + 1}@empresa-cliente.cr`,
      }),
    );
  const banco = await crearCuentaBanco({
    nombre: "Banco Nacional de Costa Rica, cuenta corriente en colones",
    tipo: "banco",
    moneda: "CRC",
    saldo_inicial_c: 48_765_432_100,
    fecha_inicial: dia,
  });
  // Totals as such a firm bills them: small and large colones, and dollars.
  const precios: [string, number][] = [
    ["CRC", 2_300_000],
    ["CRC", 500_000],
    ["CRC", 10_000_000],
    ["USD", 18_407],
    ["CRC", 101_250],
    ["CRC", 12_345_679_400],
    ["CRC", 987_654_321],
    ["USD", 4_567_890],
    ["CRC", 1_093_457_522],
    ["USD", 123_456_78],
  ];
  for (let i = 0; i < 40; i++) {
    const [moneda, precio] = precios[i % precios.length]!;
    const id = await guardarDocumento({
      tipo: "factura",
      cliente_id: ids[i % ids.length]!,
      fecha: dia,
      moneda,
      ...(moneda === "USD" ? { tipo_cambio: 506.42 } : {}),
      lineas: [
        {
          descripcion: "Servicios profesionales de consultoría contable y tributaria",
          cantidad: 1,
          precio_c: precio,
          tasa: 13,
          impuesto_id: "imp-13",
          descuento_pct: 0,
        },
      ],
    });
    await emitirFactura(id);
    if (moneda === "CRC" && i % 2 === 0)
      await registrarCobro({
        documento_id: id,
        fecha: dia,
        monto_c: Math.round(precio / 3),
        cuenta_banco_id: banco,
        metodo: "Transferencia",
        confirmado: true,
      });
  }
  const proveedores: string[] = [];
  for (const nombre of [
    "Distribuidora de Combustibles y Lubricantes del Pacífico S.A.",
    "Compañía Nacional de Fuerza y Luz",
    "Importadora de Equipo Médico y Odontológico Centroamericano S.R.L.",
  ])
    proveedores.push(await guardarProveedor({ nombre, dias_credito: 30 }));
  const gastos: [string, number][] = [
    ["CRC", 4_500_000],
    ["CRC", 2_345_678_900],
    ["USD", 1_234_567],
    ["CRC", 87_654_321],
    ["USD", 20_800],
    ["CRC", 11_449_999_900],
  ];
  for (let i = 0; i < 18; i++) {
    const [moneda, subtotal] = gastos[i % gastos.length]!;
    await registrarGasto({
      descripcion: `Compra ${i + 1} de suministros para las oficinas centrales y las bodegas`,
      proveedor_id: proveedores[i % proveedores.length]!,
      // Several kinds of expense, so the reports have accounts to list.
      categoria_id: ["cat-servicios", "cat-suministros", "cat-alquiler", "cat-mantenimiento", "cat-publicidad", "cat-seguros"][
        Math.floor(i / 3) % 6
      ]!,
      fecha: dia,
      vence: dia,
      moneda,
      ...(moneda === "USD" ? { tipo_cambio: 506.42 } : {}),
      subtotal_c: subtotal,
      tasa: 13,
      numero: `FE-00100001010000${String(i + 1).padStart(5, "0")}`,
    });
  }
  for (let i = 0; i < 12; i++)
    await registrarMovimiento({
      cuenta_banco_id: banco,
      tipo: i % 3 === 0 ? "ingreso" : "egreso",
      monto_c: [450_000, 1_234_567_890, 98_765_432, 4_500_000_000][i % 4]!,
      fecha: dia,
      categoria_id: i % 3 === 0 ? "cat-ventas" : "cat-servicios",
      descripcion: `Pago por transferencia SINPE número ${i + 1} a proveedores del plantel central`,
    });
  const mes = { periodo: "mensual" as const, desde: inicioMes(dia), hasta: finMes(dia), moneda: "CRC" };
  await guardarPresupuesto({
    ...mes,
    nombre: "Gastos de operación del plantel central y las bodegas",
    monto_c: 98_765_432_100,
    categoria_id: null,
  });
  await guardarPresupuesto({ ...mes, nombre: "Servicios", monto_c: 1_065_300_000, categoria_id: "cat-servicios" });

  // The dollar account, where the dollar invoices are collected in part.
  const dolares = await crearCuentaBanco({
    nombre: "Banco de Costa Rica, cuenta corriente en dólares",
    tipo: "banco",
    moneda: "USD",
    saldo_inicial_c: 9_876_543_21,
    fecha_inicial: dia,
  });
  const enDolares = await consultar<{ id: string; total_c: number }>(
    "SELECT id, total_c FROM zelto_documentos WHERE tipo = 'factura' AND moneda = 'USD' ORDER BY numero",
  );
  for (const f of enDolares.slice(0, 10))
    await registrarCobro({
      documento_id: f.id,
      fecha: dia,
      monto_c: Math.round(f.total_c / 4),
      cuenta_banco_id: dolares,
      metodo: "Transferencia",
      confirmado: true,
    });
  // Quotes and credit notes of the same sizes as the invoices.
  for (let i = 0; i < 12; i++) {
    const [moneda, precio] = precios[i % precios.length]!;
    await guardarDocumento({
      tipo: "cotizacion",
      cliente_id: ids[i % ids.length]!,
      fecha: dia,
      vence: sumarDias(dia, 30),
      moneda,
      ...(moneda === "USD" ? { tipo_cambio: 506.42 } : {}),
      lineas: [
        {
          descripcion: "Propuesta de servicios profesionales de auditoría externa",
          cantidad: 1,
          precio_c: precio,
          tasa: 13,
          impuesto_id: "imp-13",
          descuento_pct: 0,
        },
      ],
    });
  }
  const enColones = await consultar<{ id: string; cliente_id: string; subtotal_c: number }>(
    "SELECT id, cliente_id, subtotal_c FROM zelto_documentos WHERE tipo = 'factura' AND moneda = 'CRC' ORDER BY numero",
  );
  for (const f of enColones.slice(0, 10)) {
    const nota = await guardarDocumento({
      tipo: "nota_credito",
      cliente_id: f.cliente_id,
      fecha: dia,
      moneda: "CRC",
      referencia_id: f.id,
      motivo: "Devolución parcial por servicios no prestados en el período",
      lineas: [
        {
          descripcion: "Descuento por servicios no prestados",
          cantidad: 1,
          precio_c: Math.max(100, Math.round(f.subtotal_c / 10)),
          tasa: 13,
          impuesto_id: "imp-13",
          descuento_pct: 0,
        },
      ],
    });
    await emitirNotaCredito(nota);
  }
  // Expenses paid in part from the colón account.
  const pendientes = await consultar<{ id: string; total_c: number }>(
    "SELECT id, total_c FROM zelto_gastos WHERE moneda = 'CRC' AND estado = 'pendiente' ORDER BY fecha, rowid",
  );
  for (const g of pendientes.slice(0, 6))
    await registrarPago(g.id, { fecha: dia, monto_c: Math.round(g.total_c / 5), cuenta_banco_id: banco, metodo: "Transferencia" });
  // The catalogue, priced as the invoices.
  for (let i = 0; i < 12; i++) {
    const [moneda, precio] = precios[i % precios.length]!;
    await guardarProducto({
      tipo: i % 2 === 0 ? "servicio" : "producto",
      nombre: `Servicio profesional de consultoría número ${i + 1} para empresas medianas`,
      codigo: `SRV-${String(i + 1).padStart(4, "0")}`,
      precio_c: precio,
      moneda,
      impuesto_id: "imp-13",
    });
  }
  // A year of dollar rates, and tax records of every kind.
  for (let i = 0; i < 12; i++)
    await guardarTipoCambio({ de: "USD", a: "CRC", tasa: 506.42 + i * 1.37, fecha: sumarDias(dia, -30 * i) });
  const tipos = ["declaracion", "pago", "saldo_favor", "retencion", "pago_parcial", "rectificacion"] as const;
  for (let i = 0; i < 10; i++) {
    const hasta = finMes(sumarDias(inicioMes(dia), -1 - 31 * i));
    await guardarRegistroFiscal({
      impuesto: i % 2 === 0 ? "iva" : "renta",
      tipo: tipos[i % tipos.length]!,
      desde: inicioMes(hasta),
      hasta,
      monto_c: [1_234_567_89, 98_765_43, 12_345_678_90, 500_000][i % 4]!,
      numero: `D-150-${String(2026_000_100 + i)}`,
    });
  }
}

async function librosDeConciliacion(dia: string) {
  const cliente = await guardarCliente({ nombre: "Ferretería El Tornillo Feliz" });
  const banco = await crearCuentaBanco({
    nombre: "Banco de Costa Rica",
    tipo: "banco",
    moneda: "CRC",
    saldo_inicial_c: 50_000_000,
    fecha_inicial: dia,
  });
  for (const [descripcion, precio_c] of [
    ["Tornillería para la obra", 20_000_000],
    ["Herramientas de mano", 14_563_131],
  ] as const) {
    const id = await guardarDocumento({
      tipo: "factura",
      cliente_id: cliente,
      fecha: dia,
      moneda: "CRC",
      lineas: [{ descripcion, cantidad: 1, precio_c, tasa: 0, impuesto_id: "imp-0", descuento_pct: 0 }],
    });
    await emitirFactura(id);
    await registrarCobro({
      documento_id: id,
      fecha: dia,
      monto_c: precio_c,
      cuenta_banco_id: banco,
      metodo: "Transferencia",
      referencia: "TR-88",
      confirmado: true,
    });
  }
}

if (process.env.ZELTO_LOTE === "conciliacion") {
  await librosDeConciliacion(fecha);
  console.log("listo");
  process.exit(0);
}

if (process.env.ZELTO_LOTE === "cifras") {
  await librosDeCifras(fecha);
  console.log("listo");
  process.exit(0);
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
