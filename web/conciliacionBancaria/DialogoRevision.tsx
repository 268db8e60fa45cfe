// The review of a statement file before anything is stored: the column of each field,
// read again whenever the person changes one, the lines that could not be read, and
// the lines that repeat stored ones, which are kept only when ticked.
import { useRef, useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { Boton } from "../armazon/kit/Boton";
import { CampoCasilla } from "../armazon/kit/CampoCasilla";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { BotonCancelar, Dialogo } from "../armazon/kit/Dialogo";
import { Tabla } from "../armazon/kit/Tabla";
import { usarAccion } from "../armazon/usarAccion";
import { montoEscrito } from "../capaDatos/montos";
import { localeDe } from "../tablasDeTexto/idiomas";
import { usarTextos } from "../tablasDeTexto/textos";
import { leerEstadoCuenta, type Campo, type EstadoLeido } from "./estadoDeCuenta";
import { guardarLineas } from "./lineas";
import { alternarElegida, avisoDeErrores, mapeoConCambio, selectoresDeRevision } from "./revision";

export interface ArchivoLeido {
  cuentaId: string;
  archivo: string;
  texto: string;
  leido: EstadoLeido;
}

export function DialogoRevision({
  cuentaId,
  archivo,
  texto,
  leido: primero,
  alCerrar,
}: ArchivoLeido & { alCerrar: () => void }) {
  const { t, idioma } = usarTextos();
  const { avisar, error, fecha } = usarMarco();
  const correr = usarAccion();
  const [leido, ponerLeido] = useState(primero);
  const [elegidas, ponerElegidas] = useState<ReadonlySet<number>>(new Set());
  // Only the reading of the latest choice is shown, whatever order the readings end in.
  const ultima = useRef(0);
  // After a failed reading the selectors are drawn again, so the one just changed shows
  // the column the lines were read with.
  const [, redibujar] = useState(0);

  const releer = async (campo: Campo, indice: number) => {
    const esta = ++ultima.current;
    try {
      const nuevo = await leerEstadoCuenta(cuentaId, texto, mapeoConCambio(leido.mapa, campo, indice));
      if (esta === ultima.current) ponerLeido(nuevo);
    } catch (falla) {
      if (esta !== ultima.current) return;
      avisar(error(falla, "conciliacion"), "error");
      redibujar((n) => n + 1);
    }
  };

  const guardar = async () => {
    let guardadas = 0;
    const hecho = await correr(
      async () => {
        guardadas = await guardarLineas(cuentaId, archivo, leido.lineas, elegidas);
      },
      undefined,
      "conciliacion",
      { tipo: "lineas_banco", id: cuentaId },
    );
    if (!hecho) return;
    avisar(t("conciliacion.guardadas", { n: guardadas }), "ok");
    alCerrar();
  };

  const errores = avisoDeErrores(leido.errores);
  return (
    <Dialogo
      titulo={t("conciliacion.revision.titulo", { archivo })}
      tamano="ancho"
      alCerrar={alCerrar}
      pie={
        <>
          <BotonCancelar />
          <Boton tipo="primario" deshabilitado={leido.lineas.length === 0} onClick={guardar}>
            {t("conciliacion.revision.guardar")}
          </Boton>
        </>
      }
    >
      <p class="nota">{t("conciliacion.revision.texto")}</p>
      <div class="campos columnas-revision">
        {selectoresDeRevision(leido).map((s) => (
          <CampoOpciones
            key={s.campo}
            etiqueta={s.titulo}
            valor={String(s.valor)}
            opciones={s.opciones.map((o) => ({ valor: String(o.valor), texto: o.texto }))}
            alCambiar={(v) => v !== null && void releer(s.campo, Number(v))}
          />
        ))}
      </div>
      {errores && <Aviso clase="atencion" titulo={errores.titulo} texto={errores.texto} />}
      {leido.lineas.length > 0 && (
        <Tabla
          filas={leido.lineas}
          clave={(l) => l.fila}
          columnas={[
            { titulo: t("conciliacion.revision.fila"), numerica: true, celda: (l) => l.fila },
            // In the app's date format, as every other screen shows a day.
            { titulo: t("comun.fecha"), celda: (l) => fecha(l.fecha) },
            { titulo: t("comun.descripcion"), larga: true, celda: (l) => l.descripcion },
            { titulo: t("comun.monto"), numerica: true, celda: (l) => montoEscrito(l.monto_c, localeDe(idioma)) },
            {
              titulo: "",
              celda: (l) =>
                l.duplicada && (
                  <CampoCasilla
                    etiqueta={t(
                      l.enElArchivo
                        ? "conciliacion.revision.repetidaEnElArchivo"
                        : "conciliacion.revision.guardarIgual",
                    )}
                    marcada={elegidas.has(l.fila)}
                    alCambiar={() => ponerElegidas((e) => alternarElegida(e, l.fila))}
                  />
                ),
            },
          ]}
        />
      )}
    </Dialogo>
  );
}
