// The data and action hooks: reload after any change, drop late or orphaned answers,
// and report actions with toasts.
import { act, fireEvent, render, screen, waitFor } from "@testing-library/preact";
import { describe, expect, test, vi } from "vitest";

import { ProveedorApp } from "./contexto";
import { ajustesIniciales } from "../capaDatos/ajustes";
import { avisarCambio, EVENTO_CAMBIO } from "../capaDatos/cambio";
import { ErrorCodificado } from "../capaDatos/errores";
import { ponerPuenteDePrueba } from "../capaDatos/puenteDePrueba";
import { usarAccion } from "./usarAccion";
import { usarDatos } from "./usarDatos";

function conContexto(hijo: preact.ComponentChildren) {
  return render(
    <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
      {hijo}
    </ProveedorApp>,
  );
}

function diferido<T>() {
  let si!: (v: T) => void;
  let no!: (e: unknown) => void;
  const promesa = new Promise<T>((a, b) => {
    si = a;
    no = b;
  });
  return { promesa, si, no };
}

describe("usarDatos", () => {
  test("carga al mostrarse y otra vez después de cada cambio", async () => {
    let n = 0;
    const cargador = vi.fn(async () => ++n);
    function Pantalla() {
      const { datos } = usarDatos(cargador);
      return <p>datos {String(datos)}</p>;
    }
    conContexto(<Pantalla />);
    await screen.findByText("datos 1");
    act(() => avisarCambio());
    await screen.findByText("datos 2");
    expect(cargador).toHaveBeenCalledTimes(2);
  });

  test("recargar y las dependencias vuelven a cargar", async () => {
    function Pantalla({ filtro }: { filtro: string }) {
      const { datos, recargar } = usarDatos(async () => `${filtro}-${Math.random()}`, [filtro]);
      return (
        <button type="button" onClick={recargar}>
          {String(datos)}
        </button>
      );
    }
    const vista = conContexto(<Pantalla filtro="a" />);
    const primero = (await screen.findByText(/^a-/)).textContent;
    fireEvent.click(screen.getByRole("button"));
    await waitFor(() => expect(screen.getByRole("button").textContent).not.toBe(primero));
    vista.rerender(
      <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
        <Pantalla filtro="b" />
      </ProveedorApp>,
    );
    await screen.findByText(/^b-/);
  });

  test("una respuesta vieja que llega después de una nueva se descarta", async () => {
    const lentas = [diferido<string>(), diferido<string>()];
    let i = 0;
    function Pantalla() {
      const { datos } = usarDatos(() => lentas[i++]!.promesa);
      return <p>{String(datos)}</p>;
    }
    conContexto(<Pantalla />);
    act(() => avisarCambio());
    await act(async () => lentas[1]!.si("nueva"));
    await screen.findByText("nueva");
    await act(async () => lentas[0]!.si("vieja"));
    expect(screen.queryByText("vieja")).toBeNull();
    expect(screen.getByText("nueva")).toBeTruthy();
  });

  test("una falla da el texto del error, la anota en carga y conserva los datos anteriores", async () => {
    const p = ponerPuenteDePrueba({ zelto_bitacora_anotar: null });
    let falla = false;
    function Pantalla() {
      const { datos, falla: texto } = usarDatos(async () => {
        if (falla) throw new ErrorCodificado("no_existe");
        return "bien";
      });
      return <p>{`${String(datos)} / ${String(texto)}`}</p>;
    }
    conContexto(<Pantalla />);
    await screen.findByText("bien / null");
    falla = true;
    act(() => avisarCambio());
    await screen.findByText("bien / Ese documento ya no existe.");
    expect(p.llamadasA("zelto_bitacora_anotar")).toEqual([{ area: "carga", mensaje: "no_existe" }]);
  });

  test("una pantalla que nombra su área anota ahí sus fallas", async () => {
    const p = ponerPuenteDePrueba({ zelto_bitacora_anotar: null });
    function Pantalla() {
      const { falla } = usarDatos(
        async () => {
          throw "base_no_abierta";
        },
        [],
        "panorama",
      );
      return <p>{String(falla)}</p>;
    }
    conContexto(<Pantalla />);
    await screen.findByText("Tus datos todavía no están abiertos. Cerrá y abrí la app.");
    expect(p.llamadasA("zelto_bitacora_anotar")).toEqual([{ area: "panorama", mensaje: "base_no_abierta" }]);
  });

  test("una pantalla que se cierra antes de que termine su carga no cambia nada", async () => {
    const lenta = diferido<string>();
    const vistos: unknown[] = [];
    function Pantalla() {
      const { datos } = usarDatos(() => lenta.promesa);
      vistos.push(datos);
      return null;
    }
    const vista = conContexto(<Pantalla />);
    vista.unmount();
    const error = vi.spyOn(console, "error");
    await act(async () => lenta.si("tarde"));
    expect(vistos).not.toContain("tarde");
    expect(error).not.toHaveBeenCalled();
  });
});

describe("usarAccion", () => {
  const resultados: boolean[] = [];
  function Pantalla({ accion, exito }: { accion: () => Promise<unknown>; exito?: string }) {
    const correr = usarAccion();
    return (
      <button type="button" onClick={async () => resultados.push(await correr(accion, exito, "factura"))}>
        hacer
      </button>
    );
  }

  test("con éxito avisa, levanta el cambio y responde true", async () => {
    const cambios = vi.fn();
    window.addEventListener(EVENTO_CAMBIO, cambios);
    conContexto(<Pantalla accion={async () => {}} exito="Listo, quedó guardado." />);
    fireEvent.click(screen.getByRole("button"));
    const tostada = await screen.findByText("Listo, quedó guardado.");
    expect(tostada.className).toContain("ok");
    expect(cambios).toHaveBeenCalledTimes(1);
    await waitFor(() => expect(resultados.at(-1)).toBe(true));
    window.removeEventListener(EVENTO_CAMBIO, cambios);
  });

  test("con falla muestra el texto en una tostada de error, la anota en su área y no levanta cambio", async () => {
    const p = ponerPuenteDePrueba({ zelto_bitacora_anotar: null });
    const cambios = vi.fn();
    window.addEventListener(EVENTO_CAMBIO, cambios);
    conContexto(
      <Pantalla
        accion={async () => {
          throw "sentencia 2: documento_emitido";
        }}
        exito="no"
      />,
    );
    fireEvent.click(screen.getByRole("button"));
    const tostada = await screen.findByText(/^Ese documento ya fue emitido/);
    expect(tostada.className).toContain("error");
    expect(cambios).not.toHaveBeenCalled();
    expect(screen.queryByText("no")).toBeNull();
    expect(p.llamadasA("zelto_bitacora_anotar")).toEqual([
      { area: "factura", mensaje: "sentencia 2: documento_emitido" },
    ]);
    await waitFor(() => expect(resultados.at(-1)).toBe(false));
    window.removeEventListener(EVENTO_CAMBIO, cambios);
  });
});
