// The backup page with the real gateway and its native dialog answered by the test:
// the password rules, a copy saved and a cancelled dialog, a restore refused for a
// wrong password and one that brings the books back and reloads the page; and the
// erase, whose command would close this file's books, and a full disk, with the test
// bridge.
import { configure, fireEvent, render, screen, waitFor } from "@testing-library/preact";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, test, vi } from "vitest";

import { ProveedorApp } from "../armazon/contexto";
import { ajustesIniciales } from "../capaDatos/ajustes";
import { describirConPasarela } from "../capaDatos/pasarelaDePrueba";
import { ponerPuenteDePrueba } from "../capaDatos/puenteDePrueba";
import { consultar, ejecutarLote } from "../capaDatos/sql";
import { pagina } from "./copia";
import { PaginaCopia } from "./PaginaCopia";

configure({ asyncUtilTimeout: 10_000 });

const carpeta = mkdtempSync(join(tmpdir(), "zelto-copias-"));
afterAll(() => rmSync(carpeta, { recursive: true, force: true }));

function mostrar() {
  return render(
    <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
      <PaginaCopia />
    </ProveedorApp>,
  );
}

// The two password fields of the backup card and the one of the restore card.
const campos = () => screen.getAllByLabelText(/Contraseña de la copia|Repetila/) as HTMLInputElement[];
const boton = (nombre: string | RegExp) => screen.getByRole("button", { name: nombre }) as HTMLButtonElement;
const escribir = (campo: HTMLInputElement, valor: string) => fireEvent.input(campo, { target: { value: valor } });

let recargas: ReturnType<typeof vi.fn>;

function contarRecargas() {
  recargas = vi.fn();
  vi.spyOn(pagina, "recargar").mockImplementation(recargas);
}

const nombreEmpresa = async () =>
  (await consultar<{ valor: string }>("SELECT valor FROM zelto_ajustes WHERE clave = 'empresa'"))[0]?.valor ?? null;

describirConPasarela("copia de los datos", (pasarela) => {
  test("el botón espera ocho caracteres iguales; la línea de distintas sale solo con la segunda escrita", () => {
    mostrar();
    const [clave, repetida] = campos();
    expect(boton("Guardar copia").disabled).toBe(true);
    escribir(clave!, "1234567");
    escribir(repetida!, "1234567");
    expect(boton("Guardar copia").disabled).toBe(true);
    escribir(clave!, "12345678");
    escribir(repetida!, "");
    expect(screen.queryByText("Las contraseñas no coinciden.")).toBeNull();
    escribir(repetida!, "12345679");
    expect(screen.getByText("Las contraseñas no coinciden.")).toBeTruthy();
    expect(boton("Guardar copia").disabled).toBe(true);
    escribir(repetida!, "12345678");
    expect(boton("Guardar copia").disabled).toBe(false);
    expect(screen.queryByText("Las contraseñas no coinciden.")).toBeNull();
  });

  test("guardar con el diálogo del sistema, y un diálogo cancelado vacía los campos sin avisar nada", async () => {
    mostrar();
    const ruta = join(carpeta, "cancelada.velmarzelto");
    await pasarela().dialogo(null);
    let [clave, repetida] = campos();
    escribir(clave!, "clave segura");
    escribir(repetida!, "clave segura");
    fireEvent.click(boton("Guardar copia"));
    await waitFor(() => expect(campos()[0]!.value).toBe(""));
    expect(campos()[1]!.value).toBe("");
    expect(screen.queryByText("Listo: la copia quedó guardada.")).toBeNull();
    expect(existsSync(ruta)).toBe(false);

    const buena = join(carpeta, "buena.velmarzelto");
    await pasarela().dialogo(buena);
    [clave, repetida] = campos();
    escribir(clave!, "clave segura");
    escribir(repetida!, "clave segura");
    fireEvent.click(boton("Guardar copia"));
    await screen.findByText("Listo: la copia quedó guardada.");
    expect(existsSync(buena)).toBe(true);
    expect(campos()[0]!.value).toBe("");
  });

  test("restaurar: una contraseña equivocada no cambia nada; la buena devuelve los libros y recarga a los 800 ms", async () => {
    contarRecargas();
    await ejecutarLote([{ sql: "DELETE FROM zelto_ajustes WHERE clave = 'empresa'" }]);
    const copia = join(carpeta, "antes.velmarzelto");
    await pasarela().dialogo(copia);
    expect(await pasarela().invocar("zelto_copia_guardar", { contrasena: "clave segura", nombre: "antes" })).toBe(true);
    await ejecutarLote([
      { sql: "INSERT INTO zelto_ajustes (clave, valor) VALUES ('empresa', ?1)", params: ['{"nombre":"Después"}'] },
    ]);

    mostrar();
    const restaurar = (clave: string) => {
      escribir(campos()[2]!, clave);
      fireEvent.click(boton("Restaurar copia"));
      fireEvent.click(screen.getAllByRole("button", { name: "Restaurar copia" }).at(-1)!);
    };
    expect(boton("Restaurar copia").disabled).toBe(true);
    await pasarela().dialogo(copia);
    restaurar("clave mala");
    await screen.findByText(/La contraseña no es la de esa copia/);
    expect(await nombreEmpresa()).toBe('{"nombre":"Después"}');
    expect(campos()[2]!.value).toBe("clave mala");

    await pasarela().dialogo(copia);
    restaurar("clave segura");
    await screen.findByText("Listo: tus datos se restauraron. La app se va a recargar.");
    expect(await nombreEmpresa()).toBeNull();
    expect(recargas).not.toHaveBeenCalled();
    await waitFor(() => expect(recargas).toHaveBeenCalledTimes(1), { timeout: 3000 });
  });

  test("restaurar con el diálogo cancelado no hace nada", async () => {
    contarRecargas();
    mostrar();
    await pasarela().dialogo(null);
    escribir(campos()[2]!, "clave segura");
    fireEvent.click(boton("Restaurar copia"));
    fireEvent.click(screen.getAllByRole("button", { name: "Restaurar copia" }).at(-1)!);
    await waitFor(() => expect(boton("Restaurar copia").disabled).toBe(false));
    await new Promise((listo) => setTimeout(listo, 900));
    expect(recargas).not.toHaveBeenCalled();
    expect(document.querySelector(".tostada")).toBeNull();
  });
});

describe("borrar todo", () => {
  test("«Borrar todo» espera la palabra en mayúsculas, la manda tal como se escribió y recarga enseguida", async () => {
    contarRecargas();
    const puente = ponerPuenteDePrueba({ zelto_borrar_todo: null, zelto_bitacora_anotar: null });
    mostrar();
    const campo = screen.getByLabelText("Para confirmar, escribí BORRAR");
    fireEvent.input(campo, { target: { value: "borrar" } });
    expect(boton("Borrar todo").disabled).toBe(true);
    fireEvent.input(campo, { target: { value: "  BORRAR " } });
    fireEvent.click(boton("Borrar todo"));
    expect(screen.getByText(/Esta es la última confirmación/)).toBeTruthy();
    fireEvent.click(screen.getAllByRole("button", { name: "Borrar todo" }).at(-1)!);
    await waitFor(() => expect(recargas).toHaveBeenCalledTimes(1));
    expect(puente.llamadasA("zelto_borrar_todo")).toEqual([{ confirmacion: "  BORRAR " }]);
  });

  test.each([
    ["confirmacion", "Escribí BORRAR para confirmar."],
    ["borrado_fallido", /^No se borró nada: el disco no dejó quitar tus datos/],
    ["borrado_incompleto", /^El borrado no terminó: el disco falló a medio camino/],
  ])("si el borrado falla (%s) se dice y no se recarga", async (codigo, texto) => {
    contarRecargas();
    const puente = ponerPuenteDePrueba({
      zelto_borrar_todo: () => Promise.reject(codigo),
      zelto_bitacora_anotar: null,
    });
    mostrar();
    fireEvent.input(screen.getByLabelText("Para confirmar, escribí BORRAR"), { target: { value: "BORRAR" } });
    fireEvent.click(boton("Borrar todo"));
    fireEvent.click(screen.getAllByRole("button", { name: "Borrar todo" }).at(-1)!);
    await screen.findByText(texto);
    expect(recargas).not.toHaveBeenCalled();
    expect(puente.llamadasA("zelto_bitacora_anotar")).toEqual([{ area: "borrar", mensaje: codigo }]);
  });
});

describe("un disco lleno", () => {
  test("una copia que no cabe dice que el disco está lleno, que no se guardó nada y qué hacer", async () => {
    const puente = ponerPuenteDePrueba({
      zelto_copia_guardar: () => Promise.reject("disco_lleno"),
      zelto_bitacora_anotar: null,
    });
    mostrar();
    const [clave, repetida] = campos();
    escribir(clave!, "clave segura");
    escribir(repetida!, "clave segura");
    fireEvent.click(boton("Guardar copia"));
    await screen.findByText(
      "El disco está lleno, así que no se guardó nada. Liberá espacio (borrá o mové archivos que no necesités) y volvé a intentarlo.",
    );
    expect(screen.queryByText(/Algo no salió como esperábamos/)).toBeNull();
    expect(puente.llamadasA("zelto_bitacora_anotar")).toEqual([{ area: "copia", mensaje: "disco_lleno" }]);
  });
});
