// "Cuentas por pagar": the pending expenses with their open balance by how late they
// are, summed per currency into the five age buckets and listed by due date.
import { usarMarco } from "../armazon/contexto";
import { Cifra } from "../armazon/kit/Cifra";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Etiqueta } from "../armazon/kit/Etiqueta";
import { FaltanFilas } from "../armazon/kit/FaltanFilas";
import { Tabla } from "../armazon/kit/Tabla";
import { usarDatosPorPartes } from "../armazon/usarDatosPorPartes";
import { cuentasPorPagarAbiertas, sumarPorTramo, tramosAntiguedad } from "../cuentasPorCobrar";
import { usarTextos } from "../tablasDeTexto/textos";
import { colorDeAtraso } from "./vistas";
import "./compras.css";

export function PantallaPorPagar() {
  const { dinero, fecha } = usarMarco();
  const { t } = usarTextos();
  // The first rows show at once; the sums by age wait for every row.
  const abiertas = usarDatosPorPartes((limite) => cuentasPorPagarAbiertas(undefined, limite));

  return (
    <ConDatos
      datos={abiertas}
      vacio={{ icono: "check-circle", titulo: t("porPagar.vacio.titulo"), texto: t("porPagar.vacio.texto") }}
    >
      {(filas) => (
        <>
          {!abiertas.faltan &&
            Object.entries(sumarPorTramo(filas)).map(([moneda, sumas]) => (
              <div key={moneda} class="cifras cifras-por-pagar">
                {tramosAntiguedad.map((tramo) => (
                  <Cifra key={tramo} etiqueta={t(`tramos.${tramo}`)} valor={dinero(sumas[tramo], moneda)} />
                ))}
              </div>
            ))}
          <Tabla
            filas={filas}
            clave={(f) => f.id}
            columnas={[
              { titulo: t("gastos.columnas.proveedor"), larga: true, celda: (f) => f.nombre },
              { titulo: t("gastos.campos.numero"), celda: (f) => f.numero ?? "" },
              { titulo: t("gastos.columnas.vence"), celda: (f) => fecha(f.vence) },
              {
                titulo: t("gastos.columnas.diasVencidos"),
                numerica: true,
                celda: (f) => {
                  const color = colorDeAtraso(f.dias);
                  return color === null ? "0" : <Etiqueta color={color}>{f.dias}</Etiqueta>;
                },
              },
              { titulo: t("gastos.columnas.saldo"), numerica: true, celda: (f) => dinero(f.saldo_c, f.moneda) },
            ]}
          />
          <FaltanFilas faltan={abiertas.faltan} />
        </>
      )}
    </ConDatos>
  );
}
