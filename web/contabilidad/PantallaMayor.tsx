// The ledger of one chosen account in the main currency, with its running balance: its
// first lines at once, the whole ledger when it has come.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { BarraAvance } from "../armazon/kit/BarraAvance";
import { Campo } from "../armazon/kit/Campo";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Tabla } from "../armazon/kit/Tabla";
import { usarDatos, type Datos } from "../armazon/usarDatos";
import { usarTextos } from "../tablasDeTexto/textos";
import { libroMayor, PRIMERAS_DEL_MAYOR, type FilaMayor } from "./mayor";
import { etiquetaDeCuenta, listarCuentasHoja } from "./plan";

function Movimientos({ cuentaId }: { cuentaId: string }) {
  const { ajustes, dinero, fecha } = usarMarco();
  const { t } = usarTextos();
  const primeras = usarDatos(
    () => libroMayor(cuentaId, ajustes.moneda, PRIMERAS_DEL_MAYOR),
    [cuentaId, ajustes.moneda],
  );
  const todas = usarDatos(() => libroMayor(cuentaId, ajustes.moneda), [cuentaId, ajustes.moneda]);
  // The whole ledger once it has come; till then its first lines, and a failure of
  // either is shown with its retry.
  const filas: Datos<FilaMayor[]> = {
    datos: todas.datos ?? primeras.datos,
    falla: todas.falla ?? primeras.falla,
    listo: todas.listo || primeras.listo,
    recargar: () => {
      primeras.recargar();
      todas.recargar();
    },
  };
  const faltan = !todas.listo && (primeras.datos?.length ?? 0) >= PRIMERAS_DEL_MAYOR;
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
          {faltan && (
            <div class="cargando" role="status">
              <BarraAvance etiqueta={t("comun.cargando")} />
            </div>
          )}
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
