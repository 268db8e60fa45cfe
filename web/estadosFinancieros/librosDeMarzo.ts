// Test fixture: a small month of books in colones, worked out by hand, made with the
// modules' own builders, and one account in dollars. Every figure the report tests
// expect follows from this list:
//
//   15 Mar  bank "Banco" opens with 50,000.00           Dr bank 5,000,000    Cr capital
//   15 Mar  card "Tarjeta" opens owing 2,000.00         Dr capital 200,000   Cr card
//   15 Mar  "Banco USD" opens with 1,000.00 (in USD)    Dr bank 100,000      Cr capital
//   10 Feb  insurance 2,000.00 without tax, pending     Dr 5.2.10 200,000    Cr payables
//   16 Mar  services income 20,000.00 into the bank     Dr bank 2,000,000    Cr 4.1.02
//   17 Mar  rent 10,000.00 + 13 % VAT that gives credit, paid from the bank at once,
//           charged to client "Aurora" and project "Obra"
//                                                       Dr 5.2.03 1,000,000, Dr 1.1.07 130,000, Cr payables 1,130,000
//                                                       Dr payables 1,130,000  Cr bank
//   18 Mar  supplies 5,000.00 + 13 % VAT without credit, pending, project "Obra"
//                                                       Dr 5.2.08 565,000    Cr payables
//   19 Mar  transfer bank → cash 3,000.00               Dr cash 300,000      Cr bank
//   20 Mar  transfer bank → card 2,000.00 (pays it off) Dr card 200,000      Cr bank
//   21 Mar  other income 1,500.00 into cash, voided 22 Mar
//                                                       Dr cash 150,000 Cr 4.2.03, and its mirror
//   25 Mar  manual entry Dr 5.4.01 80,000 Cr 2.1.02, reversed 26 Mar
//   26 Mar  other expense 700.00, project "Obra", voided the same day
//                                                       Dr 5.4.02 70,000 Cr payables, and its mirror
import { consultarUno, ejecutarLote } from "../capaDatos/sql";
import { anularGasto, registrarGasto } from "../cuentasPorPagar";
import { crearProyecto, guardarCliente } from "../maestros";
import { armarAsiento, armarReversa } from "../motorContable";
import {
  anularMovimiento,
  crearCuentaBanco,
  leerCuentaBanco,
  registrarMovimiento,
  registrarTraslado,
} from "../tesoreria";

export interface LibrosDeMarzo {
  banco: { id: string; codigo: string };
  caja: { id: string; codigo: string };
  tarjeta: { id: string; codigo: string };
  bancoUsd: { id: string; codigo: string };
  cliente: string;
  proyecto: string;
}

async function cuenta(
  nombre: string,
  tipo: "banco" | "efectivo" | "tarjeta",
  saldo_inicial_c: number,
  moneda = "CRC",
): Promise<{ id: string; codigo: string }> {
  const id = await crearCuentaBanco({ nombre, tipo, moneda, saldo_inicial_c, fecha_inicial: "2025-03-15" });
  const { cuenta_contable_id } = (await leerCuentaBanco(id))!;
  const { codigo } = (await consultarUno<{ codigo: string }>(
    "SELECT codigo FROM zelto_cuentas_contables WHERE id = ?1",
    [cuenta_contable_id],
  ))!;
  return { id, codigo };
}

export async function armarLibrosDeMarzo(): Promise<LibrosDeMarzo> {
  const banco = await cuenta("Banco", "banco", 5_000_000);
  const caja = await cuenta("Caja", "efectivo", 0);
  const tarjeta = await cuenta("Tarjeta", "tarjeta", 200_000);
  const bancoUsd = await cuenta("Banco USD", "banco", 100_000, "USD");
  const cliente = await guardarCliente({ nombre: "Aurora" });
  const proyecto = await crearProyecto("Obra", cliente);

  await registrarGasto({
    descripcion: "Seguro",
    categoria_id: "cat-seguros",
    fecha: "2025-02-10",
    moneda: "CRC",
    subtotal_c: 200_000,
    tasa: 0,
  });
  await registrarMovimiento({
    cuenta_banco_id: banco.id,
    tipo: "ingreso",
    monto_c: 2_000_000,
    fecha: "2025-03-16",
    categoria_id: "cat-ventas",
  });
  await registrarGasto({
    descripcion: "Alquiler",
    categoria_id: "cat-alquiler",
    cliente_id: cliente,
    proyecto_id: proyecto,
    fecha: "2025-03-17",
    moneda: "CRC",
    subtotal_c: 1_000_000,
    tasa: 13,
    pagado: { cuenta_banco_id: banco.id, referencia: "TRF-1" },
  });
  await registrarGasto({
    descripcion: "Suministros",
    categoria_id: "cat-suministros",
    proyecto_id: proyecto,
    fecha: "2025-03-18",
    moneda: "CRC",
    subtotal_c: 500_000,
    tasa: 13,
    iva_acreditable: false,
  });
  await registrarTraslado({ desde: banco.id, hacia: caja.id, monto_c: 300_000, fecha: "2025-03-19" });
  await registrarTraslado({ desde: banco.id, hacia: tarjeta.id, monto_c: 200_000, fecha: "2025-03-20" });
  const otroIngreso = await registrarMovimiento({
    cuenta_banco_id: caja.id,
    tipo: "ingreso",
    monto_c: 150_000,
    fecha: "2025-03-21",
    categoria_id: "cat-otros-ingresos",
  });
  await anularMovimiento(otroIngreso, "2025-03-22");

  const manual = armarAsiento({
    fecha: "2025-03-25",
    descripcion: "Patente, anotada en la cuenta equivocada",
    origen: "manual",
    moneda: "CRC",
    lineas: [
      { cuenta_id: "cc-5.4.01", debe_c: 80_000, haber_c: 0 },
      { cuenta_id: "cc-2.1.02", debe_c: 0, haber_c: 80_000 },
    ],
  });
  await ejecutarLote(manual.sentencias);
  await ejecutarLote((await armarReversa(manual.id, "2025-03-26", "Reversión", "reversa", manual.id)).sentencias);

  const anulado = await registrarGasto({
    descripcion: "Gasto repetido",
    categoria_id: "cat-otros-gastos",
    proyecto_id: proyecto,
    fecha: "2025-03-26",
    moneda: "CRC",
    subtotal_c: 70_000,
    tasa: 0,
  });
  await anularGasto(anulado, "estaba repetido", "2025-03-26");

  return { banco, caja, tarjeta, bancoUsd, cliente, proyecto };
}
