// The manual-entry dialog: date, currency, description and the lines, with the totals
// of every line with an amount; saved as a draft, or posted when it balances and each
// such line has its account. A draft from the journal opens here again with what it
// holds, to be completed, saved again or posted.
import { useEffect, useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { Campo } from "../armazon/kit/Campo";
import { CampoFecha } from "../armazon/kit/CampoFecha";
import { CampoMonto } from "../armazon/kit/CampoMonto";
import { ConDatos } from "../armazon/kit/ConDatos";
import { BotonCancelar, Dialogo } from "../armazon/kit/Dialogo";
import { Tabla } from "../armazon/kit/Tabla";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { esFechaReal, fechaDeHoy } from "../capaDatos/fechas";
import { pasaDelLargo } from "../capaDatos/largos";
import { montoParaEditar } from "../capaDatos/montos";
import { leerMonto } from "../capaDatos/lectorDeNumeros";
import { usarTextos } from "../tablasDeTexto/textos";
import { guardarAsientoManual, lineasDeAsiento, type FilaDiario } from "./diario";
import {
  escribirLado,
  estadoBotones,
  lineasAEnviar,
  renglonesDeBorrador,
  renglonesSinCuenta,
  renglonVacio,
  sePuedeQuitarRenglon,
  totalesAEnviar,
  type RenglonEscrito,
} from "./formularioAsiento";
import { etiquetaDeCuenta, listarCuentasHoja } from "./plan";
import { CampoTexto } from "../armazon/kit/CampoTexto";

const LARGO_DESCRIPCION = 200;

export function DialogoAsientoNuevo({
  alCerrar,
  borrador = null,
}: {
  alCerrar: () => void;
  // A manual draft of the journal to edit; none for a new entry.
  borrador?: Pick<FilaDiario, "id" | "numero" | "fecha" | "descripcion" | "moneda"> | null;
}) {
  const { ajustes, dinero } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const cuentas = usarDatos(listarCuentasHoja);
  const [fecha, ponerFecha] = useState(borrador?.fecha ?? fechaDeHoy());
  const [moneda, ponerMoneda] = useState(borrador?.moneda ?? ajustes.moneda);
  const [descripcion, ponerDescripcion] = useState(borrador?.descripcion ?? "");
  // A draft's lines arrive once; later reloads of the books leave what is being typed.
  const guardadas = usarDatos(
    () => (borrador === null ? Promise.resolve([]) : lineasDeAsiento(borrador.id)),
    [borrador?.id],
  );
  const [escritos, ponerRenglones] = useState<RenglonEscrito[] | null>(() =>
    borrador === null ? [renglonVacio(), renglonVacio()] : null,
  );
  useEffect(() => {
    if (escritos === null && guardadas.datos !== null) ponerRenglones(renglonesDeBorrador(guardadas.datos));
  }, [escritos, guardadas.datos]);
  const renglones = escritos ?? [];
  // The accounts offered, and any a draft's line names that is no longer offered (since
  // deactivated, or given a child): the picker shows what the line holds.
  const ofrecidas = cuentas.datos ?? [];
  const opcionesDeCuenta: { id: string; codigo: string; nombre: string }[] = [
    ...ofrecidas,
    ...(guardadas.datos ?? [])
      .filter((l, i, todas) => todas.findIndex((x) => x.cuenta_id === l.cuenta_id) === i)
      .filter((l) => !ofrecidas.some((c) => c.id === l.cuenta_id))
      .map((l) => ({ id: l.cuenta_id, codigo: l.codigo, nombre: l.nombre })),
  ];

  const cambiar = (clave: number, cambio: (r: RenglonEscrito) => RenglonEscrito) =>
    ponerRenglones((lista) => (lista ?? []).map((r) => (r.clave === clave ? cambio(r) : r)));
  // A draft or a posting both need a real day: an entry dated nothing leaves the
  // statements of the period while still counting in the balance.
  // A description past its field's limit, said under it, holds both buttons too.
  const [ilegibles, ponerIlegibles] = useState<Record<string, boolean>>({});
  const conFecha = esFechaReal(fecha) && !pasaDelLargo(descripcion, LARGO_DESCRIPCION);
  const botones = estadoBotones(renglones);
  const totales = totalesAEnviar(renglones);
  const sinCuenta = renglonesSinCuenta(renglones);

  const guardar = async (mayorizar: boolean) => {
    const hecho = await correr(
      () =>
        guardarAsientoManual({
          ...(borrador === null ? {} : { id: borrador.id }),
          fecha,
          descripcion: descripcion.trim() || t("contabilidad.manual.sinDescripcion"),
          moneda,
          lineas: lineasAEnviar(renglones),
          mayorizar,
        }),
      t("comun.guardado"),
      "asiento",
      borrador === null ? undefined : { tipo: "asiento", id: borrador.id },
    );
    if (hecho) alCerrar();
  };

  // Each side is the kit's amount field: what it cannot read, or an amount below zero
  // that no journal line may hold, it says under itself, and the entry waits for it.
  const lado = (r: RenglonEscrito, cual: "debe" | "haber") => (
    <CampoMonto
      etiqueta={t(`contabilidad.asiento.${cual}`)}
      valor={leerMonto(r[cual])}
      moneda={moneda}
      alCambiar={(centimos) => cambiar(r.clave, (x) => escribirLado(x, cual, montoParaEditar(centimos)))}
      alIlegible={(mal) => ponerIlegibles((x) => ({ ...x, [`${r.clave}|${cual}`]: mal }))}
      sinNegativos
      enRenglon
    />
  );
  const hayIlegible = renglones.some((r) => ilegibles[`${r.clave}|debe`] || ilegibles[`${r.clave}|haber`]);

  return (
    <Dialogo
      titulo={
        borrador === null
          ? t("contabilidad.diario.nuevo")
          : t("contabilidad.manual.editar", { numero: borrador.numero })
      }
      tamano="ancho"
      alCerrar={alCerrar}
      pie={
        <>
          <BotonCancelar />
          <Boton deshabilitado={!botones.borrador || !conFecha || hayIlegible} onClick={() => void guardar(false)}>
            {t("contabilidad.manual.guardarBorrador")}
          </Boton>
          <Boton
            tipo="primario"
            deshabilitado={!botones.mayorizar || !conFecha || hayIlegible}
            onClick={() => void guardar(true)}
          >
            {t("contabilidad.diario.mayorizar")}
          </Boton>
        </>
      }
    >
      <div class="rejilla-contable">
        <CampoFecha etiqueta={t("comun.fecha")} valor={fecha} alCambiar={ponerFecha} requerida />
        <Campo etiqueta={t("comun.moneda")}>
          <select value={moneda} onChange={(e) => ponerMoneda((e.currentTarget as HTMLSelectElement).value)}>
            {ajustes.monedas.map((m) => (
              <option key={m} value={m}>
                {m}
              </option>
            ))}
          </select>
        </Campo>
        <CampoTexto
          etiqueta={t("comun.descripcion")}
          valor={descripcion}
          alCambiar={ponerDescripcion}
          largo={LARGO_DESCRIPCION}
          ancho
        />
      </div>
      {escritos === null && <ConDatos datos={guardadas}>{() => null}</ConDatos>}
      <Tabla
        columnas={[
          {
            titulo: t("contabilidad.asiento.cuenta"),
            celda: (r) => (
              <Campo
                etiqueta={t("contabilidad.asiento.cuenta")}
                error={sinCuenta.has(r.clave) && t("contabilidad.manual.sinCuenta")}
                enRenglon
              >
                <select
                  value={r.cuenta_id}
                  aria-invalid={sinCuenta.has(r.clave) || undefined}
                  onChange={(e) => {
                    const cuenta_id = (e.currentTarget as HTMLSelectElement).value;
                    cambiar(r.clave, (x) => ({ ...x, cuenta_id }));
                  }}
                >
                  <option value="">{t("comun.elegir")}</option>
                  {opcionesDeCuenta.map((c) => (
                    <option key={c.id} value={c.id}>
                      {etiquetaDeCuenta(c)}
                    </option>
                  ))}
                </select>
              </Campo>
            ),
          },
          {
            titulo: t("contabilidad.asiento.detalle"),
            celda: (r) => (
              <input
                type="text"
                aria-label={t("contabilidad.asiento.detalle")}
                value={r.detalle}
                onInput={(e) => {
                  const detalle = (e.currentTarget as HTMLInputElement).value;
                  cambiar(r.clave, (x) => ({ ...x, detalle }));
                }}
              />
            ),
          },
          { titulo: t("contabilidad.asiento.debe"), numerica: true, ancho: "120px", celda: (r) => lado(r, "debe") },
          { titulo: t("contabilidad.asiento.haber"), numerica: true, ancho: "120px", celda: (r) => lado(r, "haber") },
          {
            titulo: "",
            celda: (r) => (
              <Boton
                chico
                tipo="fantasma"
                icono="trash3"
                etiqueta={t("comun.eliminar")}
                deshabilitado={!sePuedeQuitarRenglon(renglones)}
                onClick={() => ponerRenglones((lista) => (lista ?? []).filter((x) => x.clave !== r.clave))}
              />
            ),
          },
        ]}
        filas={renglones}
        clave={(r) => r.clave}
        entera
        pie={
          <tr>
            <td colSpan={2}>{t("contabilidad.manual.diferencia", { monto: dinero(totales.diferencia, moneda) })}</td>
            <td class="numerica">{dinero(totales.debe, moneda)}</td>
            <td class="numerica">{dinero(totales.haber, moneda)}</td>
            <td />
          </tr>
        }
      />
      {botones.nota && (
        <p class="nota" role="status">
          {t("contabilidad.manual.nota")}
        </p>
      )}
      <div class="barra-pagina">
        <Boton
          chico
          icono="plus-lg"
          deshabilitado={escritos === null}
          onClick={() => ponerRenglones((lista) => [...(lista ?? []), renglonVacio()])}
        >
          {t("contabilidad.manual.agregar")}
        </Boton>
      </div>
    </Dialogo>
  );
}
