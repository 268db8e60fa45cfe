// The editor of a sales document: client, dates, currency, the lines with their totals
// worked out on every keystroke, and the texts. "Guardar borrador" says what is missing
// instead of sending a document that the books would refuse.
import { useEffect, useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { CampoCantidad } from "../armazon/kit/CampoCantidad";
import { CampoFecha } from "../armazon/kit/CampoFecha";
import { CampoMoneda } from "../armazon/kit/CampoMoneda";
import { CampoMonto } from "../armazon/kit/CampoMonto";
import { CampoNumero } from "../armazon/kit/CampoNumero";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { ConDatos } from "../armazon/kit/ConDatos";
import { BotonCancelar, Dialogo } from "../armazon/kit/Dialogo";
import { Tabla } from "../armazon/kit/Tabla";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { cantidadParaEditar } from "../capaDatos/cantidades";
import { fechaDeHoy } from "../capaDatos/fechas";
import { cabenTodos } from "../capaDatos/largos";
import { montoParaEditar } from "../capaDatos/montos";
import { leerCantidadParaEditar, leerMonto, PORCENTAJE } from "../capaDatos/lectorDeNumeros";
import {
  crearProyecto,
  impuestoInicial,
  listarClientes,
  listarImpuestos,
  listarProductos,
  listarProyectos,
} from "../maestros";
import { FormularioContacto } from "../maestros/FormularioContacto";
import { usarTextos } from "../tablasDeTexto/textos";
import { leerDocumento, leerLineas, listarFacturasAbiertas, type FilaDocumento } from "./consultas";
import {
  calcularLineaEditor,
  cambiarFecha,
  cambiarImpuesto,
  camposDeDocumento,
  camposIniciales,
  elegirCliente,
  elegirProducto,
  entradaDeEditor,
  escribirVence,
  facturasParaRebajar,
  LARGOS_EDITOR,
  leerDescuento,
  lineaVacia,
  revisarEditor,
  tasasDeLinea,
  textoDeTasa,
  totalesEditor,
  type CamposEditor,
  type LineaEditor,
} from "./editor";
import { saldoDocumento, type TipoDocumento } from "./estados";
import { guardarDocumento } from "./guardar";

// What the editor opens on: a new document (from an invoice's "Nota de crédito", that
// invoice) or a saved one.
export interface AperturaEditor {
  tipo: TipoDocumento;
  id?: string;
  referida?: FilaDocumento;
}

// The project picker's own choice that turns it into a name field.
const PROYECTO_NUEVO = "+";

async function leerDocumentoGuardado(id: string) {
  const [doc, lineas] = await Promise.all([leerDocumento(id), leerLineas(id)]);
  if (doc === null) return null;
  const referida = doc.referencia_id && doc.tipo === "nota_credito" ? await leerDocumento(doc.referencia_id) : null;
  return { campos: camposDeDocumento(doc, lineas), referida };
}

export function EditorDocumento({ apertura, alCerrar }: { apertura: AperturaEditor; alCerrar: () => void }) {
  const { ajustes, dinero, locale } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const { tipo } = apertura;
  const opciones = usarDatos(async () => {
    const [clientes, productos, impuestos, proyectos, abiertas] = await Promise.all([
      listarClientes(false),
      listarProductos(false),
      // Every rate: a line on a rate deactivated since keeps it and its percentage.
      listarImpuestos(false),
      listarProyectos(),
      tipo === "nota_credito" ? listarFacturasAbiertas() : Promise.resolve([]),
    ]);
    return { clientes, productos, impuestos, proyectos, abiertas };
  });
  // The document is read once: what the person types is not overwritten by a reload.
  const [inicio] = useState(() =>
    apertura.id
      ? leerDocumentoGuardado(apertura.id)
      : listarImpuestos(true).then((activas) => ({
          campos: camposIniciales(
            tipo,
            ajustes,
            fechaDeHoy(),
            apertura.referida ?? null,
            impuestoInicial(activas) ?? "",
          ),
          referida: apertura.referida ?? null,
        })),
  );
  const guardado = usarDatos(() => inicio);
  const [editados, ponerEditados] = useState<CamposEditor | null>(null);
  const [intentado, ponerIntentado] = useState(false);
  // A due date typed that is no real day: the document waits rather than go without one.
  const [venceMala, ponerVenceMala] = useState(false);
  const [clienteNuevo, ponerClienteNuevo] = useState(false);
  // A client saved from here is chosen once the reloaded list has it.
  const [clientePendiente, ponerClientePendiente] = useState<string | null>(null);
  const [nombreProyecto, ponerNombreProyecto] = useState<string | null>(null);

  const campos = editados ?? guardado.datos?.campos ?? null;
  const impuestos = opciones.datos?.impuestos ?? [];
  // Each change starts from the latest fields, so two in one event (an amount and
  // whether its field can read it) both stand.
  const cambiar = (cambio: (c: CamposEditor) => CamposEditor) => {
    const cargados = guardado.datos?.campos ?? null;
    ponerEditados((previos) => {
      const actuales = previos ?? cargados;
      return actuales === null ? previos : cambio(actuales);
    });
  };
  const cambiarLinea = (i: number, cambio: (l: LineaEditor) => LineaEditor) =>
    cambiar((c) => ({ ...c, lineas: c.lineas.map((l, j) => (j === i ? cambio(l) : l)) }));

  const elegirClientePorId = (c: CamposEditor, id: string | null): CamposEditor => {
    const cliente = opciones.datos?.clientes.find((x) => x.id === id) ?? null;
    return elegirCliente(c, id ?? "", cliente, ajustes.plazoPago);
  };

  useEffect(() => {
    if (clientePendiente === null || campos === null) return;
    if (!opciones.datos?.clientes.some((c) => c.id === clientePendiente)) return;
    ponerClientePendiente(null);
    ponerEditados(elegirClientePorId(campos, clientePendiente));
    // Only a newly saved client or a reloaded list matter here.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [clientePendiente, opciones.datos]);

  const revision = campos ? revisarEditor(campos, impuestos) : null;
  // A text past its field's limit, said under that field: the save waits.
  const largoDeMas =
    campos !== null &&
    (!cabenTodos(
      [campos.notas, LARGOS_EDITOR.notas],
      [campos.terminos, LARGOS_EDITOR.terminos],
      [campos.motivo, LARGOS_EDITOR.motivo],
      ...campos.lineas.map((l) => [l.descripcion, LARGOS_EDITOR.descripcion] as const),
    ) ||
      (nombreProyecto !== null && !cabenTodos([nombreProyecto, LARGOS_EDITOR.proyecto])));

  const guardar = async () => {
    if (campos === null || revision === null) return;
    ponerIntentado(true);
    if (!revision.valido || largoDeMas || (tipo !== "nota_credito" && venceMala)) return;
    const hecho = await correr(
      () => guardarDocumento(entradaDeEditor(campos, impuestos)),
      t("comun.guardado"),
      campos.tipo,
      campos.id ? { tipo: "documento", id: campos.id } : undefined,
    );
    if (hecho) alCerrar();
  };

  const guardarProyecto = async () => {
    if (campos === null || nombreProyecto === null || nombreProyecto.trim() === "") return;
    let id = "";
    const hecho = await correr(
      async () => {
        id = await crearProyecto(nombreProyecto, campos.cliente_id || null);
      },
      t("comun.guardado"),
      "proyecto",
    );
    if (!hecho) return;
    cambiar((c) => ({ ...c, proyecto_id: id }));
    ponerNombreProyecto(null);
  };

  const titulo = t(`documentos.${apertura.id ? "editar" : "nuevo"}.${tipo}`);

  return (
    <Dialogo
      titulo={titulo}
      tamano="ancho"
      alCerrar={alCerrar}
      pie={
        <>
          <BotonCancelar />
          <Boton
            tipo="primario"
            deshabilitado={
              campos === null ||
              revision?.sinFecha ||
              revision?.venceAntes ||
              revision?.renglonIlegible ||
              revision?.descuentoFuera ||
              revision?.demasiadoGrande ||
              largoDeMas ||
              (tipo !== "nota_credito" && venceMala)
            }
            onClick={guardar}
          >
            {t("editor.guardarBorrador")}
          </Boton>
        </>
      }
    >
      <ConDatos datos={guardado} vacio={{ icono: "receipt", titulo: t("errores.no_existe") }}>
        {() => (
          <ConDatos datos={opciones}>
            {({ clientes, productos, proyectos, abiertas }) => {
              if (campos === null || revision === null) return null;
              const totales = totalesEditor(campos.lineas, impuestos);
              const referida = guardado.datos?.referida ?? null;
              return (
                <>
                  <div class="campos">
                    <CampoOpciones
                      etiqueta={t("editor.cliente")}
                      valor={campos.cliente_id || null}
                      ninguna={t("comun.elegir")}
                      opciones={clientes.map((c) => ({ valor: c.id, texto: c.nombre }))}
                      alCambiar={(id) => cambiar((c) => elegirClientePorId(c, id))}
                      ayuda={
                        <Boton chico tipo="fantasma" icono="plus-lg" onClick={() => ponerClienteNuevo(true)}>
                          {t("contacto.nuevoCliente")}
                        </Boton>
                      }
                      error={intentado && revision.sinCliente && t("errores.cliente_requerido")}
                    />
                    <CampoFecha
                      etiqueta={t("comun.fecha")}
                      valor={campos.fecha}
                      alCambiar={(fecha) => cambiar((c) => cambiarFecha(c, fecha))}
                      requerida
                    />
                    {tipo !== "nota_credito" && (
                      <CampoFecha
                        etiqueta={t(
                          tipo === "cotizacion" ? "documentos.columnas.validaHasta" : "documentos.columnas.vence",
                        )}
                        valor={campos.vence}
                        alCambiar={(vence) => cambiar((c) => escribirVence(c, vence))}
                        alNoExistir={ponerVenceMala}
                        error={revision.venceAntes && t("errores.vence_antes")}
                      />
                    )}
                    <CampoMoneda
                      etiqueta={t("comun.moneda")}
                      valor={campos.moneda}
                      alCambiar={(moneda) => cambiar((c) => ({ ...c, moneda }))}
                    />
                    {tipo === "nota_credito" && (
                      <CampoOpciones
                        etiqueta={t("editor.facturaQueRebaja")}
                        valor={campos.referencia_id}
                        ninguna={t("editor.ninguna")}
                        opciones={facturasParaRebajar(abiertas, campos.cliente_id, referida).map((f) => ({
                          valor: f.id,
                          texto:
                            f.id === referida?.id
                              ? `${f.numero ?? ""} · ${f.cliente}`
                              : `${f.numero ?? ""} · ${dinero(saldoDocumento(f), f.moneda)}`,
                        }))}
                        alCambiar={(referencia_id) => cambiar((c) => ({ ...c, referencia_id }))}
                        ayuda={t("editor.ayudaRebaja")}
                        ancho
                      />
                    )}
                    {ajustes.perfil === "empresa" &&
                      (nombreProyecto === null ? (
                        <CampoOpciones
                          etiqueta={t("editor.proyecto")}
                          valor={campos.proyecto_id}
                          ninguna={t("editor.sinProyecto")}
                          opciones={[
                            ...proyectos.map((p) => ({ valor: p.id, texto: p.nombre })),
                            { valor: PROYECTO_NUEVO, texto: t("editor.nuevoProyecto") },
                          ]}
                          alCambiar={(id) =>
                            id === PROYECTO_NUEVO
                              ? ponerNombreProyecto("")
                              : cambiar((c) => ({ ...c, proyecto_id: id }))
                          }
                        />
                      ) : (
                        <div class="campo-con-botones">
                          <CampoTexto
                            etiqueta={t("editor.nombreProyecto")}
                            valor={nombreProyecto}
                            alCambiar={ponerNombreProyecto}
                            largo={LARGOS_EDITOR.proyecto}
                          />
                          <Boton
                            chico
                            tipo="primario"
                            deshabilitado={
                              nombreProyecto.trim() === "" || !cabenTodos([nombreProyecto, LARGOS_EDITOR.proyecto])
                            }
                            onClick={() => void guardarProyecto()}
                          >
                            {t("comun.guardar")}
                          </Boton>
                          <Boton chico onClick={() => ponerNombreProyecto(null)}>
                            {t("comun.cancelar")}
                          </Boton>
                        </div>
                      ))}
                  </div>

                  <h3>{t("editor.lineas")}</h3>
                  <div class="renglones-editor">
                    <Tabla
                      filas={campos.lineas.map((linea, i) => ({ linea, i }))}
                      clave={({ i }) => i}
                      entera
                      columnas={[
                        {
                          titulo: t("editor.columnas.producto"),
                          celda: ({ linea, i }) => (
                            <select
                              aria-label={t("editor.columnas.producto")}
                              value={linea.producto_id ?? ""}
                              onChange={(e) => {
                                const id = (e.currentTarget as HTMLSelectElement).value;
                                const producto = productos.find((p) => p.id === id) ?? null;
                                cambiarLinea(i, (l) => elegirProducto(l, producto));
                              }}
                            >
                              <option value="">{t("editor.aMano")}</option>
                              {productos.map((p) => (
                                <option key={p.id} value={p.id}>
                                  {p.nombre}
                                </option>
                              ))}
                            </select>
                          ),
                        },
                        {
                          titulo: t("editor.columnas.descripcion"),
                          celda: ({ linea, i }) => (
                            <CampoTexto
                              etiqueta={t("editor.columnas.descripcion")}
                              valor={linea.descripcion}
                              alCambiar={(descripcion) => cambiarLinea(i, (l) => ({ ...l, descripcion }))}
                              largo={LARGOS_EDITOR.descripcion}
                              enRenglon
                            />
                          ),
                        },
                        // A quantity is no money and a price is: each field reads its own
                        // kind, says under itself what it refuses (a price below zero too,
                        // which no line of the books may hold), and the save waits without
                        // blaming the line.
                        {
                          titulo: t("editor.columnas.cantidad"),
                          numerica: true,
                          celda: ({ linea, i }: { linea: LineaEditor; i: number }) => (
                            <CampoCantidad
                              etiqueta={t("editor.columnas.cantidad")}
                              valor={leerCantidadParaEditar(linea.cantidad)}
                              alCambiar={(cantidad) =>
                                cambiarLinea(i, (l) => ({ ...l, cantidad: cantidadParaEditar(cantidad) }))
                              }
                              alIlegible={(cantidadIlegible) => cambiarLinea(i, (l) => ({ ...l, cantidadIlegible }))}
                              enRenglon
                            />
                          ),
                        },
                        {
                          titulo: t("editor.columnas.precio"),
                          numerica: true,
                          celda: ({ linea, i }: { linea: LineaEditor; i: number }) => (
                            <CampoMonto
                              etiqueta={t("editor.columnas.precio")}
                              valor={leerMonto(linea.precio)}
                              alCambiar={(centimos) =>
                                cambiarLinea(i, (l) => ({ ...l, precio: montoParaEditar(centimos) }))
                              }
                              alIlegible={(precioIlegible) => cambiarLinea(i, (l) => ({ ...l, precioIlegible }))}
                              moneda={campos.moneda}
                              sinNegativos
                              enRenglon
                            />
                          ),
                        },
                        {
                          titulo: t("editor.columnas.descuento"),
                          numerica: true,
                          celda: ({ linea, i }: { linea: LineaEditor; i: number }) => (
                            <CampoNumero
                              etiqueta={t("editor.columnas.descuento")}
                              forma={PORCENTAJE}
                              valor={leerDescuento(linea.descuento)}
                              alCambiar={(pct) =>
                                cambiarLinea(i, (l) => ({ ...l, descuento: cantidadParaEditar(pct) }))
                              }
                              alIlegible={(descuentoIlegible) => cambiarLinea(i, (l) => ({ ...l, descuentoIlegible }))}
                              enRenglon
                            />
                          ),
                        },
                        {
                          titulo: t("editor.columnas.impuesto"),
                          celda: ({ linea, i }) => (
                            <select
                              class="tasa-renglon"
                              aria-label={t("editor.columnas.impuesto")}
                              value={linea.impuesto_id}
                              onChange={(e) => {
                                const impuesto_id = (e.currentTarget as HTMLSelectElement).value;
                                cambiarLinea(i, (l) => cambiarImpuesto(l, impuesto_id));
                              }}
                            >
                              {tasasDeLinea(impuestos, linea).map(({ tasa: x, inactiva, porcentaje }) => {
                                const nombre = textoDeTasa(x.nombre, porcentaje, locale);
                                return (
                                  <option key={x.id} value={x.id}>
                                    {inactiva ? t("editor.tasaInactiva", { nombre }) : nombre}
                                  </option>
                                );
                              })}
                            </select>
                          ),
                        },
                        {
                          titulo: t("editor.columnas.total"),
                          numerica: true,
                          // A line past what the books hold says so in a word instead of a
                          // figure that is not exact; the sentence under the totals says
                          // what to do, so the line keeps room for what was typed in it.
                          celda: ({ linea }) => {
                            const calculada = calcularLineaEditor(linea, impuestos);
                            return calculada.demasiadoGrande ? (
                              <span class="error-campo" title={t("errores.monto_demasiado_grande")}>
                                {t("editor.totalDemasiadoGrande")}
                              </span>
                            ) : (
                              dinero(calculada.total_c, campos.moneda)
                            );
                          },
                        },
                        {
                          titulo: "",
                          celda: ({ i }) => (
                            <Boton
                              chico
                              tipo="fantasma"
                              icono="trash3"
                              etiqueta={t("editor.quitarRenglon")}
                              deshabilitado={campos.lineas.length === 1}
                              onClick={() => cambiar((c) => ({ ...c, lineas: c.lineas.filter((_, j) => j !== i) }))}
                            />
                          ),
                        },
                      ]}
                    />
                  </div>
                  {intentado && revision.lineasIncompletas && (
                    <div class="error-campo" role="alert">
                      {t("editor.lineasIncompletas")}
                    </div>
                  )}
                  <div class="bajo-renglones">
                    <Boton
                      chico
                      icono="plus-lg"
                      onClick={() =>
                        cambiar((c) => ({ ...c, lineas: [...c.lineas, lineaVacia(impuestoInicial(impuestos) ?? "")] }))
                      }
                    >
                      {t("editor.agregarRenglon")}
                    </Boton>
                    <div class="totales-documento" aria-live="polite">
                      {/* Figures past what the books hold exactly are not shown as if they were. */}
                      {totales.demasiadoGrande ? (
                        <div class="error-campo" role="alert">
                          {t("errores.monto_demasiado_grande")}
                        </div>
                      ) : (
                        <>
                          <div>
                            {t("editor.subtotal")}: {dinero(totales.subtotal_c, campos.moneda)}
                            {totales.descuento_c !== 0 &&
                              ` · ${t("editor.descuentos")}: ${dinero(totales.descuento_c, campos.moneda)}`}
                          </div>
                          <div>
                            {t("editor.impuestos")}: {dinero(totales.impuesto_c, campos.moneda)}
                          </div>
                          <div class="total-documento">
                            {t("editor.total")}: {dinero(totales.total_c, campos.moneda)}
                          </div>
                        </>
                      )}
                      {/* Complete lines whose total is zero or less: the save says so instead of doing nothing. */}
                      {intentado && revision.totalCero && (
                        <div class="error-campo" role="alert">
                          {t("errores.total_cero")}
                        </div>
                      )}
                    </div>
                  </div>

                  <div class="campos">
                    {tipo === "nota_credito" && (
                      <CampoTexto
                        etiqueta={t("editor.motivo")}
                        valor={campos.motivo}
                        alCambiar={(motivo) => cambiar((c) => ({ ...c, motivo }))}
                        largo={LARGOS_EDITOR.motivo}
                        ancho
                      />
                    )}
                    <CampoTexto
                      etiqueta={t("comun.notas")}
                      valor={campos.notas}
                      alCambiar={(notas) => cambiar((c) => ({ ...c, notas }))}
                      lineas={3}
                      largo={LARGOS_EDITOR.notas}
                      ancho
                    />
                    {/* A credit note keeps the footer text it started with and does not show it. */}
                    {tipo !== "nota_credito" && (
                      <CampoTexto
                        etiqueta={t("editor.textoPie")}
                        valor={campos.terminos}
                        alCambiar={(terminos) => cambiar((c) => ({ ...c, terminos }))}
                        ayuda={t("editor.ayudaPie")}
                        lineas={2}
                        largo={LARGOS_EDITOR.terminos}
                        ancho
                      />
                    )}
                  </div>
                </>
              );
            }}
          </ConDatos>
        )}
      </ConDatos>
      {clienteNuevo && (
        <FormularioContacto
          clase="cliente"
          alCerrar={() => ponerClienteNuevo(false)}
          alGuardar={(id) => ponerClientePendiente(id)}
        />
      )}
    </Dialogo>
  );
}
