// The print view of a sales document: who issues it and to whom, the exchange rate of
// one in another currency, its lines and totals (what the discounts took off, when they
// took something), its notes and footer. Printing shows only the document: the print style hides the
// shell and the dialog's own bars. A numbered document can also go by e-mail from here.
import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { ConDatos } from "../armazon/kit/ConDatos";
import { BotonCerrar, Dialogo } from "../armazon/kit/Dialogo";
import { Tabla } from "../armazon/kit/Tabla";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { cantidadEscrita } from "../capaDatos/cantidades";
import { formatearPorcentaje, formatearTasaDeCambio } from "../capaDatos/cifras";
import { localeDe } from "../tablasDeTexto/idiomas";
import { usarTextos } from "../tablasDeTexto/textos";
import type { FilaDocumento } from "./consultas";
import { enviarPorCorreo } from "./correo";
import { detalleDeCliente, emisorDeImpresion, leerImpresion, saldoImpreso } from "./impresion";

export function VistaImpresion({
  documento,
  alCerrar,
}: {
  documento: Pick<FilaDocumento, "id" | "tipo" | "numero">;
  alCerrar: () => void;
}) {
  const { ajustes, dinero, fecha, locale } = usarMarco();
  const { t, idioma } = usarTextos();
  const correr = usarAccion();
  const datos = usarDatos(() => leerImpresion(documento.id, ajustes.moneda), [documento.id, ajustes.moneda]);
  const tipo = t(`documentos.tipos.${documento.tipo}`);
  const numero = documento.numero ?? t("documentos.borrador");

  // A refused link (a client address the link command will not take, say) shows as its
  // error; the mail program opening is all there is to say otherwise.
  const enviar = () => {
    if (!datos.datos) return;
    const { doc, registro, cliente } = datos.datos;
    const titulo = `${tipo} ${doc.numero ?? ""}`;
    const cuerpo = t("impresion.cuerpo", {
      cliente: cliente?.nombre ?? doc.cliente,
      documento: titulo,
      total: dinero(doc.total_c, doc.moneda),
      firma: emisorDeImpresion(ajustes.empresa, registro).nombre,
    });
    void correr(() => enviarPorCorreo(cliente?.correo ?? null, titulo, cuerpo), undefined, "enlace", {
      tipo: "documento",
      id: doc.id,
    });
  };

  return (
    <Dialogo
      titulo={`${tipo} ${numero}`}
      tamano="ancho"
      alCerrar={alCerrar}
      pie={
        <>
          <BotonCerrar />
          {documento.numero !== null && (
            <Boton icono="envelope" deshabilitado={!datos.datos} onClick={enviar}>
              {t("impresion.enviar")}
            </Boton>
          )}
          <Boton tipo="primario" icono="printer" onClick={() => window.print()}>
            {t("impresion.imprimir")}
          </Boton>
        </>
      }
    >
      <ConDatos datos={datos} vacio={{ icono: "receipt", titulo: t("errores.no_existe") }}>
        {({ doc, lineas, registro, cliente, tasa }) => {
          const emisor = emisorDeImpresion(ajustes.empresa, registro);
          const saldo = saldoImpreso(doc);
          const detalle = cliente ? detalleDeCliente(cliente) : "";
          const filaPie = (etiqueta: string, centimos: number, fuerte = false) => (
            <tr>
              <td colSpan={5} class="numerica">
                {fuerte ? <strong>{etiqueta}</strong> : etiqueta}
              </td>
              <td class="numerica">
                {fuerte ? <strong>{dinero(centimos, doc.moneda)}</strong> : dinero(centimos, doc.moneda)}
              </td>
            </tr>
          );
          return (
            <article class="documento-impreso">
              <div class="cabeza-impresa">
                <div>
                  {emisor.nombre && <h2>{emisor.nombre}</h2>}
                  {emisor.detalle && <p class="apagado">{emisor.detalle}</p>}
                </div>
                <div class="datos-documento">
                  <h2>{tipo}</h2>
                  <strong>{doc.numero ?? t("documentos.borrador")}</strong>
                  <div>
                    {t("impresion.fecha")}: {fecha(doc.fecha)}
                  </div>
                  {doc.vence && (
                    <div>
                      {t(doc.tipo === "cotizacion" ? "documentos.columnas.validaHasta" : "documentos.columnas.vence")}:{" "}
                      {fecha(doc.vence)}
                    </div>
                  )}
                  {tasa && (
                    <div>
                      {t("impresion.tipoCambio")}:{" "}
                      {t("impresion.tasa", { tasa: formatearTasaDeCambio(tasa.tasa, locale), de: tasa.de, a: tasa.a })}
                    </div>
                  )}
                </div>
              </div>
              <div class="cliente-impreso">
                <div>{t("impresion.cliente")}</div>
                <strong>{cliente?.nombre ?? doc.cliente}</strong>
                {detalle && <p class="apagado">{detalle}</p>}
              </div>
              <Tabla
                filas={lineas}
                clave={(l) => l.id}
                entera
                columnas={[
                  { titulo: t("editor.columnas.descripcion"), envuelve: true, celda: (l) => l.descripcion },
                  {
                    titulo: t("editor.columnas.cantidad"),
                    numerica: true,
                    celda: (l) => cantidadEscrita(l.cantidad, localeDe(idioma)),
                  },
                  { titulo: t("editor.columnas.precio"), numerica: true, celda: (l) => dinero(l.precio_c, doc.moneda) },
                  {
                    titulo: t("editor.columnas.descuento"),
                    numerica: true,
                    celda: (l) => (l.descuento_pct !== 0 ? formatearPorcentaje(l.descuento_pct, locale) : ""),
                  },
                  {
                    titulo: t("editor.columnas.impuesto"),
                    numerica: true,
                    celda: (l) => formatearPorcentaje(l.tasa, locale),
                  },
                  { titulo: t("editor.columnas.total"), numerica: true, celda: (l) => dinero(l.total_c, doc.moneda) },
                ]}
                pie={
                  <>
                    {/* The subtotal is after the discounts: what the lines came to before
                        them and what they took off go above it. */}
                    {doc.descuento_c > 0 && filaPie(t("impresion.antesDeDescuentos"), doc.subtotal_c + doc.descuento_c)}
                    {doc.descuento_c > 0 && filaPie(t("editor.descuentos"), -doc.descuento_c)}
                    {filaPie(t("editor.subtotal"), doc.subtotal_c)}
                    {filaPie(t("editor.impuestos"), doc.impuesto_c)}
                    {filaPie(t("editor.total"), doc.total_c, true)}
                    {saldo !== null && filaPie(t("documentos.columnas.saldo"), saldo)}
                  </>
                }
              />
              {doc.notas && <p>{doc.notas}</p>}
              {doc.terminos && <p class="texto-chico apagado">{doc.terminos}</p>}
            </article>
          );
        }}
      </ConDatos>
    </Dialogo>
  );
}
