// Answers the program's native file dialog as a person would, on the private display
// the journeys run in: the dialog is found among the program's windows, given the
// keyboard, and told a path in its location field. Nothing of this reaches the page:
// only keys go to the dialog, from outside the program.
import { execFile } from "node:child_process";
import { promisify } from "node:util";

import { esperar, procesosDe, programaDeEntorno } from "./webdriver.mjs";

const correr = promisify(execFile);
const pausa = (ms) => new Promise((listo) => setTimeout(listo, ms));

async function xdotool(...argumentos) {
  const { stdout } = await correr("xdotool", argumentos, { timeout: 10_000 });
  return stdout.trim();
}

// The visible windows of the running program, by id, with their titles.
async function ventanas() {
  const todas = [];
  for (const pid of procesosDe(programaDeEntorno())) {
    // xdotool answers 1 when it finds none.
    const ids = await xdotool("search", "--onlyvisible", "--pid", String(pid), "").catch(() => "");
    for (const id of ids.split("\n").filter(Boolean)) {
      todas.push({ id, titulo: await xdotool("getwindowname", id).catch(() => "") });
    }
  }
  return todas;
}

// Waits for the file dialog, picks `ruta` in it and waits until it closes. The dialog
// is the program's one named window besides the main one: it has no title of its own,
// so the toolkit names it after the program, while the toolkit's helper windows have
// no name at all.
export async function elegirEnDialogo(ruta, { principal = "Velmar Zelto" } = {}) {
  const dialogo = await esperar(
    async () => (await ventanas()).find((v) => v.titulo !== "" && v.titulo !== principal),
    { que: "el diálogo de archivos" },
  );
  // The location field opens with the keyboard and takes a moment to come up, more on
  // a loaded machine; until the dialog closes, the field is opened again, emptied and
  // given the path once more, each time waiting longer.
  for (let intento = 1; ; intento++) {
    await xdotool("windowfocus", "--sync", dialogo.id);
    await xdotool("key", "--clearmodifiers", "ctrl+l");
    await pausa(300 * intento);
    await xdotool("key", "--clearmodifiers", "ctrl+a");
    await xdotool("type", "--delay", "10", ruta);
    await pausa(200 * intento);
    await xdotool("key", "Return");
    const cerrado = await esperar(async () => !(await ventanas()).some((v) => v.id === dialogo.id), {
      que: "que se cierre el diálogo de archivos",
      limite: 5000,
    }).then(
      () => true,
      (e) => {
        if (intento === 3) throw e;
        return false;
      },
    );
    if (cerrado) return;
  }
}
