// Payment reminders: the mail link encoded the standard way, the reminder day only
// moving forward, and a reminder marked only once its mail link opened.
import { beforeAll, expect, test } from "vitest";

import { ponerPuente } from "../capaDatos/puente";
import { crearCliente, describirVentas, facturaEmitida, fila, linea } from "../documentosVenta/ventasDePrueba";
import { abrirRecordatorio, enlaceCorreo, marcarRecordatorio } from "./recordatorios";

test.each([
  [
    "ana+cobros@ejemplo.cr",
    "Recordatorio de pago · factura FAC-00001",
    "Hola, Ana:\n\nTe escribo…",
    "mailto:ana%2Bcobros%40ejemplo.cr?subject=Recordatorio%20de%20pago%20%C2%B7%20factura%20FAC-00001&body=Hola%2C%20Ana%3A%0A%0ATe%20escribo%E2%80%A6",
  ],
  [null, "a&b=c?", "-_.!~*'()", "mailto:?subject=a%26b%3Dc%3F&body=-_.!~*'()"],
  [undefined, "ñ", "#%", "mailto:?subject=%C3%B1&body=%23%25"],
  ["x@y.cr", "\uD800", "🧾", "mailto:x%40y.cr?subject=%EF%BF%BD&body=%F0%9F%A7%BE"],
])("enlaceCorreo(%j, %j, %j)", (direccion, asunto, cuerpo, enlace) => {
  expect(enlaceCorreo(direccion, asunto, cuerpo)).toBe(enlace);
});

describirVentas("recordatorios", (pasarela) => {
  let factura = "";
  beforeAll(async () => {
    ponerPuente(pasarela().puente);
    factura = await facturaEmitida(await crearCliente("Recordada", { correo: "r@ejemplo.cr" }), [linea("x", 1, 1_000)]);
  });
  const dia = async () =>
    (await fila<{ recordatorio: string | null }>("SELECT recordatorio FROM zelto_documentos WHERE id = ?1", [factura]))!
      .recordatorio;

  test("con el enlace abierto la factura guarda el día; un día anterior no lo hace retroceder", async () => {
    await abrirRecordatorio(factura, "r@ejemplo.cr", "Recordatorio", "Hola", "2025-04-10");
    expect(await dia()).toBe("2025-04-10");
    await marcarRecordatorio(factura, "2025-04-01");
    expect(await dia()).toBe("2025-04-10");
    await marcarRecordatorio(factura, "2025-04-12");
    expect(await dia()).toBe("2025-04-12");
  });

  test("un mensaje que no cabe en un enlace de correo se rechaza y el recordatorio no se marca", async () => {
    const antes = await dia();
    await expect(
      abrirRecordatorio(factura, "r@ejemplo.cr", "Recordatorio", "x".repeat(9_000), "2025-05-01"),
    ).rejects.toBe("enlace_no_permitido");
    expect(await dia()).toBe(antes);
  });

  test("un cliente sin correo abre el enlace con la dirección vacía", async () => {
    await abrirRecordatorio(factura, null, "Recordatorio", "Hola", "2025-05-02");
    expect(await dia()).toBe("2025-05-02");
  });
});
