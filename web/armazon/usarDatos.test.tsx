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
import { usarDatos, usarDatosDelFiltro, type Datos } from "./usarDatos";
import { usarDatosPorPartes } from "./usarDatosPorPartes";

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

// A list read in parts switched between two choices: what each drawing shows, recorded
// as it is drawn, so a single frame of the other list would be seen.
describe("usarDatosPorPartes", () => {
  type Lectura = (limite?: number) => Promise<string[]>;
  function Lista({ de, leer, vistos }: { de: string; leer: Lectura; vistos: string[] }) {
    const filas = usarDatosPorPartes(leer, [de], "carga", 2);
    const visto = !filas.listo
      ? "cargando"
      : filas.falla !== null
        ? `falla ${filas.falla}`
        : `${(filas.datos ?? []).join(",")}${filas.faltan ? " y faltan" : ""}`;
    vistos.push(`${de}: ${visto}`);
    return <p>{visto}</p>;
  }
  // Reads held until let go, each answered with rows named after its list.
  function lecturas() {
    const pendientes: { de: string; limite?: number; si: () => void; no: (e: unknown) => void }[] = [];
    const leer =
      (de: string): Lectura =>
      (limite) =>
        new Promise<string[]>((si, no) =>
          pendientes.push({
            de,
            limite,
            si: () => si(Array.from({ length: limite ?? 3 }, (_, i) => `${de}${i + 1}`)),
            no,
          }),
        );
    const soltar = async (de: string, completa: boolean, falla?: unknown) => {
      await waitFor(() =>
        expect(pendientes.some((p) => p.de === de && (p.limite === undefined) === completa)).toBe(true),
      );
      const i = pendientes.findIndex((p) => p.de === de && (p.limite === undefined) === completa);
      const [p] = pendientes.splice(i, 1);
      await act(async () => (falla === undefined ? p!.si() : p!.no(falla)));
    };
    return { leer, soltar };
  }
  const mostrarLista = (de: string, leer: Lectura, vistos: string[]) => (
    <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
      <Lista de={de} leer={leer} vistos={vistos} />
    </ProveedorApp>
  );

  test("entre una elección y otra se ve la carga, nunca las filas de la anterior", async () => {
    const { leer, soltar } = lecturas();
    const vistos: string[] = [];
    const vista = render(mostrarLista("a", leer("a"), vistos));
    await soltar("a", false);
    await soltar("a", true);
    await screen.findByText("a1,a2,a3");

    vistos.length = 0;
    vista.rerender(mostrarLista("b", leer("b"), vistos));
    expect(screen.getByText("cargando")).toBeTruthy();
    await soltar("b", false);
    await screen.findByText("b1,b2 y faltan");
    await soltar("b", true);
    await screen.findByText("b1,b2,b3");
    expect(vistos.filter((v) => /a\d/.test(v))).toEqual([]);
    expect(vistos[0]).toBe("b: cargando");

    // A reload of the same list keeps its rows until the new ones come.
    vistos.length = 0;
    act(() => avisarCambio());
    await soltar("b", false);
    await soltar("b", true);
    expect(vistos.every((v) => v === "b: b1,b2,b3")).toBe(true);
  });

  test("la falla de una elección no se ve en la siguiente, que muestra su carga", async () => {
    ponerPuenteDePrueba({ zelto_bitacora_anotar: null });
    const { leer, soltar } = lecturas();
    const vistos: string[] = [];
    const vista = render(mostrarLista("a", leer("a"), vistos));
    await soltar("a", false, new ErrorCodificado("no_existe"));
    await screen.findByText("falla Ese documento ya no existe.");

    vistos.length = 0;
    vista.rerender(mostrarLista("b", leer("b"), vistos));
    expect(screen.getByText("cargando")).toBeTruthy();
    await soltar("b", false);
    await soltar("b", true);
    await screen.findByText("b1,b2,b3");
    expect(vistos.filter((v) => v.includes("falla"))).toEqual([]);
  });
});

describe("usarDatosDelFiltro", () => {
  // What a screen shows of the read, in one line.
  const estado = (d: Datos<string>) =>
    d.sinFiltro ? "sin filtro" : d.falla ? `falla ${d.falla}` : d.listo ? `datos ${String(d.datos)}` : "cargando";

  test("sin filtro no lee ni muestra nada; las cifras de otro filtro nunca se ven bajo este, ni al fallar el suyo", async () => {
    const respuestas = new Map<string, ReturnType<typeof diferido<string>>>();
    const cargador = vi.fn((mes: string) => {
      const d = diferido<string>();
      respuestas.set(mes, d);
      return d.promesa;
    });
    function Pantalla({ mes }: { mes: string }) {
      const d = usarDatosDelFiltro(mes === "" ? null : mes, () => cargador(mes));
      return <p>{estado(d)}</p>;
    }
    const vista = conContexto(<Pantalla mes="2026-11" />);
    expect(screen.getByText("cargando")).toBeTruthy();
    await act(async () => respuestas.get("2026-11")!.si("noviembre"));
    await screen.findByText("datos noviembre");

    const con = (mes: string) =>
      vista.rerender(
        <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
          <Pantalla mes={mes} />
        </ProveedorApp>,
      );
    // Emptied or refused: nothing read, November gone.
    con("");
    expect(screen.getByText("sin filtro")).toBeTruthy();
    expect(cargador).toHaveBeenCalledTimes(1);
    // Another month: its load, never November's figures meanwhile.
    con("2026-10");
    expect(screen.getByText("cargando")).toBeTruthy();
    ponerPuenteDePrueba({ zelto_bitacora_anotar: null });
    await act(async () => respuestas.get("2026-10")!.no(new ErrorCodificado("base_no_abierta")));
    await screen.findByText(/^falla /);
    // Back to November while its read is on its way: October's failure is not its own,
    // and what was read for November may show until the new figures come.
    con("2026-11");
    expect(screen.getByText("datos noviembre")).toBeTruthy();
    await act(async () => respuestas.get("2026-11")!.si("noviembre otra vez"));
    await screen.findByText("datos noviembre otra vez");
  });

  test("una dependencia que no es el filtro recarga sin quitar las cifras del mismo filtro", async () => {
    const siguiente = diferido<string>();
    let vez = 0;
    function Pantalla({ dia }: { dia: number }) {
      const d = usarDatosDelFiltro(
        "2026-11",
        () => (vez++ === 0 ? Promise.resolve(`vence ${dia}`) : siguiente.promesa),
        [dia],
      );
      return <p>{estado(d)}</p>;
    }
    const vista = conContexto(<Pantalla dia={15} />);
    await screen.findByText("datos vence 15");
    vista.rerender(
      <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
        <Pantalla dia={20} />
      </ProveedorApp>,
    );
    expect(screen.getByText("datos vence 15")).toBeTruthy();
    await act(async () => siguiente.si("vence 20"));
    await screen.findByText("datos vence 20");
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
