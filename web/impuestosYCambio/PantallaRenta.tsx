// "Renta del año": the income-tax estimate of one of the last three years with the
// taxpayer's table, credits and withholdings; without a taxpayer type it asks for one.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { Boton } from "../armazon/kit/Boton";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { ConDatos } from "../armazon/kit/ConDatos";
import { TituloConPeriodo } from "../armazon/kit/TituloConPeriodo";
import { usarDatosDelFiltro } from "../armazon/usarDatos";
import { usarTextos } from "../tablasDeTexto/textos";
import { aniosDeRenta } from "./formularios";
import { rentaDelAnio, type RentaDelAnio } from "./renta";
import { AvisoFaltaTasa, Renglones, type Renglon } from "./Renglones";

export function PantallaRenta() {
  const { ajustes, fecha, irA } = usarMarco();
  const { t } = usarTextos();
  const anios = aniosDeRenta();
  const [anio, ponerAnio] = useState(anios[0]!);
  const renta = usarDatosDelFiltro(anio, () => rentaDelAnio(anio, ajustes), [
    ajustes.contribuyente,
    ajustes.hijos,
    ajustes.conyuge,
    ajustes.tablas,
  ]);

  const filas = (r: RentaDelAnio): Renglon[] => {
    const lineas: Renglon[] = [
      { texto: t("impuestos.renta.filas.ingresos"), monto_c: r.ingresos_c },
      { texto: t("impuestos.renta.filas.devoluciones"), monto_c: r.devoluciones_c, resta: true },
      { texto: t("impuestos.renta.filas.deducibles"), monto_c: r.deducibles_c, resta: true },
      { texto: t("impuestos.renta.filas.base"), monto_c: r.base_c, negrita: true },
    ];
    if (r.tabla === null) return lineas;
    lineas.push({
      texto: t("impuestos.renta.filas.impuesto", { tabla: t(`impuestos.tablas.${r.tabla}`) }),
      monto_c: r.impuesto_c,
    });
    if (r.creditos_c > 0)
      lineas.push({ texto: t("impuestos.renta.filas.creditos"), monto_c: r.creditos_c, resta: true });
    lineas.push(
      { texto: t("impuestos.renta.filas.retenciones"), monto_c: r.retenciones_c, resta: true },
      { texto: t("impuestos.renta.filas.aPagar"), monto_c: r.aPagar_c, negrita: true },
    );
    return lineas;
  };

  return (
    <section class="tarjeta">
      <TituloConPeriodo
        titulo={t("impuestos.renta.titulo")}
        periodo={renta.datos ? { anio: renta.datos.anio } : null}
      />
      <div class="filtros no-imprimir">
        <CampoOpciones
          etiqueta={t("impuestos.renta.anio")}
          valor={String(anio)}
          opciones={anios.map((a) => ({ valor: String(a), texto: String(a) }))}
          alCambiar={(v) => v !== null && ponerAnio(Number(v))}
        />
      </div>
      <p class="nota">{t("impuestos.renta.texto")}</p>
      <ConDatos datos={renta}>
        {(r) => (
          <>
            {r.sinContribuyente && (
              <Aviso
                clase="atencion"
                titulo={t("impuestos.renta.sinContribuyente")}
                accion={<Boton onClick={() => irA("impuestos", "perfil")}>{t("impuestos.renta.elegirTipo")}</Boton>}
              />
            )}
            <AvisoFaltaTasa faltan={r.faltan} />
            <Renglones filas={filas(r)} />
            <Aviso
              clase="info"
              titulo={t("impuestos.vence", { fecha: fecha(r.vence) })}
              texto={t("impuestos.renta.venceTexto")}
            />
          </>
        )}
      </ConDatos>
    </section>
  );
}
