// "IVA del mes": the settlement of one month, the previous one at first, with the credit
// carried in, the due date and the way to the tax authority's site.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { Boton } from "../armazon/kit/Boton";
import { CampoMes } from "../armazon/kit/CampoMes";
import { ConDatos } from "../armazon/kit/ConDatos";
import { TituloConPeriodo } from "../armazon/kit/TituloConPeriodo";
import { usarDatosDelFiltro } from "../armazon/usarDatos";
import { abrirEnlace } from "../capaDatos/bitacora";
import { usarTextos } from "../tablasDeTexto/textos";
import { mesInicialIva } from "./formularios";
import { DIRECCION_HACIENDA } from "./hacienda";
import { liquidacionIva } from "./iva";
import { AvisoFaltaTasa, Renglones } from "./Renglones";
import { COLONES } from "./tiposCambio";

export function PantallaIva() {
  const { ajustes, dinero, fecha } = usarMarco();
  const { t } = usarTextos();
  // "YYYY-MM", or "" while the field is empty or refused: then no month's figures show.
  const [mes, ponerMes] = useState(() => mesInicialIva().slice(0, 7));
  const liquidacion = usarDatosDelFiltro(mes === "" ? null : mes, () => liquidacionIva(`${mes}-01`, ajustes), [
    ajustes.diaVenceIva,
  ]);

  return (
    <section class="tarjeta">
      <TituloConPeriodo
        titulo={t("impuestos.iva.titulo")}
        periodo={liquidacion.datos ? { mes: liquidacion.datos.mes } : null}
      />
      <div class="filtros no-imprimir">
        <CampoMes etiqueta={t("impuestos.iva.mes")} valor={mes} alCambiar={ponerMes} />
      </div>
      <p class="nota">{t("impuestos.iva.texto")}</p>
      <ConDatos datos={liquidacion}>
        {(l) => (
          <>
            <AvisoFaltaTasa faltan={l.faltan} />
            <Renglones
              filas={[
                { texto: t("impuestos.iva.filas.debito"), monto_c: l.debito_c },
                { texto: t("impuestos.iva.filas.notas"), monto_c: l.notas_c, resta: true },
                { texto: t("impuestos.iva.filas.credito"), monto_c: l.credito_c, resta: true },
                { texto: t("impuestos.iva.filas.saldoAnterior"), monto_c: l.saldoAnterior_c, resta: true },
                l.aPagar_c > 0
                  ? { texto: t("impuestos.iva.filas.aPagar"), monto_c: l.aPagar_c, negrita: true }
                  : { texto: t("impuestos.iva.filas.aFavor"), monto_c: l.aFavor_c, negrita: true },
              ]}
            />
            <p>
              {t("impuestos.iva.ventas", {
                gravadas: dinero(l.ventasGravadas_c, COLONES),
                exentas: dinero(l.ventasExentas_c, COLONES),
              })}
            </p>
            <Aviso
              clase="info"
              titulo={t("impuestos.vence", { fecha: fecha(l.vence) })}
              texto={t("impuestos.iva.venceTexto")}
              accion={
                <Boton icono="box-arrow-up-right" onClick={() => void abrirEnlace(DIRECCION_HACIENDA)}>
                  {t("impuestos.iva.irAHacienda")}
                </Boton>
              }
            />
          </>
        )}
      </ConDatos>
    </section>
  );
}
