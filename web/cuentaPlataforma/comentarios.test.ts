// Feedback: the message made from the form's parts and the optional diagnostic, cut to
// 8,000 characters, and its sending to the feedback service with this installation as
// the sender (and nothing of the account's key or session).
import { describe, expect, test, vi } from "vitest";

import { describirConPasarela } from "../capaDatos/pasarelaDePrueba";
import { ejecutarLote } from "../capaDatos/sql";
import { ENCABEZADO_DIAGNOSTICO, LARGO_MENSAJE, armarMensaje, enviarComentario } from "./comentarios";
import { prepararServicioDePrueba } from "./conServicioDePrueba";
import { RUTAS } from "./servicioDePrueba.mjs";

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

describe("armarMensaje", () => {
  test.each([
    [
      "sin asunto ni diagnóstico: solo el detalle recortado",
      "  ",
      "  La factura no imprime \n",
      null,
      "La factura no imprime",
    ],
    ["asunto y detalle", " Impresión ", "No imprime", null, "Impresión\n\nNo imprime"],
    [
      "con diagnóstico: una línea en blanco y el encabezado",
      "",
      "No imprime",
      "1 [arranque] versión 0.1.6",
      `No imprime\n\n\n${ENCABEZADO_DIAGNOSTICO}\n1 [arranque] versión 0.1.6`,
    ],
    ["un diagnóstico vacío lleva su encabezado", "Hola", "Nada", "", `Hola\n\nNada\n\n\n${ENCABEZADO_DIAGNOSTICO}\n`],
    ["todo vacío", " ", "", null, ""],
  ])("%s", (_, asunto, detalle, diagnostico, esperado) => {
    expect(armarMensaje(asunto, detalle, diagnostico)).toBe(esperado);
  });

  test("se corta en 8.000 caracteres, sin partir un carácter en dos", () => {
    const largo = armarMensaje("", "a".repeat(5000), "😀".repeat(5000));
    expect(Array.from(largo)).toHaveLength(LARGO_MENSAJE);
    expect(largo.endsWith("😀")).toBe(true);
    expect(largo.startsWith("a".repeat(5000))).toBe(true);
    expect(armarMensaje("", "b".repeat(LARGO_MENSAJE), null)).toHaveLength(LARGO_MENSAJE);
  });
});

const servicio = prepararServicioDePrueba();

describirConPasarela("enviarComentario", () => {
  test("sin instalación: un id nuevo por mensaje y los datos de contacto en null", async () => {
    await enviarComentario("Asunto", "Detalle", null);
    await enviarComentario("Otro", "Detalle", null);
    const [uno, dos] = servicio().pedidosA(RUTAS.comentario);
    expect(uno!.cuerpo).toEqual({
      installation_id: expect.stringMatching(UUID),
      message: "Asunto\n\nDetalle",
      wants_contact: true,
      name: null,
      email: null,
      whatsapp: null,
      source_app: "Velmar Zelto (escritorio)",
      app_version: "0.1.6",
    });
    expect(dos!.cuerpo?.installation_id).not.toBe(uno!.cuerpo?.installation_id);
  });

  test("con instalación: su id y sus datos, al servicio de comentarios y sin clave ni sesión", async () => {
    await ejecutarLote([
      {
        sql:
          "INSERT INTO zelto_registro (id, instalacion_id, nombre, correo, whatsapp, velmar_sesion, velmar_conectado, creado) " +
          "VALUES (1, 'inst-7', 'Tienda Sol', 'sol@correo.cr', '+506 8888 1234', '{\"access_token\":\"acceso-x\"}', '2025-01-02T03:04:05.000Z', '2025-01-02T03:04:05.000Z')",
      },
    ]);
    try {
      await enviarComentario("", "Hola", "diagnóstico");
      const [pedido] = servicio().pedidosA(RUTAS.comentario);
      expect(pedido!.host).toBe(new URL(servicio().otroOrigen).host);
      expect(pedido!.cuerpo).toMatchObject({
        installation_id: "inst-7",
        name: "Tienda Sol",
        email: "sol@correo.cr",
        whatsapp: "+506 8888 1234",
        message: `Hola\n\n\n${ENCABEZADO_DIAGNOSTICO}\ndiagnóstico`,
      });
      expect(pedido!.cabeceras["content-type"]).toBe("application/json");
      expect(pedido!.cabeceras.apikey).toBeUndefined();
      expect(pedido!.cabeceras.authorization).toBeUndefined();
      expect(pedido!.texto).not.toContain("acceso-x");
    } finally {
      await ejecutarLote([{ sql: "DELETE FROM zelto_registro" }]);
    }
  });

  test.each([
    [200, null],
    [201, null],
    [204, null],
    [500, "servidor"],
    [503, "servidor"],
    [400, "rechazado"],
    [404, "rechazado"],
    [429, "rechazado"],
    [302, "rechazado"],
  ])("estado %i → %s", async (estado, codigo) => {
    // The answer's body is never read, so one that is not JSON changes nothing.
    servicio().fijar(RUTAS.comentario, { estado, crudo: "<html>" });
    const envio = enviarComentario("", "Hola", null);
    if (codigo === null) await expect(envio).resolves.toBeUndefined();
    else await expect(envio).rejects.toMatchObject({ codigo });
  });

  test("sin red", async () => {
    servicio().fijar(RUTAS.comentario, "cortar");
    // A cut after the status line still counts as an answer; a closed port does not.
    await expect(enviarComentario("", "Hola", null)).resolves.toBeUndefined();
    vi.stubEnv("VITE_ORIGEN_API", "https://127.0.0.1:1");
    await expect(enviarComentario("", "Hola", null)).rejects.toMatchObject({ codigo: "sin_red" });
  });
});
