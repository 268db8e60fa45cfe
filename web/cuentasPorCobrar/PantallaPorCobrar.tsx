// "Cuentas por cobrar": who owes what and since when, summed per currency by age, with
// a reminder for each open invoice; and the credit balances clients hold.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Cifra } from "../armazon/kit/Cifra";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Etiqueta } from "../armazon/kit/Etiqueta";
import { FaltanFilas } from "../armazon/kit/FaltanFilas";
import { Tabla } from "../armazon/kit/Tabla";
import { Vacio } from "../armazon/kit/Vacio";
import { usarDatos, type Datos } from "../armazon/usarDatos";
import { usarDatosPorPartes } from "../armazon/usarDatosPorPartes";
import { usarTextos } from "../tablasDeTexto/textos";
import { cuentasPorCobrarAbiertas, sumarPorTramo, tramosAntiguedad, type CuentaPorCobrar } from "./antiguedad";
import { DialogoRecordatorio } from "./DialogoRecordatorio";
import { listarSaldosAFavor, type SaldoAFavor } from "./saldosAFavor";

export function PantallaPorCobrar() {
  const { dinero, fecha } = usarMarco();
  const { t } = usarTextos();
  // The open invoices' first rows show at once; the sums by age wait for every row.
  const porCobrar = usarDatosPorPartes((limite) => cuentasPorCobrarAbiertas(undefined, limite));
  const saldos = usarDatos(listarSaldosAFavor);
  const datos: Datos<{ abiertas: CuentaPorCobrar[]; saldos: SaldoAFavor[] }> = {
    datos:
      porCobrar.datos !== null && saldos.datos !== null ? { abiertas: porCobrar.datos, saldos: saldos.datos } : null,
    falla: porCobrar.falla ?? saldos.falla,
    listo: porCobrar.listo && saldos.listo,
    recargar: () => {
      porCobrar.recargar();
      saldos.recargar();
    },
  };
  const [recordando, ponerRecordando] = useState<CuentaPorCobrar | null>(null);

  return (
    <>
      <ConDatos datos={datos}>
        {({ abiertas, saldos }) => (
          <>
            {!porCobrar.faltan &&
              Object.entries(sumarPorTramo(abiertas)).map(([moneda, suma]) => (
                <div key={moneda} class="cifras" aria-label={moneda}>
                  {tramosAntiguedad.map((tramo) => (
                    <Cifra key={tramo} etiqueta={t(`tramos.${tramo}`)} valor={dinero(suma[tramo], moneda)} />
                  ))}
                </div>
              ))}
            {abiertas.length === 0 ? (
              <Vacio icono="check-circle" titulo={t("porCobrar.vacio.titulo")} texto={t("porCobrar.vacio.texto")} />
            ) : (
              <Tabla
                filas={abiertas}
                clave={(c) => c.id}
                acciones={(c) => [
                  {
                    clave: "recordar",
                    texto: t("porCobrar.enviarRecordatorio"),
                    icono: "envelope",
                    alHacer: () => ponerRecordando(c),
                  },
                ]}
                columnas={[
                  { titulo: t("porCobrar.columnas.numero"), celda: (c) => c.numero ?? "" },
                  { titulo: t("porCobrar.columnas.cliente"), larga: true, celda: (c) => c.nombre },
                  { titulo: t("porCobrar.columnas.vence"), celda: (c) => fecha(c.vence) },
                  {
                    titulo: t("porCobrar.columnas.dias"),
                    numerica: true,
                    celda: (c) =>
                      c.dias > 0 ? <Etiqueta color={c.dias > 60 ? "rojo" : "ambar"}>{c.dias}</Etiqueta> : "0",
                  },
                  { titulo: t("porCobrar.columnas.saldo"), numerica: true, celda: (c) => dinero(c.saldo_c, c.moneda) },
                  {
                    titulo: t("porCobrar.columnas.recordatorio"),
                    celda: (c) => (c.recordatorio ? fecha(c.recordatorio) : ""),
                  },
                ]}
              />
            )}
            <FaltanFilas faltan={porCobrar.faltan} />
            {saldos.length > 0 && (
              <section>
                <h3>{t("porCobrar.saldosAFavor")}</h3>
                <Tabla
                  filas={saldos}
                  clave={(s) => s.nota_id}
                  columnas={[
                    { titulo: t("porCobrar.columnasSaldo.nota"), celda: (s) => s.numero ?? "" },
                    { titulo: t("porCobrar.columnasSaldo.cliente"), larga: true, celda: (s) => s.cliente },
                    {
                      titulo: t("porCobrar.columnasSaldo.original"),
                      numerica: true,
                      celda: (s) => dinero(s.original_c, s.moneda),
                    },
                    {
                      titulo: t("porCobrar.columnasSaldo.disponible"),
                      numerica: true,
                      celda: (s) => dinero(s.disponible_c, s.moneda),
                    },
                  ]}
                />
              </section>
            )}
          </>
        )}
      </ConDatos>
      {recordando !== null && <DialogoRecordatorio cuenta={recordando} alCerrar={() => ponerRecordando(null)} />}
    </>
  );
}
