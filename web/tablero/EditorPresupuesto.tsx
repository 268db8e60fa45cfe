// The budget dialog: a new budget starts as this month in the main currency for all
// expenses; its end follows its start and its period until the person types one.
// "Guardar" waits for a name, an amount above zero and an end on or after the start
// that closes the period chosen.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { CampoFecha } from "../armazon/kit/CampoFecha";
import { CampoMoneda } from "../armazon/kit/CampoMoneda";
import { CampoMonto } from "../armazon/kit/CampoMonto";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { BotonCancelar, Dialogo } from "../armazon/kit/Dialogo";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { fechaDeHoy, finMes, inicioMes } from "../capaDatos/fechas";
import { usarTextos } from "../tablasDeTexto/textos";
import { listarCategorias } from "../tesoreria";
import {
  errorDeHasta,
  guardarPresupuesto,
  hastaDePeriodo,
  hastaQueSigue,
  PERIODOS,
  LARGO_NOMBRE_PRESUPUESTO,
  presupuestoListo,
  type FilaPresupuesto,
  type Periodo,
} from "./presupuestos";

export function EditorPresupuesto({
  presupuesto,
  alCerrar,
}: {
  presupuesto: FilaPresupuesto | null;
  alCerrar: () => void;
}) {
  const { ajustes } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const hoy = fechaDeHoy();
  const categorias = usarDatos(() => listarCategorias("egreso"));
  const [nombre, ponerNombre] = useState(presupuesto?.nombre ?? "");
  const [periodo, ponerPeriodo] = useState<Periodo>(presupuesto?.periodo ?? "mensual");
  const [desde, ponerDesde] = useState(presupuesto?.desde ?? inicioMes(hoy));
  const [hasta, ponerHasta] = useState(presupuesto?.hasta ?? finMes(hoy));
  // Whether the end is one the person typed, which no longer follows the start.
  const [hastaPropio, ponerHastaPropio] = useState(false);
  const [monto, ponerMonto] = useState<number | null>(presupuesto?.monto_c ?? null);
  const [moneda, ponerMoneda] = useState(presupuesto?.moneda ?? ajustes.moneda);
  const [categoria, ponerCategoria] = useState<string | null>(presupuesto?.categoria_id ?? null);

  const elegirPeriodo = (p: Periodo) => {
    ponerPeriodo(p);
    ponerHasta(hastaDePeriodo(p, desde, hasta, hoy));
    ponerHastaPropio(false);
  };
  const cambiarDesde = (fecha: string) => {
    ponerDesde(fecha);
    ponerHasta(hastaQueSigue(periodo, fecha, hasta, hastaPropio));
  };
  const cambiarHasta = (fecha: string) => {
    ponerHasta(fecha);
    ponerHastaPropio(true);
  };
  const errorHasta = errorDeHasta(periodo, desde, hasta);

  // An archived category the budget already has stays on offer.
  const activas = categorias.datos ?? [];
  const opciones = activas.map((c) => ({ valor: c.id, texto: c.nombre }));
  if (presupuesto?.categoria_id && !activas.some((c) => c.id === presupuesto.categoria_id)) {
    opciones.push({ valor: presupuesto.categoria_id, texto: presupuesto.categoria ?? presupuesto.categoria_id });
  }

  const listo = presupuestoListo({ nombre, periodo, monto_c: monto, desde, hasta });
  const guardar = async () => {
    if (!listo) return;
    const hecho = await correr(
      () =>
        guardarPresupuesto({
          id: presupuesto?.id ?? null,
          nombre,
          periodo,
          desde,
          hasta,
          monto_c: monto!,
          moneda,
          categoria_id: categoria,
        }),
      t("comun.guardado"),
      "presupuesto",
      presupuesto === null ? undefined : { tipo: "presupuesto", id: presupuesto.id },
    );
    if (hecho) alCerrar();
  };

  return (
    <Dialogo
      titulo={presupuesto === null ? t("presupuesto.nuevo") : t("presupuesto.editar")}
      alCerrar={alCerrar}
      pie={
        <>
          <BotonCancelar />
          <Boton tipo="primario" deshabilitado={!listo} onClick={guardar}>
            {t("comun.guardar")}
          </Boton>
        </>
      }
    >
      <div class="campos">
        <CampoTexto
          etiqueta={t("comun.nombre")}
          valor={nombre}
          alCambiar={ponerNombre}
          largo={LARGO_NOMBRE_PRESUPUESTO}
          marcador={t("presupuesto.campos.ejemploNombre")}
        />
        <CampoOpciones
          etiqueta={t("presupuesto.campos.periodo")}
          valor={periodo}
          opciones={PERIODOS.map((p) => ({ valor: p, texto: t(`presupuesto.periodos.${p}`) }))}
          alCambiar={(v) => v !== null && elegirPeriodo(v as Periodo)}
        />
        <CampoFecha etiqueta={t("presupuesto.campos.desde")} valor={desde} alCambiar={cambiarDesde} requerida />
        <CampoFecha
          etiqueta={t("presupuesto.campos.hasta")}
          valor={hasta}
          alCambiar={cambiarHasta}
          requerida
          error={errorHasta === null ? undefined : t(`errores.${errorHasta}`)}
        />
        <CampoMonto etiqueta={t("presupuesto.campos.monto")} valor={monto} alCambiar={ponerMonto} mayorQueCero />
        <CampoMoneda etiqueta={t("comun.moneda")} valor={moneda} alCambiar={ponerMoneda} />
        <CampoOpciones
          etiqueta={t("presupuesto.campos.categoria")}
          valor={categoria}
          opciones={opciones}
          ninguna={t("presupuesto.campos.todos")}
          ayuda={t("presupuesto.campos.ayudaCategoria")}
          alCambiar={ponerCategoria}
          ancho
        />
      </div>
    </Dialogo>
  );
}
