// "Declaraciones y pagos": the person's record of what was filed or paid, withholdings
// and credit balances (the computations read the last two kinds), added from one form
// and listed newest period first, each with its delete button.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { CampoFecha } from "../armazon/kit/CampoFecha";
import { CampoMonto } from "../armazon/kit/CampoMonto";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Tabla } from "../armazon/kit/Tabla";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { montoParaEditar } from "../capaDatos/montos";
import { esClaveTexto, usarTextos } from "../tablasDeTexto/textos";
import { formaRegistroInicial, registroDeForma, type FormaRegistro } from "./formularios";
import {
  borrarRegistroFiscal,
  guardarRegistroFiscal,
  IMPUESTOS_FISCALES,
  LARGO_NUMERO_TRAMITE,
  listarRegistrosFiscales,
  TIPOS_REGISTRO,
  type ImpuestoFiscal,
  type TipoRegistro,
} from "./registrosFiscales";

// The record every action of a row holds while it runs: the tax record itself.
const registroDe = (r: { id: string }) => ({ tipo: "registro_fiscal", id: r.id });

export function PantallaDeclaraciones() {
  const { dinero, fecha } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const registros = usarDatos(() => listarRegistrosFiscales());
  const [forma, ponerForma] = useState<FormaRegistro>(() => formaRegistroInicial());
  // The amount as the kit's field keeps it: cents, or null while the text is no amount.
  const [monto, ponerMonto] = useState<number | null>(null);
  const cambiar = (cambio: Partial<FormaRegistro>) => ponerForma((f) => ({ ...f, ...cambio }));
  const registro = registroDeForma({ ...forma, monto: montoParaEditar(monto) });
  // A word stored by another version of the program shows as it is.
  const textoDeTipo = (tipo: string) => {
    const clave = `impuestos.tipos.${tipo}`;
    return esClaveTexto(clave) ? t(clave) : tipo;
  };

  // After a record is added its amount and number are cleared, so the same one is not
  // added twice by mistake; the kind and the period stay for the next one.
  const agregar = async () => {
    if (registro === null) return;
    if (await correr(() => guardarRegistroFiscal(registro), t("comun.guardado"), "registro_fiscal")) {
      ponerMonto(null);
      cambiar({ numero: "" });
    }
  };

  return (
    <section class="tarjeta">
      <h2>{t("impuestos.declaraciones.titulo")}</h2>
      <p class="nota">{t("impuestos.declaraciones.texto")}</p>
      <div class="filtros no-imprimir">
        <CampoOpciones
          etiqueta={t("impuestos.declaraciones.impuesto")}
          valor={forma.impuesto}
          opciones={IMPUESTOS_FISCALES.map((x) => ({ valor: x, texto: t(`impuestos.impuestos.${x}`) }))}
          alCambiar={(v) => v !== null && cambiar({ impuesto: v as ImpuestoFiscal })}
        />
        <CampoOpciones
          etiqueta={t("impuestos.declaraciones.tipo")}
          valor={forma.tipo}
          opciones={TIPOS_REGISTRO.map((x) => ({ valor: x, texto: t(`impuestos.tipos.${x}`) }))}
          alCambiar={(v) => v !== null && cambiar({ tipo: v as TipoRegistro })}
        />
        <CampoFecha
          etiqueta={t("impuestos.declaraciones.desde")}
          valor={forma.desde}
          alCambiar={(desde) => cambiar({ desde })}
          requerida
        />
        <CampoFecha
          etiqueta={t("impuestos.declaraciones.hasta")}
          valor={forma.hasta}
          alCambiar={(hasta) => cambiar({ hasta })}
          requerida
        />
        <CampoMonto etiqueta={t("impuestos.declaraciones.monto")} valor={monto} alCambiar={ponerMonto} sinNegativos />
        <CampoTexto
          etiqueta={t("impuestos.declaraciones.numero")}
          valor={forma.numero}
          alCambiar={(numero) => cambiar({ numero })}
          largo={LARGO_NUMERO_TRAMITE}
        />
        <Boton tipo="primario" icono="plus-lg" deshabilitado={registro === null} onClick={() => void agregar()}>
          {t("impuestos.declaraciones.agregar")}
        </Boton>
      </div>
      <ConDatos datos={registros}>
        {(filas) => (
          <Tabla
            filas={filas}
            clave={(r) => r.id}
            registro={registroDe}
            acciones={(r) => [
              {
                clave: "eliminar",
                texto: t("comun.eliminar"),
                icono: "trash3",
                soloIcono: true,
                alHacer: () =>
                  correr(() => borrarRegistroFiscal(r.id), t("comun.eliminado"), "registro_fiscal", registroDe(r)),
                // The VAT carried from month to month and the income tax lean on it.
                pregunta: {
                  titulo: t("impuestos.declaraciones.eliminar.titulo"),
                  texto: t("impuestos.declaraciones.eliminar.texto", {
                    tipo: textoDeTipo(r.tipo),
                    impuesto: t(`impuestos.impuestos.${r.impuesto}`),
                    periodo: t("impuestos.declaraciones.rango", { desde: fecha(r.desde), hasta: fecha(r.hasta) }),
                  }),
                },
              },
            ]}
            columnas={[
              { titulo: t("impuestos.declaraciones.impuesto"), celda: (r) => t(`impuestos.impuestos.${r.impuesto}`) },
              { titulo: t("impuestos.declaraciones.tipo"), celda: (r) => textoDeTipo(r.tipo) },
              {
                titulo: t("impuestos.declaraciones.periodo"),
                celda: (r) => t("impuestos.declaraciones.rango", { desde: fecha(r.desde), hasta: fecha(r.hasta) }),
              },
              { titulo: t("impuestos.declaraciones.numero"), celda: (r) => r.numero ?? "" },
              {
                titulo: t("impuestos.declaraciones.monto"),
                numerica: true,
                celda: (r) => dinero(r.monto_c, r.moneda),
              },
            ]}
          />
        )}
      </ConDatos>
    </section>
  );
}
