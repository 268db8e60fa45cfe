// The platform account with the real program against the loopback stand-in of the
// account service: linked from the settings page, the top bar shows the link from the
// next start on, and the link is kept across starts. The web view reaches the stand-in
// under the build's own host names through the stand-in's tunnel and trusts its
// certificate for those hosts only, which the program allows only under automation.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { test } from "node:test";

import { hacerCertificado } from "../web/cuentaPlataforma/certificadoDePrueba.mjs";
import { abrirServicioDePrueba } from "../web/cuentaPlataforma/servicioDePrueba.mjs";
import { Sesion, programaDeEntorno } from "./webdriver.mjs";

const carpetaDatos = join(process.env.XDG_DATA_HOME, "com.trelix.velmarZelto");

// The build settings the program was made with: the two origins and the client key.
function ajustesDeConstruccion() {
  const cache = readFileSync(join(dirname(programaDeEntorno()), "CMakeCache.txt"), "utf8");
  const leer = (nombre) => new RegExp(`^${nombre}:[A-Z]+=(.*)$`, "m").exec(cache)?.[1] ?? "";
  return {
    origenes: [leer("ZELTO_ORIGEN_CUENTAS"), leer("ZELTO_ORIGEN_API")],
    clave: leer("ZELTO_CLAVE_CUENTAS"),
  };
}

const ANA = { correo: "ana@velmar.cr", clave: "Secreta 1", nombre: "Ana Mora", empresa: "Café La Esquina" };

test("conectar desde Ajustes, ver la barra conectada al volver a abrir, y que se mantenga", async () => {
  rmSync(carpetaDatos, { recursive: true, force: true });
  const { origenes, clave } = ajustesDeConstruccion();
  const hosts = origenes.map((o) => new URL(o).hostname);
  const certificado = hacerCertificado(hosts);
  const servicio = await abrirServicioDePrueba({
    certificado: certificado.certificado,
    llave: certificado.llave,
    clavePublica: clave,
    hostsDelTunel: hosts,
  });
  servicio.agregarCuenta(ANA);
  const trabajo = mkdtempSync(join(tmpdir(), "zelto-cuenta-e2e-"));
  const entorno = join(trabajo, "entorno");
  writeFileSync(entorno, `ZELTO_PRUEBA_TUNEL=${servicio.tunel}\nZELTO_PRUEBA_CERTIFICADO=${certificado.certificado}\n`);
  const abrir = () => Sesion.conEntorno(entorno);

  try {
    let sesion = await abrir();
    try {
      await sesion.esperarTexto("Sin conectar a Velmar");
      await sesion.pulsarBoton("Ajustes");
      await sesion.pulsarBoton("Conexión con Velmar");
      await sesion.escribirEnCampo("Correo de tu cuenta de Velmar", ANA.correo);
      await sesion.escribirEnCampo("Contraseña de Velmar", ANA.clave);
      await sesion.pulsarBoton("Conectar con Velmar");
      await sesion.esperarTexto("Conectado como Ana Mora (ana@velmar.cr)");
      assert.equal(servicio.vinculos.size, 1);
      // Through the tunnel, under the build's own host names.
      assert.ok(servicio.tuneles.includes(hosts[0]));
      assert.ok(servicio.pedidos.every((p) => hosts.includes(p.host.replace(/:\d+$/, ""))));
    } finally {
      await sesion.cerrar();
    }

    for (const vez of ["al volver a abrir", "y la vez siguiente"]) {
      sesion = await abrir();
      try {
        await sesion.esperarTexto("Conectado con Velmar", { que: `la barra conectada ${vez}` });
        await sesion.pulsarBoton("Conectado con Velmar");
        await sesion.esperarTexto("Conectado como Ana Mora (ana@velmar.cr)");
        assert.match(await sesion.texto("body"), /Empresa: Café La Esquina/);
      } finally {
        await sesion.cerrar();
      }
    }
    // Every start checked the link with the service.
    assert.ok(servicio.pedidosA("/rest/v1/rpc/sw_desktop_app_link_velmar").length >= 3);
  } finally {
    await servicio.cerrar();
    certificado.borrar();
    rmSync(trabajo, { recursive: true, force: true });
    rmSync(carpetaDatos, { recursive: true, force: true });
  }
});
