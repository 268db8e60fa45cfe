// Two sales actions on one record through the real gateway, played in a fixed order: the
// other action lands just before the loser's batch (or before the loser reads the entry
// it reverses), the loser's batch fails whole, and the person hears what happened in
// the sales words, never the engine's check.
import { beforeAll, expect, test } from "vitest";

import type { Pasarela } from "../capaDatos/pasarelaDePrueba";
import { ponerPuente } from "../capaDatos/puente";
import { aplicarSaldoAFavor, registrarCobro, type CobroNuevo } from "../cuentasPorCobrar";
import { anularFactura, anularNotaCredito } from "./anulacion";
import { cambiarEstadoCotizacion, convertirCotizacion } from "./cotizaciones";
import { emitirFactura, emitirNotaCredito } from "./emision";
import { ErrorVentas, type CodigoVentas } from "./errorVentas";
import { guardarDocumento } from "./guardar";
import {
  conteos,
  crearCliente,
  crearCuenta,
  describirVentas,
  documento,
  facturaEmitida,
  linea,
} from "./ventasDePrueba";

type Llamada = { comando: string; args: Record<string, unknown> };

// The loser's first batch, by default; or the moment it reads whether an entry can
// still be reversed, which a void of a credit note does after reading the note.
const PRIMER_LOTE = ({ comando }: Llamada) => comando === "zelto_ejecutar";
const REVISA_LA_REVERSA = ({ comando, args }: Llamada) =>
  comando === "zelto_consultar" && String(args.sql).includes("AS lineas");

async function perderContra<T>(
  pasarela: Pasarela,
  otra: () => Promise<unknown>,
  accion: () => Promise<T>,
  cuando: (llamada: Llamada) => boolean,
): Promise<T> {
  const real = pasarela.puente;
  let esperando = true;
  ponerPuente({
    alEvento: (nombre, fn) => real.alEvento(nombre, fn),
    async invocar(comando, args) {
      if (esperando && cuando({ comando, args })) {
        esperando = false;
        ponerPuente(real);
        await otra();
      }
      return real.invocar(comando, args);
    },
  });
  try {
    return await accion();
  } finally {
    ponerPuente(real);
  }
}

describirVentas("la acción que pierde una carrera de ventas", (pasarela) => {
  let cliente = "";
  let banco = "";
  beforeAll(async () => {
    cliente = await crearCliente("Marta Rojas");
    banco = (await crearCuenta("Banco Nacional colones")).id;
  });

  const cobro = (documento_id: string, monto_c: number): CobroNuevo => ({
    documento_id,
    fecha: "2025-03-15",
    monto_c,
    cuenta_banco_id: banco,
    metodo: "Transferencia",
    referencia: null,
    notas: null,
    confirmado: true,
  });
  // An invoice of 11 300,00 (10 000,00 and its 13 %), issued.
  const factura = () => facturaEmitida(cliente, [linea("Servicio", 1, 1_000_000)]);
  const borrador = (tipo: "factura" | "nota_credito") =>
    guardarDocumento(documento(tipo, cliente, [linea("Servicio", 1, 1_000_000)]));
  // A credit note of 5 650,00 left entirely as the client's credit.
  const notaEmitida = async () => {
    const id = await guardarDocumento(documento("nota_credito", cliente, [linea("Devolución", 1, 500_000)]));
    await emitirNotaCredito(id);
    return id;
  };
  const cotizacionAceptada = async () => {
    const id = await guardarDocumento(documento("cotizacion", cliente, [linea("Servicio", 1, 1_000_000)]));
    await cambiarEstadoCotizacion(id, "aceptada");
    return id;
  };

  type Caso = [
    string,
    () => Promise<Record<string, string>>,
    (r: Record<string, string>) => Promise<unknown>,
    (r: Record<string, string>) => Promise<unknown>,
    CodigoVentas,
    ((l: Llamada) => boolean)?,
  ];
  test.each<Caso>([
    [
      "una segunda emisión de la factura",
      async () => ({ f: await borrador("factura") }),
      ({ f }) => emitirFactura(f!),
      ({ f }) => emitirFactura(f!),
      "documento_emitido",
    ],
    [
      "una segunda emisión de la nota de crédito",
      async () => ({ n: await borrador("nota_credito") }),
      ({ n }) => emitirNotaCredito(n!),
      ({ n }) => emitirNotaCredito(n!),
      "documento_emitido",
    ],
    [
      "una segunda anulación de la factura",
      async () => ({ f: await factura() }),
      ({ f }) => anularFactura(f!, "se emitió dos veces"),
      ({ f }) => anularFactura(f!, "se emitió dos veces"),
      "no_se_puede_anular",
    ],
    [
      "la anulación de una factura que entretanto recibió un cobro",
      async () => ({ f: await factura() }),
      ({ f }) => registrarCobro(cobro(f!, 500_000)),
      ({ f }) => anularFactura(f!, "el cliente la devolvió"),
      "tiene_cobros",
    ],
    [
      "una segunda anulación de la nota de crédito",
      async () => ({ n: await notaEmitida() }),
      ({ n }) => anularNotaCredito(n!, "se emitió dos veces"),
      ({ n }) => anularNotaCredito(n!, "se emitió dos veces"),
      "no_se_puede_anular",
    ],
    [
      "la quinta anulación de la nota, que llega cuando su asiento ya se revirtió",
      async () => ({ n: await notaEmitida() }),
      ({ n }) => anularNotaCredito(n!, "se emitió dos veces"),
      ({ n }) => anularNotaCredito(n!, "se emitió dos veces"),
      "no_se_puede_anular",
      REVISA_LA_REVERSA,
    ],
    [
      "una segunda conversión de la cotización",
      async () => ({ c: await cotizacionAceptada() }),
      ({ c }) => convertirCotizacion(c!),
      ({ c }) => convertirCotizacion(c!),
      "no_se_puede_convertir",
    ],
    [
      "un cobro de una factura que otro cobro saldó",
      async () => ({ f: await factura() }),
      ({ f }) => registrarCobro(cobro(f!, 1_130_000)),
      ({ f }) => registrarCobro(cobro(f!, 1_130_000)),
      "factura_no_cobrable",
    ],
    [
      "un cobro mayor que lo que otro cobro dejó",
      async () => ({ f: await factura() }),
      ({ f }) => registrarCobro(cobro(f!, 600_000)),
      ({ f }) => registrarCobro(cobro(f!, 1_000_000)),
      "monto_mayor_que_saldo",
    ],
    [
      "un cobro de una factura anulada entretanto",
      async () => ({ f: await factura() }),
      ({ f }) => anularFactura(f!, "no correspondía"),
      ({ f }) => registrarCobro(cobro(f!, 1_130_000)),
      "factura_no_cobrable",
    ],
    [
      "el mismo saldo a favor usado dos veces",
      async () => ({ f: await factura(), n: await notaEmitida() }),
      ({ f, n }) => aplicarSaldoAFavor(n!, f!),
      ({ f, n }) => aplicarSaldoAFavor(n!, f!),
      "monto_mayor_que_saldo",
    ],
    [
      "un saldo a favor aplicado a una factura que un cobro saldó entretanto",
      async () => ({ f: await factura(), n: await notaEmitida() }),
      ({ f }) => registrarCobro(cobro(f!, 1_130_000)),
      ({ f, n }) => aplicarSaldoAFavor(n!, f!),
      "factura_no_cobrable",
    ],
  ])("%s", async (_, preparar, otra, accion, codigo, cuando = PRIMER_LOTE) => {
    const r = await preparar();
    let despuesDeLaOtra: Record<string, number> = {};
    const falla = await perderContra(
      pasarela(),
      async () => {
        await otra(r);
        despuesDeLaOtra = await conteos();
      },
      () => accion(r),
      cuando,
    ).then(
      () => "la acción pasó",
      (f: unknown) => f,
    );
    expect(falla).toEqual(new ErrorVentas(codigo));
    // The loser wrote nothing of its own.
    expect(await conteos()).toEqual(despuesDeLaOtra);
  });
});
