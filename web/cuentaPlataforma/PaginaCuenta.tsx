// The settings page "velmar": the optional link of this installation to the platform
// account, with the sign-in form while not linked and the account and the unlink
// while linked. The session itself never reaches this page.
import { useState } from "preact/hooks";

import { avisarCambio } from "../capaDatos/cambio";
import { anotarError } from "../capaDatos/bitacora";
import { codigoDeFalla } from "../capaDatos/errores";
import { Aviso } from "../armazon/kit/Aviso";
import { Boton } from "../armazon/kit/Boton";
import { Campo } from "../armazon/kit/Campo";
import { ConDatos } from "../armazon/kit/ConDatos";
import { correrUnaVez } from "../armazon/kit/enCurso";
import { Encabezado } from "../armazon/kit/Encabezado";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { usarTextos } from "../tablasDeTexto/textos";
import { AREA_BITACORA, conectarCuenta, desconectarCuenta } from "./cuenta";
import { codigoDeCuenta, type CodigoCuenta } from "./errorCuenta";
import { leerVistaDeCuenta, type VistaDeCuenta } from "./registro";

// Linking and unlinking move the same row: one of them at a time.
const VINCULO = { tipo: "velmar", id: "vinculo" };

function Vinculada({ cuenta, alDesconectar }: { cuenta: VistaDeCuenta; alDesconectar: (confirmado: boolean) => void }) {
  const { t } = usarTextos();
  const correr = usarAccion();
  const desconectar = () =>
    void correr(
      async () => alDesconectar(await desconectarCuenta()),
      t("ajustes.velmar.desconectada"),
      AREA_BITACORA,
      VINCULO,
    );
  return (
    <>
      <Aviso
        clase="ok"
        titulo={t("ajustes.velmar.conectadoComo", { nombre: cuenta.nombre, correo: cuenta.correo })}
        texto={cuenta.empresa ? t("ajustes.velmar.empresa", { empresa: cuenta.empresa }) : undefined}
      />
      <p class="nota">{t("ajustes.velmar.queSuma")}</p>
      <Boton icono="power" onClick={desconectar}>
        {t("ajustes.velmar.desconectar")}
      </Boton>
    </>
  );
}

function Formulario({ alConectar }: { alConectar: () => void }) {
  const { t } = usarTextos();
  const [correo, ponerCorreo] = useState("");
  const [clave, ponerClave] = useState("");
  const [enviando, ponerEnviando] = useState(false);
  const [falla, ponerFalla] = useState<CodigoCuenta | null>(null);

  const enviar = async (e: Event) => {
    e.preventDefault();
    if (correo.trim() === "" || clave === "") return;
    const corrida = correrUnaVez(VINCULO, () => conectarCuenta(correo, clave));
    if (corrida === null) return;
    ponerEnviando(true);
    ponerFalla(null);
    try {
      await corrida;
      ponerClave("");
      alConectar();
    } catch (f) {
      // Only the code is logged; a failure that is not the account's counts as the
      // service not answering.
      anotarError(AREA_BITACORA, `conectar: ${codigoDeCuenta(f) ?? codigoDeFalla(f)}`);
      ponerFalla(codigoDeCuenta(f) ?? "servidor");
    } finally {
      ponerEnviando(false);
    }
  };

  return (
    <form onSubmit={(e) => void enviar(e)}>
      {falla && <Aviso titulo={t(`registro.falla.${falla}`)} texto={t("ajustes.velmar.sigueLocal")} />}
      <Campo etiqueta={t("registro.correo")}>
        <input
          type="email"
          autoComplete="username"
          value={correo}
          onInput={(e) => ponerCorreo(e.currentTarget.value)}
        />
      </Campo>
      <Campo etiqueta={t("registro.contrasena")}>
        <input
          type="password"
          autoComplete="current-password"
          value={clave}
          onInput={(e) => ponerClave(e.currentTarget.value)}
        />
      </Campo>
      <Boton
        tipo="primario"
        icono="cloud-check"
        enviar
        deshabilitado={enviando || correo.trim() === "" || clave === ""}
      >
        {enviando ? t("registro.esperando") : t("registro.conectar")}
      </Boton>
      <p class="nota">{t("registro.notaClave")}</p>
    </form>
  );
}

export function PaginaCuenta() {
  const { t } = usarTextos();
  const cuenta = usarDatos(leerVistaDeCuenta);
  // Kept here, not in the linked view, so it stays in sight above the form that
  // replaces that view.
  const [sinConfirmar, ponerSinConfirmar] = useState(false);
  return (
    <section class="tarjeta">
      <Encabezado titulo={t("ajustes.velmar.titulo")} texto={t("ajustes.velmar.texto")} />
      {sinConfirmar && <Aviso clase="atencion" titulo={t("ajustes.velmar.sinConfirmar")} />}
      <ConDatos datos={cuenta}>
        {(c) =>
          c.conectada ? (
            <Vinculada cuenta={c} alDesconectar={(confirmado) => ponerSinConfirmar(!confirmado)} />
          ) : (
            <Formulario
              alConectar={() => {
                ponerSinConfirmar(false);
                avisarCambio();
                cuenta.recargar();
              }}
            />
          )
        }
      </ConDatos>
    </section>
  );
}
