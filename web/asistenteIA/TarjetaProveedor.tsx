// One provider's card: its state, and what takes it to "Conectado": installing the
// agent, connecting the person's account, choosing it. While an installation or a
// sign-in of this provider runs, the card reads both records once a second.
import { useEffect, useRef, useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { BarraAvance } from "../armazon/kit/BarraAvance";
import { Boton } from "../armazon/kit/Boton";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { Etiqueta } from "../armazon/kit/Etiqueta";
import { usarAccion } from "../armazon/usarAccion";
import { abrirEnlace } from "../capaDatos/bitacora";
import { usarTextos } from "../tablasDeTexto/textos";
import {
  cancelarIngreso,
  colorDeEstado,
  consultarEstadoIa,
  entregarCodigo,
  ingresarAgente,
  instalarAgente,
  leerIngreso,
  leerInstalables,
  leerInstalacion,
  NOMBRES,
  type AvanceInstalacion,
  type EstadoIa,
  type EstadoIngreso,
  type Proveedor,
} from "./proveedores";

export const CADA_CUANTO_LEER = 1000;

const enMarcha = (a: AvanceInstalacion | null) => a !== null && (a.fase === "descargando" || a.fase === "preparando");

const otroProveedor = (programa: Proveedor): Proveedor => (programa === "claude" ? "codex" : "claude");

export function TarjetaProveedor({ programa }: { programa: Proveedor }) {
  const { ajustes, guardar } = usarMarco();
  const correr = usarAccion();
  const { t } = usarTextos();
  const nombre = NOMBRES[programa];
  const [estado, ponerEstado] = useState<EstadoIa | null>(null);
  const [consultas, ponerConsultas] = useState(0);
  const [avance, ponerAvance] = useState<AvanceInstalacion | null>(null);
  const [ingreso, ponerIngreso] = useState<EstadoIngreso | null>(null);
  const [falloConectar, ponerFalloConectar] = useState(false);
  const [codigo, ponerCodigo] = useState("");
  const [ocupada, ponerOcupada] = useState(false);
  const [instalable, ponerInstalable] = useState(true);
  // Why the last install request was refused, in words; empty when it was not.
  const [rechazo, ponerRechazo] = useState("");
  const enCurso = useRef(false);
  // The records as last known, for the poll to see an end only once.
  const ultimoAvance = useRef(avance);
  const ultimoIngreso = useRef(ingreso);
  ultimoAvance.current = avance;
  ultimoIngreso.current = ingreso;

  const volverAConsultar = () => ponerConsultas((n) => n + 1);

  useEffect(() => {
    let vigente = true;
    void consultarEstadoIa(programa).then((e) => {
      if (vigente) ponerEstado(e);
    });
    return () => {
      vigente = false;
    };
  }, [programa, consultas]);

  useEffect(() => {
    let vigente = true;
    void leerInstalables().then((i) => {
      if (vigente) ponerInstalable(i[programa]);
    });
    return () => {
      vigente = false;
    };
  }, [programa]);

  const instalando = enMarcha(avance);
  const ingresando = ingreso?.activo === true;

  useEffect(() => {
    if (!instalando && !ingresando) return;
    // Dropped when the poll stops, so a late read cannot bring back a forgotten sign-in.
    let vigente = true;
    const leer = () => {
      void leerInstalacion().then((a) => {
        if (!vigente || a === null || a.programa !== programa) return;
        const antes = ultimoAvance.current;
        ponerAvance(a);
        if (enMarcha(antes) && !enMarcha(a)) volverAConsultar();
      });
      void leerIngreso().then((i) => {
        if (!vigente || i === null || i.programa !== programa) return;
        const antes = ultimoIngreso.current;
        ponerIngreso(i);
        if (antes?.activo === true && i.terminado) volverAConsultar();
      });
    };
    const reloj = setInterval(leer, CADA_CUANTO_LEER);
    return () => {
      vigente = false;
      clearInterval(reloj);
    };
  }, [instalando, ingresando, programa]);

  // One button press at a time per card: a double click starts nothing twice.
  const unaVez = async (accion: () => Promise<void>) => {
    if (enCurso.current) return;
    enCurso.current = true;
    ponerOcupada(true);
    try {
      await accion();
    } finally {
      enCurso.current = false;
      ponerOcupada(false);
    }
  };

  // A refusal says why in the person's words where it is one of ours; any other text
  // is the native side's own reason.
  const motivoDelRechazo = (rechazo: unknown): string => {
    const texto = typeof rechazo === "string" ? rechazo : rechazo instanceof Error ? rechazo.message : "";
    if (texto === "otra_instalacion") return t("ia.otraInstalacion", { otro: NOMBRES[otroProveedor(programa)] });
    if (texto === "sin_huella_codex") return t("ia.sinInstalador", { nombre });
    if (texto === "candado" || texto === "sin_nativo") return "";
    return t("ia.falloMotivo", { motivo: texto });
  };

  const instalar = () =>
    unaVez(async () => {
      ponerRechazo("");
      try {
        await instalarAgente(programa);
        ponerAvance({ programa, fase: "descargando", hechos: 0, total: 0, motivo: "" });
      } catch (falla) {
        ponerRechazo(motivoDelRechazo(falla));
        ponerAvance({ programa, fase: "fallo", hechos: 0, total: 0, motivo: "" });
      }
    });

  const conectar = () =>
    unaVez(async () => {
      ponerFalloConectar(false);
      try {
        await ingresarAgente(programa);
        ponerIngreso({
          activo: true,
          programa,
          pideCodigo: programa === "claude",
          url: "",
          terminado: false,
          exito: false,
        });
      } catch {
        ponerFalloConectar(true);
      }
    });

  const enviarCodigo = () =>
    unaVez(async () => {
      const escrito = codigo;
      ponerCodigo("");
      try {
        await entregarCodigo(escrito);
      } catch {
        ponerFalloConectar(true);
      }
    });

  const cancelar = () => {
    ponerIngreso(null);
    void cancelarIngreso(programa);
  };

  const elegida = ajustes.ia === programa;
  const usar = () => correr(() => guardar("ia", programa), undefined, "asistente", { tipo: "ajuste", id: "ia" });

  return (
    <section class={elegida ? "tarjeta tarjeta-proveedor elegida" : "tarjeta tarjeta-proveedor"} aria-label={nombre}>
      <div class="cabeza-proveedor">
        <h3>{nombre}</h3>
        <Etiqueta color={colorDeEstado(estado)}>
          {estado === null ? t("ia.consultando") : t(`ia.estados.${estado}`)}
        </Etiqueta>
        <span class="espacio" />
        <Boton tipo="fantasma" chico icono="arrow-repeat" onClick={volverAConsultar}>
          {t("ia.comprobar")}
        </Boton>
      </div>
      <p class="nota-proveedor">{t(`ia.nota.${programa}`)}</p>
      {estado !== null && estado !== "disponible" && (estado !== "ausente" || instalable) && (
        <p>{t(`ia.remedio.${estado}`, { nombre })}</p>
      )}
      {estado === "ausente" && !instalable && <p>{t("ia.sinInstalador", { nombre })}</p>}

      {avance?.fase === "descargando" && (
        <div class="avance-proveedor">
          <span>{t("ia.descargando", { nombre })}</span>
          <BarraAvance hechos={avance.hechos} total={avance.total} etiqueta={t("ia.descargando", { nombre })} />
        </div>
      )}
      {avance?.fase === "preparando" && (
        <div class="avance-proveedor">
          <span>{t("ia.preparando", { nombre })}</span>
          <BarraAvance etiqueta={t("ia.preparando", { nombre })} />
        </div>
      )}
      {avance?.fase === "fallo" && (
        <Aviso
          titulo={t("ia.falloInstalar", { nombre })}
          texto={
            rechazo || (avance.motivo !== "" ? t("ia.falloMotivo", { motivo: avance.motivo }) : t("comun.sinPerdida"))
          }
        />
      )}
      {falloConectar && <Aviso titulo={t("ia.falloConectar", { nombre })} texto={t("comun.sinPerdida")} />}

      {ingresando && (
        <div class="ingreso-proveedor">
          <p>{t("ia.ingresoAbierto", { nombre })}</p>
          {ingreso.url !== "" && (
            <Boton chico icono="box-arrow-up-right" onClick={() => void abrirEnlace(ingreso.url)}>
              {t("ia.abrirOtraVez")}
            </Boton>
          )}
          {ingreso.pideCodigo && (
            <form
              class="codigo-proveedor"
              onSubmit={(e) => {
                e.preventDefault();
                if (codigo.trim() !== "") void enviarCodigo();
              }}
            >
              <CampoTexto etiqueta={t("ia.codigo")} valor={codigo} alCambiar={ponerCodigo} />
              <Boton tipo="primario" chico enviar deshabilitado={codigo.trim() === "" || ocupada}>
                {t("ia.listo")}
              </Boton>
            </form>
          )}
          <Boton tipo="fantasma" chico onClick={cancelar}>
            {t("comun.cancelar")}
          </Boton>
        </div>
      )}

      <div class="acciones-proveedor">
        {estado === "ausente" && instalable && (
          <Boton tipo="primario" icono="download" onClick={() => void instalar()} deshabilitado={ocupada}>
            {t("ia.instalar")}
          </Boton>
        )}
        {(estado === "sin_sesion" || estado === "vencido") && (
          <Boton tipo="primario" icono="person-circle" onClick={() => void conectar()} deshabilitado={ocupada}>
            {t("ia.conectar")}
          </Boton>
        )}
        {estado === "disponible" && !elegida && (
          <Boton tipo="primario" icono="check-lg" onClick={() => void usar()}>
            {t("ia.usarEsta")}
          </Boton>
        )}
        {estado === "disponible" && elegida && <Etiqueta color="verde">{t("ia.enUso")}</Etiqueta>}
      </div>
    </section>
  );
}
