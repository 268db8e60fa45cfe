// Requests to the outside services: what travels with each call, how the answer comes
// back, and every way of not getting one (time limit, a cut body, a closed port) as
// "sin_red".
import { describe, expect, test, vi } from "vitest";

import { CLAVE_DE_PRUEBA, prepararServicioDePrueba } from "./conServicioDePrueba";
import { pedirServicioCuenta, publicar } from "./pedido";

const servicio = prepararServicioDePrueba();

describe("pedirServicioCuenta", () => {
  test("lleva la clave pública, el token cuando lo hay y el cuerpo en JSON", async () => {
    servicio().fijar("/x", { estado: 200, cuerpo: { hola: "mundo" } });
    expect(await pedirServicioCuenta("/x", { a: 1, b: "ñ" })).toEqual({ estado: 200, datos: { hola: "mundo" } });
    expect(await pedirServicioCuenta("/x", {}, "acceso-123")).toEqual({ estado: 200, datos: { hola: "mundo" } });
    const [sinToken, conToken] = servicio().pedidosA("/x");
    expect(sinToken!.metodo).toBe("POST");
    expect(sinToken!.cabeceras).toMatchObject({
      apikey: CLAVE_DE_PRUEBA,
      authorization: `Bearer ${CLAVE_DE_PRUEBA}`,
      "content-type": "application/json",
    });
    expect(sinToken!.texto).toBe('{"a":1,"b":"ñ"}');
    expect(conToken!.cabeceras).toMatchObject({ apikey: CLAVE_DE_PRUEBA, authorization: "Bearer acceso-123" });
    expect(sinToken!.host).toBe(new URL(servicio().origen).host);
  });

  test.each([
    ["un cuerpo que no es JSON", { estado: 502, crudo: "<html>Bad gateway</html>" }, { estado: 502, datos: null }],
    ["un cuerpo vacío", { estado: 204 }, { estado: 204, datos: null }],
    ["un error con su cuerpo", { estado: 422, cuerpo: { error: "x" } }, { estado: 422, datos: { error: "x" } }],
  ])("%s da el estado y los datos que se pueden leer", async (_, respuesta, esperado) => {
    servicio().fijar("/x", respuesta);
    expect(await pedirServicioCuenta("/x", {})).toEqual(esperado);
  });
});

describe("sin respuesta es sin_red", () => {
  test("el límite de tiempo corta un servicio que no contesta", async () => {
    servicio().fijar("/x", "detener");
    const inicio = Date.now();
    await expect(pedirServicioCuenta("/x", {}, undefined, 300)).rejects.toMatchObject({ codigo: "sin_red" });
    expect(Date.now() - inicio).toBeLessThan(5000);
  });

  test("una respuesta cortada a la mitad", async () => {
    servicio().fijar("/x", "cortar");
    await expect(pedirServicioCuenta("/x", {})).rejects.toMatchObject({ codigo: "sin_red" });
  });

  test("un puerto donde nadie escucha y una dirección mal formada", async () => {
    await expect(publicar("https://127.0.0.1:1/x", {}, {})).rejects.toMatchObject({ codigo: "sin_red" });
    vi.stubEnv("VITE_ORIGEN_CUENTAS", "");
    await expect(pedirServicioCuenta("/x", {})).rejects.toMatchObject({ codigo: "sin_red" });
  });
});
