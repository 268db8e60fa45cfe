// Runs before every test file: a clean document, storage, bridge, settings cache, the
// lists' remembered folds and language between tests, and the media query the simulated
// document lacks. Files that run without a document (the build check) skip the
// document's part.
import { cleanup, configure } from "@testing-library/preact";
import { afterEach, vi } from "vitest";

import { olvidarPliegues } from "./armazon/kit/recuerdoDePliegues";
import { olvidarAjustes } from "./capaDatos/ajustes";
import { ponerPuente } from "./capaDatos/puente";
import { idiomas } from "./tablasDeTexto/idiomas";
import { aplicarIdioma, cargarIdioma } from "./tablasDeTexto/textos";

const conDocumento = typeof window !== "undefined";

// Tests switch languages synchronously, as the selector does once a table is here.
await Promise.all(idiomas.map(cargarIdioma));

// A screen over the real gateway can take seconds to answer on a loaded machine; the
// queries that wait for it wait that long, and a fault still fails them.
configure({ asyncUtilTimeout: 10_000 });

if (conDocumento && typeof window.matchMedia !== "function") {
  window.matchMedia = (consulta: string) =>
    ({
      matches: false,
      media: consulta,
      onchange: null,
      addEventListener() {},
      removeEventListener() {},
      addListener() {},
      removeListener() {},
      dispatchEvent: () => false,
    }) as MediaQueryList;
}

afterEach(() => {
  vi.useRealTimers();
  if (!conDocumento) return;
  cleanup();
  olvidarPliegues();
  window.localStorage.clear();
  ponerPuente(null);
  olvidarAjustes();
  aplicarIdioma("es");
  document.documentElement.removeAttribute("data-theme");
});
