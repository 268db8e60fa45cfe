// The journeys' side of the file-chooser portal stand-in (build/zelto-portal-prueba):
// it owns the portal's name on the private session bus, and the program, started with
// GTK_USE_PORTAL=1, sends it its native open and save dialogs. A journey queues the
// answer of the next dialog (a path, or null for a cancel) and reads what each dialog
// proposed.
import { spawn } from "node:child_process";
import { dirname, join } from "node:path";
import { createInterface } from "node:readline";

import { esperar, programaDeEntorno } from "./webdriver.mjs";

export async function abrirPortal() {
  const hijo = spawn(join(dirname(programaDeEntorno()), "zelto-portal-prueba"), [], {
    stdio: ["pipe", "pipe", "inherit"],
  });
  const dialogos = [];
  let listo = false;
  createInterface({ input: hijo.stdout }).on("line", (linea) => {
    if (linea === "listo") listo = true;
    else dialogos.push(JSON.parse(linea));
  });
  const salida = new Promise((fin) => hijo.on("close", fin));
  await esperar(() => listo || hijo.exitCode !== null, { que: "el portal de prueba" });
  if (!listo) throw new Error("el portal de prueba no arrancó");
  return {
    // The environment lines the program needs to use it. The switch also sends GIO's
    // network monitor and proxy lookup to the portal, which this one does not serve:
    // those keep the implementations a plain start picks, or the driver's own
    // connection to the program never comes up.
    entorno: "GTK_USE_PORTAL=1\nGIO_USE_NETWORK_MONITOR=netlink\nGIO_USE_PROXY_RESOLVER=libproxy\n",
    responder(ruta) {
      hijo.stdin.write(`${ruta ?? ""}\n`);
    },
    // The dialogs asked so far: {metodo, nombre, filtros}.
    dialogos,
    async cerrar() {
      hijo.stdin.end();
      await salida;
    },
  };
}
