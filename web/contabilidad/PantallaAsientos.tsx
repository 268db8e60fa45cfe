// The journal: the newest entries of one currency, the main one unless the person chooses
// another the books hold, with their state (and, when the books hold more, a note saying
// where the rest are), the entry opened to read or print, drafts edited, posted or
// deleted, and manual or opening entries reversed with a reason.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Confirmar } from "../armazon/kit/Confirmar";
import { EstadoDocumento } from "../armazon/kit/EstadoDocumento";
import { Tabla, type AccionFila, type Columna } from "../armazon/kit/Tabla";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos, usarDatosDelFiltro } from "../armazon/usarDatos";
import { monedasDeAsientos, monedasDelFiltro } from "../motorContable";
import { esClaveTexto, usarTextos } from "../tablasDeTexto/textos";
import { DialogoAsiento } from "./DialogoAsiento";
import { DialogoAsientoNuevo } from "./DialogoAsientoNuevo";
import {
  borrarBorrador,
  hayMasAsientos,
  LIMITE_DIARIO,
  listarAsientos,
  mayorizarBorrador,
  revertirAsiento,
  seRevierteDesdeElDiario,
  type FilaDiario,
} from "./diario";

export const MINIMO_MOTIVO = 3;

// The origin's label; an origin without one shows as stored.
export function etiquetaDeOrigen(t: ReturnType<typeof usarTextos>["t"], origen: string): string {
  const clave = `reportes.origenes.${origen}`;
  return esClaveTexto(clave) ? t(clave) : origen;
}

export function PantallaAsientos() {
  const { ajustes, dinero, fecha } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const [elegida, ponerElegida] = useState<string | null>(null);
  const moneda = elegida ?? ajustes.moneda;
  const monedas = usarDatos(monedasDeAsientos);
  const asientos = usarDatosDelFiltro(moneda, () => listarAsientos(moneda));
  // Said only when there are more: a journal that holds every entry needs no note.
  const hayMas = usarDatosDelFiltro(moneda, () => hayMasAsientos(moneda));
  const [abierto, ponerAbierto] = useState<FilaDiario | null>(null);
  const [nuevo, ponerNuevo] = useState(false);
  const [aEditar, ponerAEditar] = useState<FilaDiario | null>(null);
  const [aRevertir, ponerARevertir] = useState<FilaDiario | null>(null);

  const registro = (f: FilaDiario) => ({ tipo: "asiento", id: f.id });
  const columnas: Columna<FilaDiario>[] = [
    { titulo: t("contabilidad.diario.numero"), numerica: true, ancho: "64px", celda: (f) => f.numero },
    { titulo: t("comun.fecha"), celda: (f) => fecha(f.fecha) },
    { titulo: t("comun.descripcion"), larga: true, celda: (f) => f.descripcion },
    { titulo: t("contabilidad.diario.origen"), celda: (f) => etiquetaDeOrigen(t, f.origen) },
    { titulo: t("comun.estado"), celda: (f) => <EstadoDocumento estado={f.estado} /> },
    { titulo: t("comun.monto"), numerica: true, celda: (f) => dinero(f.total_c, f.moneda) },
  ];

  const acciones = (f: FilaDiario): AccionFila[] => [
    {
      clave: "ver",
      texto: t("contabilidad.diario.ver"),
      icono: "eye",
      soloIcono: true,
      alHacer: () => ponerAbierto(f),
    },
    ...(f.estado === "borrador" && f.origen === "manual"
      ? [
          {
            clave: "editar",
            texto: t("comun.editar"),
            icono: "pencil" as const,
            alHacer: () => ponerAEditar(f),
          },
        ]
      : []),
    ...(f.estado === "borrador"
      ? [
          {
            clave: "mayorizar",
            texto: t("contabilidad.diario.mayorizar"),
            icono: "check-lg" as const,
            alHacer: () => correr(() => mayorizarBorrador(f.id), t("comun.guardado"), "asiento", registro(f)),
          },
          {
            clave: "eliminar",
            texto: t("comun.eliminar"),
            icono: "trash3" as const,
            soloIcono: true,
            alHacer: () => correr(() => borrarBorrador(f.id), t("comun.eliminado"), "asiento", registro(f)),
            pregunta: {
              titulo: t("contabilidad.diario.eliminarBorrador.titulo"),
              texto: t("contabilidad.diario.eliminarBorrador.texto", { descripcion: f.descripcion }),
            },
          },
        ]
      : []),
    ...(seRevierteDesdeElDiario(f)
      ? [
          {
            clave: "revertir",
            texto: t("contabilidad.diario.revertir"),
            icono: "arrow-counterclockwise" as const,
            alHacer: () => ponerARevertir(f),
          },
        ]
      : []),
  ];

  return (
    <section>
      <div class="barra-pagina">
        <p class="nota">{t("contabilidad.diario.texto")}</p>
        <Boton tipo="primario" icono="plus-lg" onClick={() => ponerNuevo(true)}>
          {t("contabilidad.diario.nuevo")}
        </Boton>
      </div>
      <div class="filtros no-imprimir">
        <CampoOpciones
          etiqueta={t("reportes.filtros.moneda")}
          valor={moneda}
          opciones={monedasDelFiltro(ajustes.moneda, monedas.datos ?? []).map((m) => ({ valor: m, texto: m }))}
          alCambiar={(m) => m !== null && ponerElegida(m)}
        />
      </div>
      <ConDatos
        datos={asientos}
        vacio={{
          icono: "journal-text",
          titulo: t("contabilidad.diario.vacioTitulo"),
          texto: t("contabilidad.diario.vacioTexto"),
        }}
      >
        {(filas) => (
          <>
            {hayMas.datos === true && (
              <p class="nota" role="note">
                {t("contabilidad.diario.soloRecientes", { n: LIMITE_DIARIO })}
              </p>
            )}
            <Tabla
              columnas={columnas}
              filas={filas}
              clave={(f) => f.id}
              registro={registro}
              alAbrir={ponerAbierto}
              acciones={acciones}
            />
          </>
        )}
      </ConDatos>
      {abierto && <DialogoAsiento asiento={abierto} alCerrar={() => ponerAbierto(null)} />}
      {nuevo && <DialogoAsientoNuevo alCerrar={() => ponerNuevo(false)} />}
      {aEditar && <DialogoAsientoNuevo borrador={aEditar} alCerrar={() => ponerAEditar(null)} />}
      {aRevertir && (
        <Confirmar
          titulo={t("contabilidad.diario.revertir")}
          texto={t("contabilidad.reversa.texto")}
          textoBoton={t("contabilidad.diario.revertir")}
          motivo={{ etiqueta: t("contabilidad.reversa.motivo"), minimo: MINIMO_MOTIVO }}
          alConfirmar={(motivo) =>
            correr(
              () => revertirAsiento(aRevertir.id, undefined, motivo),
              t("comun.guardado"),
              "asiento",
              registro(aRevertir),
            )
          }
          alCerrar={() => ponerARevertir(null)}
        />
      )}
    </section>
  );
}
