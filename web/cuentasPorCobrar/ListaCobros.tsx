// "Cobros": every collection, newest first, with the one action a collection has: its
// void, for one recorded by mistake.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Confirmar } from "../armazon/kit/Confirmar";
import { EstadoDocumento } from "../armazon/kit/EstadoDocumento";
import { FaltanFilas } from "../armazon/kit/FaltanFilas";
import { Tabla } from "../armazon/kit/Tabla";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatosPorPartes } from "../armazon/usarDatosPorPartes";
import { esClaveTexto, usarTextos } from "../tablasDeTexto/textos";
import { anularCobro, claveDeMetodo, listarCobros, type FilaCobro } from "./cobros";

// Held on the invoice, as its collection and its credit are.
const registroDe = (c: Pick<FilaCobro, "id" | "documento_id">) => ({ tipo: "documento", id: c.documento_id ?? c.id });

export function ListaCobros() {
  const { dinero, fecha } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const cobros = usarDatosPorPartes(listarCobros);
  const [anulando, ponerAnulando] = useState<FilaCobro | null>(null);

  // A method stored in another language's words, or typed elsewhere, shows as stored.
  const textoDeMetodo = (metodo: string) => {
    const clave = claveDeMetodo(metodo);
    return esClaveTexto(clave) ? t(clave) : metodo;
  };

  const anular = (c: FilaCobro) => correr(() => anularCobro(c.id), t("comun.guardado"), "accion", registroDe(c));

  return (
    <>
      <Aviso clase="info" titulo={t("cobros.info")} />
      <ConDatos
        datos={cobros}
        vacio={{ icono: "cash-coin", titulo: t("cobros.vacio.titulo"), texto: t("cobros.vacio.texto") }}
      >
        {(filas) => (
          <>
            <Tabla
              filas={filas}
              clave={(c) => c.id}
              registro={registroDe}
              acciones={(c) =>
                c.anulado === null
                  ? [{ clave: "anular", texto: t("cobros.anular.titulo"), alHacer: () => ponerAnulando(c) }]
                  : []
              }
              columnas={[
                { titulo: t("comun.fecha"), celda: (c) => fecha(c.fecha) },
                { titulo: t("cobros.columnas.cliente"), larga: true, celda: (c) => c.cliente },
                { titulo: t("cobros.columnas.factura"), celda: (c) => c.factura ?? "—" },
                { titulo: t("cobros.metodo"), celda: (c) => textoDeMetodo(c.metodo) },
                { titulo: t("cobros.cuenta"), larga: true, celda: (c) => c.cuenta },
                {
                  titulo: t("comun.estado"),
                  celda: (c) => <EstadoDocumento estado={c.anulado === null ? "recibido" : "anulado"} />,
                },
                { titulo: t("comun.monto"), numerica: true, celda: (c) => dinero(c.monto_c, c.moneda) },
              ]}
            />
            <FaltanFilas faltan={cobros.faltan} />
          </>
        )}
      </ConDatos>
      {anulando !== null && (
        <Confirmar
          peligro
          titulo={t("cobros.anular.titulo")}
          texto={t("cobros.anular.texto")}
          textoBoton={t("cobros.anular.titulo")}
          alConfirmar={() => anular(anulando)}
          alCerrar={() => ponerAnulando(null)}
        />
      )}
    </>
  );
}
