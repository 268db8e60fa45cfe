// The ledger of one chosen account with its running balance, in one currency: the
// account's own when it is the book of a bank, cash or card account, else the main one,
// and any other it has lines in at the person's choice; what it holds in the others is
// said beside it. Its first lines at once, the whole ledger when it has come.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { Campo } from "../armazon/kit/Campo";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { ConDatos } from "../armazon/kit/ConDatos";
import { FaltanFilas } from "../armazon/kit/FaltanFilas";
import { OtrasMonedas } from "../armazon/kit/OtrasMonedas";
import { Tabla } from "../armazon/kit/Tabla";
import { usarDatos, usarDatosDelFiltro } from "../armazon/usarDatos";
import { usarDatosPorPartes } from "../armazon/usarDatosPorPartes";
import { monedasDelFiltro } from "../motorContable";
import { usarTextos } from "../tablasDeTexto/textos";
import { libroMayor, monedasDeCuenta, PRIMERAS_DEL_MAYOR, type MonedasDeCuenta } from "./mayor";
import { etiquetaDeCuenta, listarCuentasHoja } from "./plan";

function Movimientos({ cuentaId, moneda }: { cuentaId: string; moneda: string }) {
  const { dinero, fecha } = usarMarco();
  const { t } = usarTextos();
  // A busy account has over a hundred thousand lines: its first ones show at once.
  const filas = usarDatosPorPartes(
    (limite) => libroMayor(cuentaId, moneda, limite),
    [cuentaId, moneda],
    "carga",
    PRIMERAS_DEL_MAYOR,
  );
  const lado = (c: number) => (c === 0 ? "" : dinero(c, moneda));
  return (
    <ConDatos datos={filas} vacio={{ icono: "book", titulo: t("contabilidad.mayor.vacio", { moneda }) }}>
      {(lista) => (
        <>
          <Tabla
            columnas={[
              { titulo: t("comun.fecha"), celda: (f) => fecha(f.fecha) },
              { titulo: t("contabilidad.diario.numero"), numerica: true, celda: (f) => f.numero },
              { titulo: t("comun.descripcion"), larga: true, celda: (f) => f.descripcion },
              { titulo: t("contabilidad.asiento.debe"), numerica: true, celda: (f) => lado(f.debe_c) },
              { titulo: t("contabilidad.asiento.haber"), numerica: true, celda: (f) => lado(f.haber_c) },
              { titulo: t("contabilidad.mayor.saldo"), numerica: true, celda: (f) => dinero(f.saldo_c, moneda) },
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

// The currency a ledger opens in: a funds account's own, else the main one.
export function monedaDelMayor(monedas: MonedasDeCuenta, principal: string): string {
  return monedas.propia ?? principal;
}

export function PantallaMayor() {
  const { ajustes, dinero } = usarMarco();
  const { t } = usarTextos();
  const cuentas = usarDatos(listarCuentasHoja);
  const [cuenta, ponerCuenta] = useState("");
  // The currency the person chose for this account; null until they choose one.
  const [elegida, ponerElegida] = useState<string | null>(null);
  const monedas = usarDatosDelFiltro(cuenta === "" ? null : cuenta, () => monedasDeCuenta(cuenta));
  const m = monedas.datos;
  const moneda = m === null ? null : (elegida ?? monedaDelMayor(m, ajustes.moneda));
  return (
    <section>
      <ConDatos datos={cuentas}>
        {(lista) => (
          <div class="rejilla-contable">
            <Campo etiqueta={t("contabilidad.asiento.cuenta")}>
              <select
                value={cuenta}
                onChange={(e) => {
                  ponerCuenta((e.currentTarget as HTMLSelectElement).value);
                  ponerElegida(null);
                }}
              >
                <option value="">{t("comun.elegir")}</option>
                {lista.map((c) => (
                  <option key={c.id} value={c.id}>
                    {etiquetaDeCuenta(c)}
                  </option>
                ))}
              </select>
            </Campo>
            {m !== null && moneda !== null && (
              <CampoOpciones
                etiqueta={t("reportes.filtros.moneda")}
                valor={moneda}
                opciones={monedasDelFiltro(ajustes.moneda, [
                  ...(m.propia ? [m.propia] : []),
                  ...m.saldos.map((s) => s.moneda),
                ]).map((x) => ({ valor: x, texto: x }))}
                alCambiar={(x) => x !== null && ponerElegida(x)}
              />
            )}
          </div>
        )}
      </ConDatos>
      {cuenta === "" ? (
        <Aviso clase="info" titulo={t("contabilidad.mayor.elegir")} />
      ) : (
        <ConDatos datos={monedas}>
          {(d) => (
            <>
              <OtrasMonedas
                moneda={moneda!}
                otras={d.saldos
                  .filter((s) => s.moneda !== moneda)
                  .map((s) => ({
                    moneda: s.moneda,
                    texto: t("contabilidad.mayor.otraMoneda", {
                      moneda: s.moneda,
                      monto: dinero(s.saldo_c, s.moneda),
                    }),
                    ver: () => ponerElegida(s.moneda),
                  }))}
              />
              <Movimientos cuentaId={cuenta} moneda={moneda!} />
            </>
          )}
        </ConDatos>
      )}
    </section>
  );
}
