// "Tipos de cambio": a rate is added for a pair and a date (a second one for the same
// pair and date replaces the first), the form stays filled in for the next one, and the
// recorded rates are listed newest first, each with its delete button.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { CampoFecha } from "../armazon/kit/CampoFecha";
import { monedasOfrecidas } from "../armazon/kit/CampoMoneda";
import { CampoNumero } from "../armazon/kit/CampoNumero";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Tabla } from "../armazon/kit/Tabla";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { formatearTasaDeCambio } from "../capaDatos/cifras";
import { esFechaReal } from "../capaDatos/fechas";
import { comoSeLeyo, TIPO_DE_CAMBIO } from "../capaDatos/lectorDeNumeros";
import { usarTextos } from "../tablasDeTexto/textos";
import { formaTipoCambioInicial, tipoCambioListo, type FormaTipoCambio } from "./formularios";
import { borrarTipoCambio, guardarTipoCambio, listarTiposCambio } from "./tiposCambio";

// The record every action of a row holds while it runs: the rate itself.
const registroDe = (x: { id: string }) => ({ tipo: "tipo_cambio", id: x.id });

export function PantallaCambio() {
  const { ajustes, fecha, locale } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const tasas = usarDatos(() => listarTiposCambio());
  const [forma, ponerForma] = useState<FormaTipoCambio>(() => formaTipoCambioInicial());
  const cambiar = (cambio: Partial<FormaTipoCambio>) => ponerForma((f) => ({ ...f, ...cambio }));
  // A date field emptied by hand, or holding a day that does not exist, gives no date
  // to record the rate on.
  const lista = tipoCambioListo(forma) && esFechaReal(forma.fecha);
  const moneda = (etiqueta: string, valor: string, alCambiar: (m: string) => void) => (
    <CampoOpciones
      etiqueta={etiqueta}
      valor={valor}
      opciones={monedasOfrecidas(ajustes.monedas, valor).map((m) => ({ valor: m, texto: m }))}
      alCambiar={(m) => m !== null && alCambiar(m)}
    />
  );

  const agregar = () =>
    correr(
      () => guardarTipoCambio({ de: forma.de, a: forma.a, tasa: forma.tasa ?? Number.NaN, fecha: forma.fecha }),
      t("comun.guardado"),
      "tipo_cambio",
    );

  return (
    <section class="tarjeta">
      <h2>{t("impuestos.cambio.titulo")}</h2>
      <p class="nota">{t("impuestos.cambio.texto")}</p>
      <div class="filtros no-imprimir">
        {moneda(t("impuestos.cambio.de"), forma.de, (de) => cambiar({ de }))}
        {moneda(t("impuestos.cambio.a"), forma.a, (a) => cambiar({ a }))}
        <CampoNumero
          etiqueta={t("impuestos.cambio.tasa")}
          forma={TIPO_DE_CAMBIO}
          valor={forma.tasa}
          alCambiar={(tasa) => cambiar({ tasa })}
          marcador={comoSeLeyo(535.55, locale)}
        />
        <CampoFecha
          etiqueta={t("impuestos.cambio.fecha")}
          valor={forma.fecha}
          alCambiar={(f) => cambiar({ fecha: f })}
          requerida
        />
        <Boton tipo="primario" icono="plus-lg" deshabilitado={!lista} onClick={() => void agregar()}>
          {t("impuestos.cambio.agregar")}
        </Boton>
      </div>
      <ConDatos datos={tasas}>
        {(filas) => (
          <Tabla
            filas={filas}
            clave={(x) => x.id}
            registro={registroDe}
            acciones={(x) => [
              {
                clave: "eliminar",
                texto: t("comun.eliminar"),
                icono: "trash3",
                soloIcono: true,
                alHacer: () => correr(() => borrarTipoCambio(x.id), t("comun.eliminado"), "tipo_cambio", registroDe(x)),
                // The sums in colones of every document of that day lean on it.
                pregunta: {
                  titulo: t("impuestos.cambio.eliminar.titulo"),
                  texto: t("impuestos.cambio.eliminar.texto", { de: x.de, a: x.a, fecha: fecha(x.fecha) }),
                },
              },
            ]}
            columnas={[
              { titulo: t("impuestos.cambio.fecha"), celda: (x) => fecha(x.fecha) },
              { titulo: t("impuestos.cambio.de"), celda: (x) => x.de },
              { titulo: t("impuestos.cambio.a"), celda: (x) => x.a },
              {
                titulo: t("impuestos.cambio.tasa"),
                numerica: true,
                celda: (x) => formatearTasaDeCambio(x.tasa, locale),
              },
            ]}
          />
        )}
      </ConDatos>
    </section>
  );
}
