// The assistant with the real program and a fake Claude in the person's own program
// folder: its card finds it signed in, "Usar esta" chooses it, a suggested question
// reaches it on its standard input with the summary of the books as the page computed
// it, its answer shows in the chat; a second question is cancelled while it runs; the
// window closed during a third leaves no agent process and no run folder behind.
import assert from "node:assert/strict";
import { chmodSync, existsSync, mkdirSync, readFileSync, readdirSync, realpathSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { test } from "node:test";

import { boton, llano, verTexto } from "./pagina.mjs";
import { Sesion, esperar, procesosDe, programaDeEntorno, escribirRegistros, fechaLocal } from "./webdriver.mjs";

const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");
// One of the folders the bridge looks in besides PATH; the desktop session's home is a
// throwaway one.
const carpetaFalsa = join(process.env.HOME, ".local", "bin");

// Signed in for "auth status"; for a question, keeps what came on its standard input and
// answers, or waits to be stopped when the question asks it to.
const CLAUDE_FALSO = `#!/bin/sh
d=$(cd "$(dirname "$0")" && pwd)
case "$1" in
  auth) echo '{"loggedIn": true}' ;;
  --version) echo "2.1.0 (Claude Code)" ;;
  -p)
    n=$(ls "$d" | grep -c '^pregunta-')
    cat > "$d/pregunta-$n.txt"
    if grep -q '^Esperá$' "$d/pregunta-$n.txt"; then
      echo $$ > "$d/agente-$n.pid"
      sleep 60 & echo $! > "$d/nieto-$n.pid"
      wait
    fi
    echo "Café Ñandú te debe todo: ¢113.000."
    ;;
esac
`;


const TARJETA_CLAUDE = "//section[@aria-label='Claude']";

// A process that has ended, or only waits to be collected.
const vivo = (pid) => {
  try {
    return !/\) Z /.test(readFileSync(`/proc/${pid}/stat`, "utf8"));
  } catch {
    return false;
  }
};
const pidsDeLaPregunta = (n) =>
  ["agente", "nieto"].map((que) => Number(readFileSync(join(carpetaFalsa, `${que}-${n}.pid`), "utf8")));
const carpetasDeCorrida = () =>
  readdirSync(process.env.XDG_RUNTIME_DIR || process.env.TMPDIR || "/tmp").filter((n) =>
    n.startsWith("velmar-zelto-ia-"),
  );

const preguntas = () =>
  readdirSync(carpetaFalsa)
    .filter((n) => n.startsWith("pregunta-"))
    .sort()
    .map((n) => readFileSync(join(carpetaFalsa, n), "utf8"));

test("un Claude falso: elegirlo, preguntarle con el resumen de los libros y cancelar la segunda pregunta", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  rmSync(carpetaFalsa, { recursive: true, force: true });
  mkdirSync(carpetaFalsa, { recursive: true });
  writeFileSync(join(carpetaFalsa, "claude"), CLAUDE_FALSO);
  chmodSync(join(carpetaFalsa, "claude"), 0o755);
  const programa = realpathSync(programaDeEntorno());
  const antes = new Set(procesosDe(programa));
  const sesion = await Sesion.abrir();
  let abierta = true;
  try {
    await verTexto(sesion, "¿Cómo vas a usar Finanzas?");
    const hoy = fechaLocal(new Date());
    escribirRegistros(sesion, { fecha: hoy });

    await sesion.pulsarXpath(boton("Asistente", "//nav"));
    await verTexto(sesion, "Conectá tu Claude o tu ChatGPT para usar el asistente");
    await esperar(async () => llano(await sesion.textoXpath(TARJETA_CLAUDE)).includes("Conectado"), {
      que: "Claude conectado en su tarjeta",
    });
    await sesion.pulsarXpath(boton("Usar esta", TARJETA_CLAUDE));
    await verTexto(sesion, "Podés empezar con:");
    await verTexto(sesion, "Claude conectado");

    await sesion.pulsarXpath(boton("¿Cuánto me deben mis clientes y quién está más atrasado?"));
    await verTexto(sesion, "Café Ñandú te debe todo: ¢113.000.");
    const [primera] = preguntas();
    const lineas = primera.split("\n").map(llano);
    assert.equal(lineas[1].startsWith("Contestá en español de Costa Rica, con voseo, claro"), true);
    assert.deepEqual(lineas.slice(6, 10), [
      "RESUMEN DE SUS NÚMEROS:",
      `Fecha de hoy: ${hoy}. Moneda: CRC. Perfil: sin elegir.`,
      "Por cobrar: 113.000,00 CRC (vencido: 0,00 CRC). Por pagar: 45.200,00 CRC. Dinero en cuentas: 0,00 CRC.",
      "Este mes: ingresos 100.000,00 CRC, gastos 40.000,00 CRC.",
    ]);
    assert.match(
      lineas[10],
      /^Facturas por cobrar \(cliente, número, días de atraso, saldo\): Café Ñandú, \S+, 0 días, 113\.000,00 CRC\.$/,
    );
    assert.deepEqual(lineas.slice(11, 13), [
      "Gastos por pagar (proveedor o descripción, días de atraso, saldo): Alquiler, 0 días, 45.200,00 CRC.",
      "Gastos del mes por categoría: Alquiler 45.200,00 CRC.",
    ]);
    assert.deepEqual(lineas.slice(-3), ["", "PREGUNTA:", "¿Cuánto me deben mis clientes y quién está más atrasado?"]);

    await sesion.escribirXpath("//label[span[normalize-space(.)='Tu pregunta']]//input", "Esperá");
    await sesion.pulsarXpath(boton("Preguntar"));
    await verTexto(sesion, "Claude está pensando…");
    await esperar(() => preguntas().length === 2, { que: "la segunda pregunta en el Claude falso" });
    await sesion.pulsarXpath(boton("Cancelar", "//div[contains(@class,'pensando')]"));
    await esperar(async () => !llano(await sesion.texto("body")).includes("Claude está pensando…"), {
      que: "que la pregunta cancelada termine",
    });
    const chat = llano(await sesion.texto("[role=log]"));
    assert.equal(chat.endsWith("Esperá"), true);
    assert.equal(llano(await sesion.texto("body")).includes("Tu pregunta quedó arriba"), false);
    await esperar(() => pidsDeLaPregunta(1).every((pid) => !vivo(pid)), { que: "el fin del agente cancelado" });

    // The window closes while a third question runs: the agent, what it started and its
    // run folder all go with the program.
    await sesion.escribirXpath("//label[span[normalize-space(.)='Tu pregunta']]//input", "Esperá", {
      limpiar: true,
    });
    await sesion.pulsarXpath(boton("Preguntar"));
    await esperar(() => existsSync(join(carpetaFalsa, "nieto-2.pid")), { que: "la tercera pregunta en el Claude falso" });
    const [agente, nieto] = pidsDeLaPregunta(2);
    assert.equal(vivo(agente) && vivo(nieto), true);
    assert.equal(carpetasDeCorrida().length > 0, true);
    abierta = false;
    await sesion.cerrar();
    await esperar(() => procesosDe(programa).filter((id) => !antes.has(id)).length === 0, {
      que: "el fin del programa",
    });
    await esperar(() => !vivo(agente) && !vivo(nieto), { que: "que ningún proceso del agente quede" });
    assert.deepEqual(carpetasDeCorrida(), []);
  } finally {
    if (abierta) await sesion.cerrar();
    rmSync(carpetaFalsa, { recursive: true, force: true });
  }
});
