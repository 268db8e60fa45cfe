// The collection dialog of one issued invoice: how much came in, when, into which
// account of the invoice's currency and how. Its button waits for an amount above zero
// and not above the balance, an account and the person's confirmation.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { Boton } from "../armazon/kit/Boton";
import { CampoCasilla } from "../armazon/kit/CampoCasilla";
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
import { saldoDocumento, type FilaDocumento } from "../documentosVenta";
import { listarCuentasBanco } from "../tesoreria";
import { etiquetaDeCuenta } from "../tesoreria/formularios";
import { usarTextos, type ClaveTexto } from "../tablasDeTexto/textos";
import { claveDeMetodo, metodosCobro, registrarCobro } from "./cobros";

const LARGOS_COBRO = { referencia: 120, notas: 300 } as const;

export function DialogoCobro({ factura, alCerrar }: { factura: FilaDocumento; alCerrar: () => void }) {
  const { dinero, irA } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const saldo = saldoDocumento(factura);
  const cuentas = usarDatos(async () => (await listarCuentasBanco()).filter((c) => c.moneda === factura.moneda));
  const [monto, ponerMonto] = useState<number | null>(saldo);
  const [fecha, ponerFecha] = useState(fechaDeHoy());
  const [cuentaElegida, ponerCuenta] = useState<string | null>(null);
  const [metodo, ponerMetodo] = useState<string>(metodosCobro[0]);
  const [referencia, ponerReferencia] = useState("");
  const [notas, ponerNotas] = useState("");
  const [confirmado, ponerConfirmado] = useState(false);

  // The first account until one is chosen.
  const ofrecidas = cuentas.datos ?? [];
  const cuenta = ofrecidas.some((c) => c.id === cuentaElegida) ? cuentaElegida : (ofrecidas[0]?.id ?? null);
  const mayor = monto !== null && monto > saldo;
  const cabe = cabenTodos([referencia, LARGOS_COBRO.referencia], [notas, LARGOS_COBRO.notas]);
  const listo = monto !== null && monto > 0 && !mayor && cuenta !== null && confirmado && esFechaReal(fecha) && cabe;

  const registrar = async () => {
    if (!listo || cuenta === null || monto === null) return;
    // Held on the invoice: a second collection, a void or a credit of it waits its turn.
    const hecho = await correr(
      () =>
        registrarCobro({
          documento_id: factura.id,
          fecha,
          monto_c: monto,
          cuenta_banco_id: cuenta,
          metodo,
          referencia,
          notas,
          confirmado,
        }),
      t("cobros.registrado"),
      "cobro",
      { tipo: "documento", id: factura.id },
    );
    if (hecho) alCerrar();
  };

  return (
    <Dialogo
      titulo={t("cobros.registrar")}
      alCerrar={alCerrar}
      pie={
        <>
          <BotonCancelar />
          <Boton tipo="primario" deshabilitado={!listo} onClick={registrar}>
            {t("cobros.registrar")}
          </Boton>
        </>
      }
    >
      <p>
        {t("cobros.resumen", {
          numero: factura.numero ?? "",
          cliente: factura.cliente,
          saldo: dinero(saldo, factura.moneda),
        })}
      </p>
      <ConDatos datos={cuentas}>
        {(activas) =>
          activas.length === 0 ? (
            <Aviso
              clase="atencion"
              titulo={t("cobros.sinCuenta", { moneda: factura.moneda })}
              accion={
                <Boton
                  onClick={() => {
                    alCerrar();
                    irA("bancos", "cuentas");
                  }}
                >
                  {t("cobros.crearCuenta")}
                </Boton>
              }
            />
          ) : (
            <div class="campos">
              <CampoMonto
                etiqueta={t("comun.monto")}
                valor={monto}
                alCambiar={ponerMonto}
                error={mayor && t("errores.monto_mayor_que_saldo")}
                mayorQueCero
              />
              <CampoFecha etiqueta={t("comun.fecha")} valor={fecha} alCambiar={ponerFecha} requerida />
              <CampoOpciones
                etiqueta={t("cobros.cuenta")}
                valor={cuenta}
                opciones={activas.map((c) => ({ valor: c.id, texto: etiquetaDeCuenta(c) }))}
                alCambiar={ponerCuenta}
                ayuda={t("cobros.ayudaCuenta")}
              />
              <CampoOpciones
                etiqueta={t("cobros.metodo")}
                valor={metodo}
                opciones={metodosCobro.map((m) => ({ valor: m, texto: t(claveDeMetodo(m) as ClaveTexto) }))}
                alCambiar={(m) => m !== null && ponerMetodo(m)}
              />
              <CampoTexto
                etiqueta={t("comun.referencia")}
                valor={referencia}
                alCambiar={ponerReferencia}
                largo={LARGOS_COBRO.referencia}
              />
              <CampoTexto
                etiqueta={t("comun.notas")}
                valor={notas}
                alCambiar={ponerNotas}
                largo={LARGOS_COBRO.notas}
                ancho
              />
              <CampoCasilla etiqueta={t("cobros.confirmo")} marcada={confirmado} alCambiar={ponerConfirmado} />
            </div>
          )
        }
      </ConDatos>
    </Dialogo>
  );
}
