// Asking what is already being asked: one request while it runs, whoever asks, and a
// fresh one once it has settled, whether it answered or failed.
import { expect, test } from "vitest";

import { invocarCompartido } from "./puente";
import { ponerPuenteDePrueba } from "./puenteDePrueba";

test("las llamadas iguales mientras una corre comparten su respuesta; las distintas no", async () => {
  const soltar = new Map<string, (r: unknown) => void>();
  const responder = (programa: string, r: unknown) => soltar.get(programa)?.(r);
  const p = ponerPuenteDePrueba({
    zelto_ia_estado: (a: Record<string, unknown>) => new Promise((r) => soltar.set(String(a.programa), r)),
  });
  const primera = invocarCompartido("zelto_ia_estado", { programa: "claude" });
  const segunda = invocarCompartido("zelto_ia_estado", { programa: "claude" });
  const otra = invocarCompartido("zelto_ia_estado", { programa: "codex" });
  await Promise.resolve();
  expect(p.llamadasA("zelto_ia_estado")).toEqual([{ programa: "claude" }, { programa: "codex" }]);
  responder("claude", { estado: "disponible" });
  responder("codex", { estado: "ausente" });
  expect(await primera).toEqual({ estado: "disponible" });
  expect(await segunda).toEqual({ estado: "disponible" });
  expect(await otra).toEqual({ estado: "ausente" });
  const despues = invocarCompartido("zelto_ia_estado", { programa: "claude" });
  await Promise.resolve();
  expect(p.llamadasA("zelto_ia_estado")).toHaveLength(3);
  responder("claude", { estado: "sin_sesion" });
  expect(await despues).toEqual({ estado: "sin_sesion" });
});

test("un rechazo llega a todos los que esperaban, y la siguiente llamada pregunta de nuevo", async () => {
  let veces = 0;
  const p = ponerPuenteDePrueba({
    zelto_ia_estado: async () => {
      veces += 1;
      if (veces === 1) throw "no se pudo preparar la carpeta temporal: sin espacio";
      return { estado: "disponible" };
    },
  });
  const a = invocarCompartido("zelto_ia_estado", { programa: "claude" });
  const b = invocarCompartido("zelto_ia_estado", { programa: "claude" });
  await expect(a).rejects.toBe("no se pudo preparar la carpeta temporal: sin espacio");
  await expect(b).rejects.toBe("no se pudo preparar la carpeta temporal: sin espacio");
  expect(await invocarCompartido("zelto_ia_estado", { programa: "claude" })).toEqual({ estado: "disponible" });
  expect(p.llamadasA("zelto_ia_estado")).toHaveLength(2);
});

test("un puente nuevo empieza sin llamadas compartidas", async () => {
  ponerPuenteDePrueba({ zelto_ia_estado: () => new Promise(() => {}) });
  void invocarCompartido("zelto_ia_estado", { programa: "claude" });
  const p = ponerPuenteDePrueba({ zelto_ia_estado: { estado: "ausente" } });
  expect(await invocarCompartido("zelto_ia_estado", { programa: "claude" })).toEqual({ estado: "ausente" });
  expect(p.llamadasA("zelto_ia_estado")).toHaveLength(1);
});
