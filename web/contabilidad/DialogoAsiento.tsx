// One entry to read or print: its number, date and description, and its lines with a
// zero side left empty.
import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { ConDatos } from "../armazon/kit/ConDatos";
import { BotonCerrar, Dialogo } from "../armazon/kit/Dialogo";
import { Tabla } from "../armazon/kit/Tabla";
import { usarDatos } from "../armazon/usarDatos";
import { usarTextos } from "../tablasDeTexto/textos";
import { lineasDeAsiento, type FilaDiario } from "./diario";
import { etiquetaDeCuenta } from "./plan";

export function DialogoAsiento({ asiento, alCerrar }: { asiento: FilaDiario; alCerrar: () => void }) {
  const { dinero, fecha } = usarMarco();
  const { t } = usarTextos();
  const lineas = usarDatos(() => lineasDeAsiento(asiento.id), [asiento.id]);
  const lado = (c: number) => (c === 0 ? "" : dinero(c, asiento.moneda));
  return (
    <Dialogo
      titulo={t("contabilidad.asiento.titulo", { numero: asiento.numero })}
      alCerrar={alCerrar}
      pie={
        <>
          <BotonCerrar />
          <Boton tipo="primario" icono="printer" onClick={() => window.print()}>
            {t("contabilidad.asiento.imprimir")}
          </Boton>
        </>
      }
    >
      <p class="nota">{[fecha(asiento.fecha), asiento.descripcion].join(" · ")}</p>
      <ConDatos datos={lineas}>
        {(filas) => (
          <Tabla
            columnas={[
              { titulo: t("contabilidad.asiento.cuenta"), celda: (l) => etiquetaDeCuenta(l) },
              { titulo: t("contabilidad.asiento.detalle"), larga: true, celda: (l) => l.detalle ?? "" },
              { titulo: t("contabilidad.asiento.debe"), numerica: true, celda: (l) => lado(l.debe_c) },
              { titulo: t("contabilidad.asiento.haber"), numerica: true, celda: (l) => lado(l.haber_c) },
            ]}
            filas={filas}
            clave={(l) => l.id}
            entera
          />
        )}
      </ConDatos>
    </Dialogo>
  );
}
