// The ledger of one chosen account in the main currency, with its running balance: its
// first lines at once, the whole ledger when it has come.
import { useRef, useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { BarraAvance } from "../armazon/kit/BarraAvance";
import { Campo } from "../armazon/kit/Campo";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Tabla } from "../armazon/kit/Tabla";
import { usarDatos, type Datos } from "../armazon/usarDatos";
import { usarTextos } from "../tablasDeTexto/textos";
import { libroMayorPorPartes, type FilaMayor } from "./mayor";
import { etiquetaDeCuenta, listarCuentasHoja } from "./plan";

function Movimientos({ cuentaId }: { cuentaId: string }) {
  const { ajustes, dinero, fecha } = usarMarco();
  const { t } = usarTextos();
  // The ledger read and its first lines belong to one account and currency: while
  // another's whole ledger is still coming, its first lines show, not the last account's.
  const clave = `${cuentaId}\n${ajustes.moneda}`;
  const actual = useRef(clave);
  actual.current = clave;
  const [primeras, ponerPrimeras] = useState<{ clave: string; filas: FilaMayor[] } | null>(null);
  const todas = usarDatos(async () => {
    const filas = await libroMayorPorPartes(cuentaId, ajustes.moneda, (p) => {
      if (actual.current === clave) ponerPrimeras({ clave, filas: p });
    });
    return { clave, filas };
  }, [cuentaId, ajustes.moneda]);
  const enteras = todas.datos?.clave === clave ? todas.datos.filas : null;
  const parciales = primeras?.clave === clave ? primeras.filas : null;
  const filas: Datos<FilaMayor[]> = {
    datos: enteras ?? parciales ?? todas.datos?.filas ?? null,
    falla: todas.falla,
    listo: todas.listo || parciales !== null,
    recargar: todas.recargar,
  };
  const faltan = enteras === null && parciales !== null;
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
