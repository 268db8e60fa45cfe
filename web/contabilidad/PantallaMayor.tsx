// The ledger of one chosen account in the main currency, with its running balance: its
// first lines at once, the whole ledger when it has come.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { Campo } from "../armazon/kit/Campo";
import { ConDatos } from "../armazon/kit/ConDatos";
import { FaltanFilas } from "../armazon/kit/FaltanFilas";
import { Tabla } from "../armazon/kit/Tabla";
import { usarDatos } from "../armazon/usarDatos";
import { usarDatosPorPartes } from "../armazon/usarDatosPorPartes";
import { usarTextos } from "../tablasDeTexto/textos";
import { libroMayor, PRIMERAS_DEL_MAYOR } from "./mayor";
import { etiquetaDeCuenta, listarCuentasHoja } from "./plan";

function Movimientos({ cuentaId }: { cuentaId: string }) {
  const { ajustes, dinero, fecha } = usarMarco();
  const { t } = usarTextos();
  // A busy account has over a hundred thousand lines: its first ones show at once.
  const filas = usarDatosPorPartes(
    (limite) => libroMayor(cuentaId, ajustes.moneda, limite),
    [cuentaId, ajustes.moneda],
    "carga",
    PRIMERAS_DEL_MAYOR,
  );
  const lado = (c: number) => (c === 0 ? "" : dinero(c));
  return (
    <ConDatos
      datos={filas}
      vacio={{ icono: "book", titulo: t("contabilidad.mayor.vacio", { moneda: ajustes.moneda }) }}
    >
      {(lista) => (
        <>
          <Tabla
            columnas={[
              { titulo: t("comun.fecha"), celda: (f) => fecha(f.fecha) },
              { titulo: t("contabilidad.diario.numero"), numerica: true, celda: (f) => f.numero },
              { titulo: t("comun.descripcion"), larga: true, celda: (f) => f.descripcion },
              { titulo: t("contabilidad.asiento.debe"), numerica: true, celda: (f) => lado(f.debe_c) },
              { titulo: t("contabilidad.asiento.haber"), numerica: true, celda: (f) => lado(f.haber_c) },
              { titulo: t("contabilidad.mayor.saldo"), numerica: true, celda: (f) => dinero(f.saldo_c) },
            ]}
            filas={lista}
            clave={(f) => f.id}
          />
          <FaltanFilas faltan={filas.faltan} />
        </>
      )}
    </ConDatos>
  );
}

export function PantallaMayor() {
  const { t } = usarTextos();
  const cuentas = usarDatos(listarCuentasHoja);
  const [cuenta, ponerCuenta] = useState("");
  return (
    <section>
      <ConDatos datos={cuentas}>
        {(lista) => (
          <div class="rejilla-contable">
            <Campo etiqueta={t("contabilidad.asiento.cuenta")}>
              <select value={cuenta} onChange={(e) => ponerCuenta((e.currentTarget as HTMLSelectElement).value)}>
                <option value="">{t("comun.elegir")}</option>
                {lista.map((c) => (
                  <option key={c.id} value={c.id}>
                    {etiquetaDeCuenta(c)}
                  </option>
                ))}
              </select>
            </Campo>
          </div>
        )}
      </ConDatos>
      {cuenta === "" ? (
        <Aviso clase="info" titulo={t("contabilidad.mayor.elegir")} />
      ) : (
        <Movimientos cuentaId={cuenta} />
      )}
    </section>
  );
}
