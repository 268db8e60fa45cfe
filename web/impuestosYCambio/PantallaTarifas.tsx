// "Tarifas": the income-tax tables, bracket by bracket (bounds and rates can be edited,
// brackets neither added nor removed), the small-company ceiling and the credits for
// dependants; saved whole, or put back to the official ones without saving.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { Campo } from "../armazon/kit/Campo";
import { CampoMonto } from "../armazon/kit/CampoMonto";
import { CampoNumero } from "../armazon/kit/CampoNumero";
import { usarAccion } from "../armazon/usarAccion";
import { PORCENTAJE } from "../capaDatos/lectorDeNumeros";
import { montoParaEditar } from "../capaDatos/montos";
import type { TablasRenta } from "../capaDatos/tablasIniciales";
import { usarTextos } from "../tablasDeTexto/textos";
import {
  cambiarMontoDeTablas,
  cambiarTasaDeTramo,
  cambiarTope,
  revisarTablas,
  TABLAS_RENTA,
  tablasOficiales,
} from "./formularios";

export function PantallaTarifas() {
  const { ajustes, guardar } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const [tablas, ponerTablas] = useState<TablasRenta>(() => structuredClone(ajustes.tablas));
  // Amount fields whose text cannot be read, or emptied: each says so under itself, the
  // tables keep the last amount read and wait rather than save it as 0.
  const [ilegibles, ponerIlegibles] = useState<Record<string, boolean>>({});
  const [vacios, ponerVacios] = useState<Record<string, boolean>>({});
  const marcar = (clave: string, mal: boolean) => ponerIlegibles((x) => ({ ...x, [clave]: mal }));
  // An emptied field is no amount either: said under it, the last amount kept.
  const cambiarCifra = (clave: string, c: number | null, texto: string, cambio: (t: TablasRenta) => TablasRenta) => {
    ponerVacios((x) => ({ ...x, [clave]: texto.trim() === "" }));
    if (c !== null) ponerTablas(cambio);
  };
  const hayIlegible = [...Object.values(ilegibles), ...Object.values(vacios)].some(Boolean);

  const guardarTablas = () =>
    correr(
      async () => {
        revisarTablas(tablas);
        await guardar("tablas", tablas);
      },
      t("comun.guardado"),
      "tarifas",
    );

  return (
    <section class="tarjeta">
      <h2>{t("impuestos.tarifas.titulo")}</h2>
      <p class="nota">{t("impuestos.tarifas.texto", { fuente: tablas.fuente })}</p>
      {TABLAS_RENTA.map((tabla) => (
        <div key={tabla}>
          <h3>{t(`impuestos.tablas.${tabla}`)}</h3>
          {tablas[tabla].map((tramo, i) => (
            <div class="campos" key={i}>
              {tramo.hasta_c === null ? (
                <Campo etiqueta={t("impuestos.tarifas.hasta")}>
                  <span>{t("impuestos.tarifas.sobreElExceso")}</span>
                </Campo>
              ) : (
                <CampoMonto
                  etiqueta={t("impuestos.tarifas.hasta")}
                  valor={tramo.hasta_c}
                  alCambiar={(c, texto) =>
                    cambiarCifra(`${tabla}|${i}`, c, texto, (x) => cambiarTope(x, tabla, i, montoParaEditar(c)))
                  }
                  alIlegible={(mal) => marcar(`${tabla}|${i}`, mal)}
                  error={vacios[`${tabla}|${i}`] && t("errores.monto_requerido")}
                  sinNegativos
                />
              )}
              {/* A rate its field refuses is said under it; the tables keep the last one and wait. */}
              <CampoNumero
                etiqueta={t("impuestos.tarifas.tasa")}
                forma={PORCENTAJE}
                unidad=" %"
                valor={tramo.tasa}
                alCambiar={(tasa, texto) =>
                  cambiarCifra(`tasa|${tabla}|${i}`, tasa, texto, (x) => cambiarTasaDeTramo(x, tabla, i, tasa))
                }
                alIlegible={(mal) => marcar(`tasa|${tabla}|${i}`, mal)}
                error={vacios[`tasa|${tabla}|${i}`] && t("errores.tasa_invalida")}
              />
            </div>
          ))}
        </div>
      ))}
      <div class="campos">
        <CampoMonto
          etiqueta={t("impuestos.tarifas.pymeTope")}
          valor={tablas.pymeTope_c}
          alCambiar={(c, texto) =>
            cambiarCifra("pymeTope", c, texto, (x) => cambiarMontoDeTablas(x, "pymeTope_c", montoParaEditar(c)))
          }
          alIlegible={(mal) => marcar("pymeTope", mal)}
          error={vacios.pymeTope && t("errores.monto_requerido")}
          sinNegativos
        />
        <CampoMonto
          etiqueta={t("impuestos.tarifas.creditoHijo")}
          valor={tablas.creditoHijo_c}
          alCambiar={(c, texto) =>
            cambiarCifra("creditoHijo", c, texto, (x) => cambiarMontoDeTablas(x, "creditoHijo_c", montoParaEditar(c)))
          }
          alIlegible={(mal) => marcar("creditoHijo", mal)}
          error={vacios.creditoHijo && t("errores.monto_requerido")}
          sinNegativos
        />
        <CampoMonto
          etiqueta={t("impuestos.tarifas.creditoConyuge")}
          valor={tablas.creditoConyuge_c}
          alCambiar={(c, texto) =>
            cambiarCifra("creditoConyuge", c, texto, (x) =>
              cambiarMontoDeTablas(x, "creditoConyuge_c", montoParaEditar(c)),
            )
          }
          alIlegible={(mal) => marcar("creditoConyuge", mal)}
          error={vacios.creditoConyuge && t("errores.monto_requerido")}
          sinNegativos
        />
      </div>
      <div class="filtros no-imprimir">
        <Boton tipo="primario" deshabilitado={hayIlegible} onClick={() => void guardarTablas()}>
          {t("impuestos.tarifas.guardar")}
        </Boton>
        <Boton
          onClick={() => {
            // Every field shows an official amount again: nothing left to read.
            ponerTablas(tablasOficiales());
            ponerIlegibles({});
            ponerVacios({});
          }}
        >
          {t("impuestos.tarifas.oficiales", { periodo: tablasOficiales().periodo })}
        </Boton>
      </div>
    </section>
  );
}
