// The page "copia": a password-protected backup of the books, its restore, and the
// erasure of everything on this computer, each through the native side's own dialog
// and command. Each runs once at a time, and reports its own failure.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { Boton } from "../armazon/kit/Boton";
import { Campo } from "../armazon/kit/Campo";
import { Confirmar } from "../armazon/kit/Confirmar";
import { correrUnaVez } from "../armazon/kit/enCurso";
import { Icono } from "../armazon/kit/Icono";
import { fechaDeHoy } from "../capaDatos/fechas";
import { usarTextos } from "../tablasDeTexto/textos";
import { borrarTodo, ESPERA_ANTES_DE_RECARGAR, guardarCopia, pagina, restaurarCopia } from "./copia";
import { borradoConfirmado, claveDeCopiaLista, claveDeRestauracionLista, clavesNoCoinciden } from "./reglas";

// The three move the same books: one of them at a time.
const LIBROS = { tipo: "copia", id: "libros" };

// Runs a native step once, with its own "running" flag; a failure shows the mapped text
// under the area and leaves the form as it is.
function usarPaso(area: string) {
  const { avisar, error } = usarMarco();
  const [corriendo, ponerCorriendo] = useState(false);
  const correr = async <T,>(paso: () => Promise<T>): Promise<{ ok: true; valor: T } | { ok: false }> => {
    const corrida = correrUnaVez(LIBROS, paso);
    if (corrida === null) return { ok: false };
    ponerCorriendo(true);
    try {
      return { ok: true, valor: await corrida };
    } catch (falla) {
      avisar(error(falla, area), "error");
      return { ok: false };
    } finally {
      ponerCorriendo(false);
    }
  };
  return { corriendo, correr };
}

function Titulo({ icono, texto }: { icono?: "shield-lock"; texto: string }) {
  return (
    <h2 class="titulo-con-icono">
      {icono && <Icono nombre={icono} />}
      {texto}
    </h2>
  );
}

function GuardarCopia() {
  const { avisar } = usarMarco();
  const { t } = usarTextos();
  const { corriendo, correr } = usarPaso("copia");
  const [clave, ponerClave] = useState("");
  const [repetida, ponerRepetida] = useState("");
  const guardar = async () => {
    if (!claveDeCopiaLista(clave, repetida)) return;
    const r = await correr(() => guardarCopia(clave, fechaDeHoy()));
    if (!r.ok) return;
    if (r.valor) avisar(t("ajustes.copia.guardada"), "ok");
    // Saved or cancelled, the password does not stay on the screen.
    ponerClave("");
    ponerRepetida("");
  };
  return (
    <section class="tarjeta">
      <Titulo icono="shield-lock" texto={t("ajustes.copia.guardarTitulo")} />
      <p class="nota">{t("ajustes.copia.guardarTexto")}</p>
      <Aviso clase="atencion" titulo={t("ajustes.copia.atencion")} />
      <div class="rejilla-ajustes">
        <Campo etiqueta={t("ajustes.copia.contrasena")} ayuda={t("ajustes.copia.contrasenaAyuda")}>
          <input
            type="password"
            autoComplete="new-password"
            value={clave}
            onInput={(e) => ponerClave((e.currentTarget as HTMLInputElement).value)}
          />
        </Campo>
        <Campo
          etiqueta={t("ajustes.copia.repetir")}
          error={clavesNoCoinciden(clave, repetida) ? t("ajustes.copia.noCoinciden") : undefined}
        >
          <input
            type="password"
            autoComplete="new-password"
            value={repetida}
            onInput={(e) => ponerRepetida((e.currentTarget as HTMLInputElement).value)}
          />
        </Campo>
      </div>
      <div class="pie-tarjeta">
        <Boton
          tipo="primario"
          icono="download"
          deshabilitado={corriendo || !claveDeCopiaLista(clave, repetida)}
          onClick={() => void guardar()}
        >
          {corriendo ? t("ajustes.copia.guardando") : t("ajustes.copia.guardar")}
        </Boton>
      </div>
    </section>
  );
}

function RestaurarCopia() {
  const { avisar } = usarMarco();
  const { t } = usarTextos();
  const { corriendo, correr } = usarPaso("copia");
  const [clave, ponerClave] = useState("");
  const [confirmando, ponerConfirmando] = useState(false);
  const restaurar = async () => {
    const r = await correr(() => restaurarCopia(clave));
    if (!r.ok || !r.valor) return;
    avisar(t("ajustes.copia.restaurada"), "ok");
    setTimeout(() => pagina.recargar(), ESPERA_ANTES_DE_RECARGAR);
  };
  return (
    <section class="tarjeta">
      <Titulo texto={t("ajustes.copia.restaurarTitulo")} />
      <p class="nota">{t("ajustes.copia.restaurarTexto")}</p>
      <div class="rejilla-ajustes">
        <Campo etiqueta={t("ajustes.copia.contrasena")}>
          <input
            type="password"
            autoComplete="off"
            value={clave}
            onInput={(e) => ponerClave((e.currentTarget as HTMLInputElement).value)}
          />
        </Campo>
      </div>
      <div class="pie-tarjeta">
        <Boton
          icono="upload"
          deshabilitado={corriendo || !claveDeRestauracionLista(clave)}
          onClick={() => ponerConfirmando(true)}
        >
          {corriendo ? t("ajustes.copia.restaurando") : t("ajustes.copia.restaurar")}
        </Boton>
      </div>
      {confirmando && (
        <Confirmar
          titulo={t("ajustes.copia.restaurar")}
          texto={t("ajustes.copia.restaurarConfirmar")}
          textoBoton={t("ajustes.copia.restaurar")}
          peligro
          alConfirmar={() => void restaurar()}
          alCerrar={() => ponerConfirmando(false)}
        />
      )}
    </section>
  );
}

function BorrarTodo() {
  const { t } = usarTextos();
  const { corriendo, correr } = usarPaso("borrar");
  const [texto, ponerTexto] = useState("");
  const [confirmando, ponerConfirmando] = useState(false);
  const borrar = async () => {
    // Sent as typed; the native side trims it.
    const r = await correr(() => borrarTodo(texto));
    if (r.ok) pagina.recargar();
  };
  return (
    <section class="tarjeta">
      <Titulo texto={t("ajustes.copia.borrarTitulo")} />
      <p class="nota">{t("ajustes.copia.borrarTexto")}</p>
      <div class="rejilla-ajustes">
        <Campo etiqueta={t("ajustes.copia.confirmar")}>
          <input
            type="text"
            autoComplete="off"
            value={texto}
            onInput={(e) => ponerTexto((e.currentTarget as HTMLInputElement).value)}
          />
        </Campo>
      </div>
      <div class="pie-tarjeta">
        <Boton
          tipo="peligro"
          icono="trash3"
          deshabilitado={corriendo || !borradoConfirmado(texto)}
          onClick={() => ponerConfirmando(true)}
        >
          {corriendo ? t("ajustes.copia.borrando") : t("ajustes.copia.borrar")}
        </Boton>
      </div>
      {confirmando && (
        <Confirmar
          titulo={t("ajustes.copia.borrarTitulo")}
          texto={t("ajustes.copia.borrarConfirmar")}
          textoBoton={t("ajustes.copia.borrar")}
          peligro
          alConfirmar={() => void borrar()}
          alCerrar={() => ponerConfirmando(false)}
        />
      )}
    </section>
  );
}

export function PaginaCopia() {
  return (
    <>
      <GuardarCopia />
      <RestaurarCopia />
      <BorrarTodo />
    </>
  );
}
