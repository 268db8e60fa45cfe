// "Cuentas": the person's accounts with the balance the books give each one, in its own
// currency, and the statement lines still to reconcile; new and edit open the form.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Etiqueta } from "../armazon/kit/Etiqueta";
import { Tabla } from "../armazon/kit/Tabla";
import { usarDatos } from "../armazon/usarDatos";
import { usarTextos } from "../tablasDeTexto/textos";
import { listarCuentasBanco, type CuentaConSaldo } from "./cuentas";
import { FormularioCuenta } from "./FormularioCuenta";

export function PantallaCuentas() {
  const { dinero } = usarMarco();
  const { t } = usarTextos();
  const cuentas = usarDatos(() => listarCuentasBanco());
  // The account being edited, "nueva" while one is being created, null with no form.
  const [abierta, ponerAbierta] = useState<CuentaConSaldo | "nueva" | null>(null);

  const botonNueva = () => (
    <Boton tipo="primario" icono="plus-lg" onClick={() => ponerAbierta("nueva")}>
      {t("cuentas.nueva")}
    </Boton>
  );

  return (
    <>
      <div class="barra-pantalla">
        <p>{t("cuentas.texto")}</p>
        <div class="acciones no-imprimir">{botonNueva()}</div>
      </div>
      <ConDatos
        datos={cuentas}
        vacio={{
          icono: "bank",
          titulo: t("cuentas.vacio.titulo"),
          texto: t("cuentas.vacio.texto"),
          accion: botonNueva(),
        }}
      >
        {(filas) => (
          <Tabla
            filas={filas}
            clave={(c) => c.id}
            alAbrir={ponerAbierta}
            acciones={(c) => [
              {
                clave: "editar",
                texto: t("cuentas.editar"),
                icono: "pencil",
                soloIcono: true,
                alHacer: () => ponerAbierta(c),
              },
            ]}
            columnas={[
              { titulo: t("comun.nombre"), larga: true, celda: (c) => c.nombre },
              { titulo: t("cuentas.columnas.banco"), larga: true, celda: (c) => c.banco ?? "" },
              { titulo: t("cuentas.columnas.tipo"), celda: (c) => t(`cuentas.tipos.${c.tipo}`) },
              {
                titulo: t("cuentas.columnas.porConciliar"),
                numerica: true,
                celda: (c) => (c.por_conciliar > 0 ? <Etiqueta color="ambar">{c.por_conciliar}</Etiqueta> : "0"),
              },
              {
                titulo: t("cuentas.columnas.saldo"),
                numerica: true,
                celda: (c) => <span class={c.saldo_c < 0 ? "negativo" : undefined}>{dinero(c.saldo_c, c.moneda)}</span>,
              },
            ]}
          />
        )}
      </ConDatos>
      {abierta !== null && (
        <FormularioCuenta cuenta={abierta === "nueva" ? null : abierta} alCerrar={() => ponerAbierta(null)} />
      )}
    </>
  );
}
