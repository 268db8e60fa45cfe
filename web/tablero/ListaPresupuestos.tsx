// "Presupuestos": one card per budget with what was spent against what was planned,
// the bar warning from 90 % and red from 100 %, and what is left or went over.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { BarraAvance } from "../armazon/kit/BarraAvance";
import { Boton } from "../armazon/kit/Boton";
import { ConDatos } from "../armazon/kit/ConDatos";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { usarTextos } from "../tablasDeTexto/textos";
import { EditorPresupuesto } from "./EditorPresupuesto";
import {
  borrarPresupuesto,
  listarPresupuestos,
  porcentajeGastado,
  tonoDeAvance,
  type FilaPresupuesto,
} from "./presupuestos";

function TarjetaPresupuesto({ p, alEditar }: { p: FilaPresupuesto; alEditar: () => void }) {
  const { dinero, fecha } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const pct = porcentajeGastado(p);
  const tono = tonoDeAvance(pct);
  const resto = p.monto_c - p.gastado_c;
  return (
    <section class="tarjeta presupuesto">
      <div class="cabeza-tarjeta">
        <h2>{p.nombre}</h2>
        <div class="acciones-fila no-imprimir">
          <Boton chico tipo="fantasma" icono="pencil" onClick={alEditar}>
            {t("comun.editar")}
          </Boton>
          <Boton
            chico
            tipo="fantasma"
            icono="trash3"
            onClick={() =>
              void correr(() => borrarPresupuesto(p.id), t("comun.eliminado"), "presupuesto", {
                tipo: "presupuesto",
                id: p.id,
              })
            }
          >
            {t("comun.eliminar")}
          </Boton>
        </div>
      </div>
      <p class="apagado texto-chico">
        {fecha(p.desde)} → {fecha(p.hasta)}
        {p.categoria !== null && ` · ${p.categoria}`}
      </p>
      <BarraAvance
        hechos={Math.min(pct, 100)}
        total={100}
        etiqueta={p.nombre}
        tono={tono === "normal" ? undefined : tono}
      />
      <div class="montos-presupuesto">
        <span>
          {t("presupuesto.gastado")}: {dinero(p.gastado_c, p.moneda)} ({pct} %)
        </span>
        <span>
          {t("presupuesto.presupuestado")}: {dinero(p.monto_c, p.moneda)}
        </span>
      </div>
      {resto >= 0 ? (
        <p>{t("presupuesto.teQuedan", { monto: dinero(resto, p.moneda) })}</p>
      ) : (
        <p class="negativo">{t("presupuesto.tePasaste", { monto: dinero(-resto, p.moneda) })}</p>
      )}
    </section>
  );
}

export function ListaPresupuestos() {
  const { t } = usarTextos();
  const presupuestos = usarDatos(() => listarPresupuestos());
  // The budget being edited, "nuevo" while one is being created, null with no editor.
  const [abierto, ponerAbierto] = useState<FilaPresupuesto | "nuevo" | null>(null);
  const botonNuevo = () => (
    <Boton tipo="primario" icono="plus-lg" onClick={() => ponerAbierto("nuevo")}>
      {t("presupuesto.nuevo")}
    </Boton>
  );
  return (
    <>
      <div class="barra-pantalla">
        <p>{t("presupuesto.lista")}</p>
        <div class="acciones no-imprimir">{botonNuevo()}</div>
      </div>
      <ConDatos
        datos={presupuestos}
        vacio={{
          icono: "piggy-bank",
          titulo: t("presupuesto.vacio.titulo"),
          texto: t("presupuesto.vacio.texto"),
          accion: botonNuevo(),
        }}
      >
        {(filas) => (
          <div class="rejilla-presupuestos">
            {filas.map((p) => (
              <TarjetaPresupuesto key={p.id} p={p} alEditar={() => ponerAbierto(p)} />
            ))}
          </div>
        )}
      </ConDatos>
      {abierto !== null && (
        <EditorPresupuesto presupuesto={abierto === "nuevo" ? null : abierto} alCerrar={() => ponerAbierto(null)} />
      )}
    </>
  );
}
