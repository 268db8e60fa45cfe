// The list of one kind of sales document: filtered by the state it shows and searched
// by number and client, each row with the actions its state allows. Every action that
// moves a document runs once at a time for that document.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Confirmar } from "../armazon/kit/Confirmar";
import { FaltanFilas } from "../armazon/kit/FaltanFilas";
import { EstadoDocumento } from "../armazon/kit/EstadoDocumento";
import { Tabla, type Columna } from "../armazon/kit/Tabla";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatosPorPartes } from "../armazon/usarDatosPorPartes";
import { DialogoCobro } from "../cuentasPorCobrar/DialogoCobro";
import { DialogoSaldoAFavor } from "../cuentasPorCobrar/DialogoSaldoAFavor";
import { usarTextos } from "../tablasDeTexto/textos";
import { anularFactura, anularNotaCredito } from "./anulacion";
import { listarDocumentos, type FilaDocumento } from "./consultas";
import { cambiarEstadoCotizacion, convertirCotizacion, type EstadoCotizacion } from "./cotizaciones";
import { EditorDocumento, type AperturaEditor } from "./EditorDocumento";
import { emitirFactura, emitirNotaCredito } from "./emision";
import { estadoVisible, saldoDocumento, type TipoDocumento } from "./estados";
import { borrarDocumento } from "./guardar";
import {
  accionesDeDocumento,
  avisoDeAnulacion,
  destinoDobleClic,
  FILTROS_DE_ESTADO,
  filtrarDocumentos,
  MOTIVO_MINIMO,
  type AccionDocumento,
  type FiltroEstado,
} from "./lista";
import { VistaImpresion } from "./VistaImpresion";

const ICONO_VACIO = {
  factura: "receipt",
  cotizacion: "file-earmark-check",
  nota_credito: "arrow-counterclockwise",
} as const;

// The record every action of a row holds while it runs: the document itself.
const registroDe = (d: Pick<FilaDocumento, "id">) => ({ tipo: "documento", id: d.id });

export function ListaDocumentos({ tipo }: { tipo: TipoDocumento }) {
  const { dinero, fecha } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const documentos = usarDatosPorPartes((limite) => listarDocumentos(tipo, limite), [tipo]);
  const [filtro, ponerFiltro] = useState<FiltroEstado>("todas");
  const [buscado, ponerBuscado] = useState("");
  const [editor, ponerEditor] = useState<AperturaEditor | null>(null);
  const [impresa, ponerImpresa] = useState<FilaDocumento | null>(null);
  const [cobrada, ponerCobrada] = useState<FilaDocumento | null>(null);
  const [conSaldo, ponerConSaldo] = useState<FilaDocumento | null>(null);
  const [anulando, ponerAnulando] = useState<FilaDocumento | null>(null);

  const botonNuevo = () => (
    <Boton tipo="primario" icono="plus-lg" onClick={() => ponerEditor({ tipo })}>
      {t(`documentos.nuevo.${tipo}`)}
    </Boton>
  );

  const cambiarEstado = (d: FilaDocumento, nuevo: EstadoCotizacion) =>
    correr(() => cambiarEstadoCotizacion(d.id, nuevo), t("comun.guardado"), "accion", registroDe(d));

  const convertir = async (d: FilaDocumento) => {
    let factura = "";
    const hecho = await correr(
      async () => {
        factura = await convertirCotizacion(d.id);
      },
      t("documentos.convertida"),
      "accion",
      registroDe(d),
    );
    if (hecho) ponerEditor({ tipo: "factura", id: factura });
  };

  const anular = (d: FilaDocumento, motivo: string) =>
    correr(
      () => (d.tipo === "factura" ? anularFactura(d.id, motivo) : anularNotaCredito(d.id, motivo)),
      t("documentos.anulado"),
      "accion",
      registroDe(d),
    );

  // An action that moves the document answers its promise, so the row stays grey until
  // the list shows the document in its new state.
  const hacer: Record<AccionDocumento, (d: FilaDocumento) => unknown> = {
    ver: ponerImpresa,
    editar: (d) => ponerEditor({ tipo: d.tipo, id: d.id }),
    emitir: (d) =>
      correr(
        () => (d.tipo === "factura" ? emitirFactura(d.id) : emitirNotaCredito(d.id)),
        t("documentos.emitido"),
        "accion",
        registroDe(d),
      ),
    cobrar: ponerCobrada,
    notaCredito: (d) => ponerEditor({ tipo: "nota_credito", referida: d }),
    usarSaldo: ponerConSaldo,
    marcarEnviada: (d) => cambiarEstado(d, "enviada"),
    aceptar: (d) => cambiarEstado(d, "aceptada"),
    rechazar: (d) => cambiarEstado(d, "rechazada"),
    convertir: (d) => convertir(d),
    eliminar: (d) => correr(() => borrarDocumento(d.id), t("comun.eliminado"), "accion", registroDe(d)),
    anular: ponerAnulando,
  };

  const columnas: Columna<FilaDocumento>[] = [
    {
      titulo: t("documentos.columnas.numero"),
      celda: (d) => d.numero ?? <span class="apagado">{t("documentos.borrador")}</span>,
    },
    { titulo: t("documentos.columnas.cliente"), larga: true, celda: (d) => d.cliente },
    { titulo: t("comun.estado"), celda: (d) => <EstadoDocumento estado={estadoVisible(d)} /> },
    { titulo: t("comun.fecha"), celda: (d) => fecha(d.fecha) },
  ];
  if (tipo !== "nota_credito") {
    columnas.push({
      titulo: t(tipo === "cotizacion" ? "documentos.columnas.validaHasta" : "documentos.columnas.vence"),
      celda: (d) => fecha(d.vence),
    });
  }
  columnas.push({ titulo: t("documentos.columnas.total"), numerica: true, celda: (d) => dinero(d.total_c, d.moneda) });
  if (tipo === "factura") {
    columnas.push({
      titulo: t("documentos.columnas.saldo"),
      numerica: true,
      celda: (d) => (d.estado === "anulada" ? "—" : dinero(saldoDocumento(d), d.moneda)),
    });
  }
  if (tipo === "nota_credito") {
    columnas.push({
      titulo: t("documentos.columnas.disponible"),
      numerica: true,
      celda: (d) => (d.estado === "emitida" ? dinero(d.total_c - d.aplicado_c, d.moneda) : "—"),
    });
  }

  return (
    <>
      <ConDatos
        datos={documentos}
        vacio={{
          icono: ICONO_VACIO[tipo],
          titulo: t(`documentos.vacio.${tipo}.titulo`),
          texto: t(`documentos.vacio.${tipo}.texto`),
          accion: botonNuevo(),
        }}
      >
        {(filas) => (
          <>
            <div class="filtros">
              <CampoOpciones
                etiqueta={t("comun.estado")}
                valor={filtro}
                opciones={FILTROS_DE_ESTADO[tipo].map((e) => ({ valor: e, texto: t(`estados.${e}`) }))}
                alCambiar={(v) => ponerFiltro((v ?? "todas") as FiltroEstado)}
              />
              <CampoTexto etiqueta={t("comun.buscar")} tipo="search" valor={buscado} alCambiar={ponerBuscado} />
              <span class="espacio" />
              <div class="no-imprimir">{botonNuevo()}</div>
            </div>
            <Tabla
              filas={filtrarDocumentos(filas, filtro, buscado)}
              clave={(d) => d.id}
              alAbrir={(d) => (destinoDobleClic(d) === "editar" ? hacer.editar(d) : ponerImpresa(d))}
              columnas={columnas}
              registro={registroDe}
              acciones={(d) =>
                accionesDeDocumento(d).map((a) => ({
                  clave: a,
                  texto: t(`documentos.acciones.${a}`),
                  alHacer: () => hacer[a](d),
                  // A draft or a refused quote is gone for good once deleted: asked first.
                  ...(a === "eliminar"
                    ? {
                        pregunta: {
                          titulo:
                            d.numero === null
                              ? t("documentos.pregunta.tituloBorrador")
                              : t("documentos.pregunta.titulo", { numero: d.numero }),
                          texto: t("documentos.pregunta.texto", { cliente: d.cliente }),
                        },
                      }
                    : {}),
                }))
              }
            />
            <FaltanFilas faltan={documentos.faltan} />
          </>
        )}
      </ConDatos>
      {editor !== null && <EditorDocumento apertura={editor} alCerrar={() => ponerEditor(null)} />}
      {impresa !== null && <VistaImpresion documento={impresa} alCerrar={() => ponerImpresa(null)} />}
      {cobrada !== null && <DialogoCobro factura={cobrada} alCerrar={() => ponerCobrada(null)} />}
      {conSaldo !== null && <DialogoSaldoAFavor nota={conSaldo} alCerrar={() => ponerConSaldo(null)} />}
      {anulando !== null && (
        <Confirmar
          peligro
          titulo={t("documentos.anular.titulo", { numero: anulando.numero ?? "" })}
          texto={t("documentos.anular.espejo")}
          bloqueo={avisoDeAnulacion(anulando) === "conCobros" ? t("documentos.anular.conCobros") : undefined}
          textoBoton={t("documentos.acciones.anular")}
          motivo={{ etiqueta: t("documentos.anular.motivo"), minimo: MOTIVO_MINIMO }}
          alConfirmar={(motivo) => anular(anulando, motivo)}
          alCerrar={() => ponerAnulando(null)}
        />
      )}
    </>
  );
}
