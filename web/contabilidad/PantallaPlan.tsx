// The chart of accounts: every account by code, indented by level, inactive ones on
// request, new sub-accounts, and deactivation of the accounts that are not protected.
import { useState } from "preact/hooks";

import { Boton } from "../armazon/kit/Boton";
import { Campo } from "../armazon/kit/Campo";
import { ConDatos } from "../armazon/kit/ConDatos";
import { BotonCancelar, Dialogo } from "../armazon/kit/Dialogo";
import { Tabla, type AccionFila } from "../armazon/kit/Tabla";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { pasaDelLargo } from "../capaDatos/largos";
import { usarTextos } from "../tablasDeTexto/textos";
import {
  activarCuenta,
  crearSubcuenta,
  esProtegida,
  etiquetaDeCuenta,
  listarCuentas,
  nivelDeCodigo,
  type CuentaContable,
} from "./plan";

export const SANGRIA_POR_NIVEL = 14;

const LARGO_NOMBRE_CUENTA = 120;

function DialogoCuentaNueva({ cuentas, alCerrar }: { cuentas: CuentaContable[]; alCerrar: () => void }) {
  const { t } = usarTextos();
  const correr = usarAccion();
  const [padre, ponerPadre] = useState("");
  const [nombre, ponerNombre] = useState("");
  const listo = padre !== "" && nombre.trim() !== "" && !pasaDelLargo(nombre, LARGO_NOMBRE_CUENTA);
  const guardar = async () => {
    if (!listo) return;
    if (await correr(() => crearSubcuenta(padre, nombre), t("comun.guardado"), "cuenta")) alCerrar();
  };
  return (
    <Dialogo
      titulo={t("contabilidad.plan.nueva")}
      tamano="angosto"
      alCerrar={alCerrar}
      pie={
        <>
          <BotonCancelar />
          <Boton tipo="primario" deshabilitado={!listo} onClick={() => void guardar()}>
            {t("comun.guardar")}
          </Boton>
        </>
      }
    >
      <Campo etiqueta={t("contabilidad.plan.vaDebajo")} ancho>
        <select value={padre} onChange={(e) => ponerPadre((e.currentTarget as HTMLSelectElement).value)}>
          <option value="">{t("comun.elegir")}</option>
          {cuentas
            .filter((c) => c.activa === 1)
            .map((c) => (
              <option key={c.id} value={c.id}>
                {etiquetaDeCuenta(c)}
              </option>
            ))}
        </select>
      </Campo>
      <CampoTexto
        etiqueta={t("contabilidad.plan.nombre")}
        valor={nombre}
        alCambiar={ponerNombre}
        largo={LARGO_NOMBRE_CUENTA}
        ancho
      />
    </Dialogo>
  );
}

// The record every action of a row holds while it runs: the account itself.
const registroDe = (c: { id: string }) => ({ tipo: "cuenta", id: c.id });

export function PantallaPlan() {
  const { t } = usarTextos();
  const correr = usarAccion();
  const [todas, ponerTodas] = useState(false);
  const [nueva, ponerNueva] = useState(false);
  const cuentas = usarDatos(() => listarCuentas(todas), [todas]);

  // A protected account offers nothing to do; the row says why to assistive technology.
  const acciones = (c: CuentaContable): AccionFila[] => {
    if (esProtegida(c)) return [];
    const activa = c.activa === 1;
    return [
      {
        clave: "activa",
        texto: t(activa ? "contabilidad.plan.desactivar" : "contabilidad.plan.reactivar"),
        alHacer: () => correr(() => activarCuenta(c.id, !activa), t("comun.guardado"), "cuenta", registroDe(c)),
      },
    ];
  };

  return (
    <section>
      <div class="barra-pagina">
        <Campo etiqueta={t("contabilidad.plan.inactivas")} casilla>
          <input
            type="checkbox"
            checked={todas}
            onChange={(e) => ponerTodas((e.currentTarget as HTMLInputElement).checked)}
          />
        </Campo>
        <Boton tipo="primario" icono="plus-lg" onClick={() => ponerNueva(true)}>
          {t("contabilidad.plan.nueva")}
        </Boton>
      </div>
      <ConDatos datos={cuentas}>
        {(filas) => (
          <>
            <Tabla
              columnas={[
                {
                  titulo: t("contabilidad.plan.codigo"),
                  celda: (c) => (
                    <span style={{ paddingLeft: `${nivelDeCodigo(c.codigo) * SANGRIA_POR_NIVEL}px` }}>{c.codigo}</span>
                  ),
                },
                {
                  titulo: t("contabilidad.plan.cuenta"),
                  larga: true,
                  celda: (c) => <span class={c.activa === 1 ? undefined : "apagada"}>{c.nombre}</span>,
                },
                {
                  titulo: t("contabilidad.plan.tipo"),
                  celda: (c) => (
                    <>
                      {t(`contabilidad.plan.tipos.${c.tipo}`)}
                      {esProtegida(c) && <span class="solo-lectores">{t("contabilidad.plan.protegida")}</span>}
                    </>
                  ),
                },
              ]}
              filas={filas}
              clave={(c) => c.id}
              registro={registroDe}
              acciones={acciones}
            />
            {nueva && <DialogoCuentaNueva cuentas={filas} alCerrar={() => ponerNueva(false)} />}
          </>
        )}
      </ConDatos>
    </section>
  );
}
