// The new-movement dialog: an outgo or income with its category, or a transfer to
// another account of the same currency. "Guardar" waits until the movement can be
// written: an account, an amount above zero, a date, and a category or a destination.
import { useState } from "preact/hooks";

import { Aviso } from "../armazon/kit/Aviso";
import { Boton } from "../armazon/kit/Boton";
import { CampoFecha } from "../armazon/kit/CampoFecha";
import { CampoMonto } from "../armazon/kit/CampoMonto";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { ConDatos } from "../armazon/kit/ConDatos";
import { BotonCancelar, Dialogo } from "../armazon/kit/Dialogo";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { esFechaReal, fechaDeHoy } from "../capaDatos/fechas";
import { cabenTodos } from "../capaDatos/largos";
import { montoParaEditar } from "../capaDatos/montos";
import { usarTextos } from "../tablasDeTexto/textos";
import { listarCategorias } from "./categorias";
import { listarCuentasBanco } from "./cuentas";
import {
  categoriaElegida,
  destinosDeTraslado,
  etiquetaDeCuenta,
  puedeGuardarMovimiento,
  type TipoFormularioMovimiento,
} from "./formularios";
import { LARGOS_MOVIMIENTO, registrarMovimiento, registrarTraslado } from "./movimientos";

const TIPOS: readonly TipoFormularioMovimiento[] = ["egreso", "ingreso", "traslado"];

export function FormularioMovimiento({ alCerrar }: { alCerrar: () => void }) {
  const { t } = usarTextos();
  const correr = usarAccion();
  const opciones = usarDatos(async () => {
    const [cuentas, categorias] = await Promise.all([listarCuentasBanco(), listarCategorias()]);
    return { cuentas, categorias };
  });
  const [tipo, ponerTipo] = useState<TipoFormularioMovimiento>("egreso");
  const [cuentaElegida, ponerCuenta] = useState<string | null>(null);
  const [hacia, ponerHacia] = useState<string | null>(null);
  const [categoria, ponerCategoria] = useState<string | null>(null);
  const [monto, ponerMonto] = useState<number | null>(null);
  const [fecha, ponerFecha] = useState(fechaDeHoy());
  const [descripcion, ponerDescripcion] = useState("");
  const [referencia, ponerReferencia] = useState("");

  // What the pickers show follows from what is offered: the first account until one is
  // chosen, a destination only among those the source allows, and the first category
  // of the kind whenever the chosen one is not of it.
  const cuentas = opciones.datos?.cuentas ?? [];
  const cuenta = cuentas.some((c) => c.id === cuentaElegida) ? cuentaElegida : (cuentas[0]?.id ?? null);
  const destinos = destinosDeTraslado(cuentas, cuenta ?? "");
  const destino = destinos.some((c) => c.id === hacia) ? hacia : null;
  const ofrecidas = tipo === "traslado" ? [] : (opciones.datos?.categorias ?? []).filter((c) => c.tipo === tipo);
  const categoriaActual = categoriaElegida(ofrecidas, categoria);
  const listo =
    esFechaReal(fecha) &&
    cabenTodos(
      [descripcion, LARGOS_MOVIMIENTO.descripcion],
      [tipo === "traslado" ? "" : referencia, LARGOS_MOVIMIENTO.referencia],
    ) &&
    puedeGuardarMovimiento({ tipo, cuenta, hacia: destino, categoria: categoriaActual, monto: montoParaEditar(monto) });

  const guardar = async () => {
    if (!listo || cuenta === null || monto === null) return;
    const hecho = await correr(
      () =>
        tipo === "traslado"
          ? registrarTraslado({ desde: cuenta, hacia: destino!, monto_c: monto, fecha, descripcion })
          : registrarMovimiento({
              cuenta_banco_id: cuenta,
              tipo,
              monto_c: monto,
              fecha,
              categoria_id: categoriaActual!,
              descripcion,
              referencia,
            }),
      t("comun.guardado"),
      "movimiento",
    );
    if (hecho) alCerrar();
  };

  return (
    <Dialogo
      titulo={t("movimientos.nuevo")}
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
      <ConDatos datos={opciones}>
        {({ cuentas: activas }) =>
          activas.length === 0 ? (
            <Aviso clase="info" titulo={t("movimientos.sinCuentas")} />
          ) : (
            <div class="campos">
              <CampoOpciones
                etiqueta={t("movimientos.campos.tipo")}
                valor={tipo}
                opciones={TIPOS.map((v) => ({ valor: v, texto: t(`movimientos.tipos.${v}`) }))}
                alCambiar={(v) => v !== null && ponerTipo(v as TipoFormularioMovimiento)}
              />
              <CampoOpciones
                etiqueta={tipo === "traslado" ? t("movimientos.campos.desde") : t("movimientos.campos.cuenta")}
                valor={cuenta}
                opciones={activas.map((c) => ({ valor: c.id, texto: etiquetaDeCuenta(c) }))}
                alCambiar={ponerCuenta}
              />
              {tipo === "traslado" ? (
                <CampoOpciones
                  etiqueta={t("movimientos.campos.hacia")}
                  valor={destino}
                  ninguna={t("comun.elegir")}
                  opciones={destinos.map((c) => ({ valor: c.id, texto: etiquetaDeCuenta(c) }))}
                  alCambiar={ponerHacia}
                />
              ) : (
                <CampoOpciones
                  etiqueta={t("movimientos.campos.categoria")}
                  valor={categoriaActual}
                  opciones={ofrecidas.map((c) => ({ valor: c.id, texto: c.nombre }))}
                  alCambiar={ponerCategoria}
                />
              )}
              <CampoMonto etiqueta={t("comun.monto")} valor={monto} alCambiar={ponerMonto} mayorQueCero />
              <CampoFecha etiqueta={t("comun.fecha")} valor={fecha} alCambiar={ponerFecha} requerida />
              <CampoTexto
                etiqueta={t("comun.descripcion")}
                valor={descripcion}
                alCambiar={ponerDescripcion}
                largo={LARGOS_MOVIMIENTO.descripcion}
              />
              {tipo !== "traslado" && (
                <CampoTexto
                  etiqueta={t("comun.referencia")}
                  valor={referencia}
                  alCambiar={ponerReferencia}
                  largo={LARGOS_MOVIMIENTO.referencia}
                />
              )}
            </div>
          )
        }
      </ConDatos>
    </Dialogo>
  );
}
