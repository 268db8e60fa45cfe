// Using a credit note's balance to pay another open invoice of its client, in its
// currency: as much as both allow is applied.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { Boton } from "../armazon/kit/Boton";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { ConDatos } from "../armazon/kit/ConDatos";
import { BotonCancelar, Dialogo } from "../armazon/kit/Dialogo";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { listarFacturasAbiertas, saldoDocumento, type FilaDocumento } from "../documentosVenta";
import { usarTextos } from "../tablasDeTexto/textos";
import { aplicarSaldoAFavor } from "./saldosAFavor";

export function DialogoSaldoAFavor({ nota, alCerrar }: { nota: FilaDocumento; alCerrar: () => void }) {
  const { dinero } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const facturas = usarDatos(async () =>
    (await listarFacturasAbiertas()).filter((f) => f.cliente_id === nota.cliente_id && f.moneda === nota.moneda),
  );
  const [elegida, ponerElegida] = useState<string | null>(null);
  const hay = (facturas.datos ?? []).some((f) => f.id === elegida);

  const aplicar = async () => {
    if (elegida === null || !hay) return;
    // Held on the invoice it pays, as a collection of it is.
    const hecho = await correr(() => aplicarSaldoAFavor(nota.id, elegida), t("comun.guardado"), "accion", {
      tipo: "documento",
      id: elegida,
    });
    if (hecho) alCerrar();
  };

  return (
    <Dialogo
      titulo={t("saldoAFavor.titulo")}
      tamano="angosto"
      alCerrar={alCerrar}
      pie={
        <>
          <BotonCancelar />
          <Boton tipo="primario" deshabilitado={!hay} onClick={aplicar}>
            {t("saldoAFavor.aplicar")}
          </Boton>
        </>
      }
    >
      <p>
        {t("saldoAFavor.texto", {
          cliente: nota.cliente,
          monto: dinero(nota.total_c - nota.aplicado_c, nota.moneda),
        })}
      </p>
      <ConDatos datos={facturas}>
        {(abiertas: FilaDocumento[]) =>
          abiertas.length === 0 ? (
            <Aviso clase="info" titulo={t("saldoAFavor.sinFacturas")} />
          ) : (
            <CampoOpciones
              etiqueta={t("saldoAFavor.factura")}
              valor={elegida}
              ninguna={t("comun.elegir")}
              opciones={abiertas.map((f) => ({
                valor: f.id,
                texto: `${f.numero ?? ""} · ${dinero(saldoDocumento(f), f.moneda)}`,
              }))}
              alCambiar={ponerElegida}
              ancho
            />
          )
        }
      </ConDatos>
    </Dialogo>
  );
}
