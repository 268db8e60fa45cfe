// The person's tax records: saved in colones with nothing filed or paid yet, listed newest
// period first (then newest saved), deleted one at a time, and refused whole when the
// period runs backwards or the amount is below zero.
import { expect, test } from "vitest";

import { consultar } from "../capaDatos/sql";
import { describirImpuestos } from "./librosDeImpuestos";
import {
  borrarRegistroFiscal,
  guardarRegistroFiscal,
  listarRegistrosFiscales,
  type RegistroFiscalNuevo,
} from "./registrosFiscales";

const R = (extra: Partial<RegistroFiscalNuevo> = {}): RegistroFiscalNuevo => ({
  impuesto: "iva",
  tipo: "declaracion",
  desde: "2025-03-01",
  hasta: "2025-03-31",
  monto_c: 150_000,
  ...extra,
});

describirImpuestos("registros fiscales", () => {
  const cuantos = async () =>
    (await consultar<{ n: number }>("SELECT count(*) AS n FROM zelto_registros_fiscales"))[0]!.n;

  test("se guardan en colones sin presentado ni pagado, y se listan por período más nuevo y luego por lo último guardado", async () => {
    const marzo = await guardarRegistroFiscal(R({ numero: " D-104-1 " }));
    const febrero = await guardarRegistroFiscal(R({ desde: "2025-02-01", hasta: "2025-02-28", monto_c: 0 }));
    const marzoOtra = await guardarRegistroFiscal(R({ tipo: "rectificacion", monto_c: 1 }));
    const renta = await guardarRegistroFiscal(
      R({ impuesto: "renta", tipo: "retencion", desde: "2025-01-01", hasta: "2025-12-31" }),
    );

    const lista = await listarRegistrosFiscales();
    expect(lista.map((r) => r.id)).toEqual([renta, marzoOtra, marzo, febrero]);
    expect(lista[2]).toMatchObject({
      impuesto: "iva",
      tipo: "declaracion",
      monto_c: 150_000,
      moneda: "CRC",
      numero: "D-104-1",
      presentado: null,
      pagado: null,
    });
    expect(lista[3]!.numero).toBeNull();

    await borrarRegistroFiscal(marzoOtra);
    expect((await listarRegistrosFiscales()).map((r) => r.id)).toEqual([renta, marzo, febrero]);
  });

  test.each<[string, Partial<RegistroFiscalNuevo>, string?]>([
    ["un período cuyo fin es anterior a su inicio", { desde: "2025-04-01", hasta: "2025-03-31" }],
    ["un monto negativo", { monto_c: -1 }],
    ["un monto con fracción de céntimo", { monto_c: 10.5 }],
    ["un impuesto que no existe", { impuesto: "patente" as RegistroFiscalNuevo["impuesto"] }],
    ["un tipo que no existe", { tipo: "multa" as RegistroFiscalNuevo["tipo"] }],
    ["una fecha que no es una fecha", { desde: "marzo" }, "fecha_invalida"],
    ["un día que no existe", { hasta: "2025-04-31" }, "fecha_invalida"],
    ["un número de trámite de más de 60 caracteres", { numero: "x".repeat(61) }],
  ])("se rechaza %s y no se escribe nada", async (_caso, cambio, codigo = "datos_invalidos") => {
    const antes = await cuantos();
    await expect(guardarRegistroFiscal(R(cambio))).rejects.toMatchObject({ codigo });
    expect(await cuantos()).toBe(antes);
  });
});
