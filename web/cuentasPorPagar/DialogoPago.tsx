// The payment dialog of one expense: while it is pending, a payment of any part of its
// open balance from an account of its currency; and the payments already made, each of
// which can be voided while its movement is not reconciled.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { Boton } from "../armazon/kit/Boton";
import { CampoFecha } from "../armazon/kit/CampoFecha";
import { CampoMonto } from "../armazon/kit/CampoMonto";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Confirmar } from "../armazon/kit/Confirmar";
import { BotonCerrar, Dialogo } from "../armazon/kit/Dialogo";
import { EstadoDocumento } from "../armazon/kit/EstadoDocumento";
import { Tabla } from "../armazon/kit/Tabla";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { montoParaEditar } from "../capaDatos/montos";
import { leerMonto } from "../capaDatos/lectorDeNumeros";
import { usarTextos } from "../tablasDeTexto/textos";
import { listarCuentasBanco } from "../tesoreria";
import { cuentasDeLaMoneda } from "./formularioGasto";
import {
  datosDePago,
  formaPagoInicial,
  LARGO_REFERENCIA_PAGO,
  pagoListo,
  saldoDe,
  type FormaPago,
} from "./formularioPago";
import type { Gasto } from "./gastos";
import { anularPago, listarPagos, registrarPago, type Pago } from "./pagos";

// The record every action of a row holds while it runs: the payment itself.
const registroDe = (p: { id: string }) => ({ tipo: "pago", id: p.id });

export function DialogoPago({ gasto, alCerrar }: { gasto: Gasto; alCerrar: () => void }) {
  const { dinero } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const datos = usarDatos(async () => {
    const [cuentas, pagos] = await Promise.all([listarCuentasBanco(), listarPagos(gasto.id)]);
    return { cuentas, pagos };
  }, [gasto.id]);
  const [forma, ponerForma] = useState<FormaPago>(() => formaPagoInicial(gasto, []));
  const [anulando, ponerAnulando] = useState<Pago | null>(null);
  const poner = (cambio: Partial<FormaPago>) => ponerForma((f) => ({ ...f, ...cambio }));

  const cuentas = datos.datos?.cuentas ?? [];
  const posibles = cuentasDeLaMoneda(cuentas, gasto.moneda);
  // The chosen account while it is one of the currency's, else the first of them.
  const cuenta = (posibles.find((c) => c.id === forma.cuenta_banco_id) ?? posibles[0])?.id ?? null;
  const listo = pagoListo(forma, gasto, cuentas);
  // What holds "Registrar pago" is said under its field: an amount past the balance, a
  // reference left blank.
  const monto = leerMonto(forma.monto);
  const mayor = monto !== null && monto > saldoDe(gasto);

  const pagar = async () => {
    if (!listo) return;
    const hecho = await correr(
      () => registrarPago(gasto.id, datosDePago(forma, gasto, cuentas)),
      t("gastos.pago.registrado"),
      "pago",
      { tipo: "gasto", id: gasto.id },
    );
    if (hecho) alCerrar();
  };

  const anular = (p: Pago) => correr(() => anularPago(p.id), t("comun.guardado"), "pago", registroDe(p));

  return (
    <Dialogo titulo={t("gastos.pagar")} alCerrar={alCerrar} pie={<BotonCerrar />}>
      <p>{t("gastos.pago.resumen", { descripcion: gasto.descripcion, saldo: dinero(saldoDe(gasto), gasto.moneda) })}</p>
      <ConDatos datos={datos}>
        {({ pagos }) => (
          <>
            {gasto.estado === "pendiente" &&
              (posibles.length === 0 ? (
                <Aviso clase="atencion" titulo={t("gastos.sinCuenta", { moneda: gasto.moneda })} />
              ) : (
                <div class="campos">
                  <CampoMonto
                    etiqueta={t("comun.monto")}
                    valor={monto}
                    alCambiar={(c) => poner({ monto: montoParaEditar(c) })}
                    error={mayor && t("errores.monto_mayor_que_saldo")}
                    mayorQueCero
                  />
                  <CampoFecha
                    etiqueta={t("comun.fecha")}
                    valor={forma.fecha}
                    alCambiar={(fecha) => poner({ fecha })}
                    requerida
                  />
                  <CampoOpciones
                    etiqueta={t("gastos.campos.pagadoDesde")}
                    valor={cuenta}
                    opciones={posibles.map((c) => ({ valor: c.id, texto: c.nombre }))}
                    alCambiar={(id) => poner({ cuenta_banco_id: id })}
                  />
                  <CampoTexto
                    etiqueta={t("gastos.pago.referencia")}
                    valor={forma.referencia}
                    alCambiar={(referencia) => poner({ referencia })}
                    largo={LARGO_REFERENCIA_PAGO}
                    ayuda={t("gastos.pago.ayudaReferencia")}
                    error={forma.referencia.trim() === "" && t("gastos.pago.faltaReferencia")}
                  />
                  <div class="campo ancho">
                    <Boton tipo="primario" icono="cash-coin" deshabilitado={!listo} onClick={pagar}>
                      {t("gastos.pago.registrar")}
                    </Boton>
                  </div>
                </div>
              ))}
            {pagos.length > 0 && (
              <>
                <h3>{t("gastos.pagosHechos")}</h3>
                <Tabla
                  filas={pagos}
                  clave={(p) => p.id}
                  registro={registroDe}
                  acciones={(p) =>
                    p.anulado === null
                      ? [
                          {
                            clave: "anular",
                            texto: t("gastos.pago.anular.titulo"),
                            peligro: true,
                            alHacer: () => ponerAnulando(p),
                          },
                        ]
                      : []
                  }
                  columnas={[
                    // As stored: the payment's own calendar date.
                    { titulo: t("comun.fecha"), celda: (p) => p.fecha },
                    { titulo: t("gastos.pago.cuenta"), larga: true, celda: (p) => p.cuenta },
                    { titulo: t("comun.referencia"), larga: true, celda: (p) => p.referencia ?? "" },
                    { titulo: t("comun.monto"), numerica: true, celda: (p) => dinero(p.monto_c, gasto.moneda) },
                    {
                      titulo: t("comun.estado"),
                      celda: (p) => (p.anulado !== null ? <EstadoDocumento estado="anulado" /> : ""),
                    },
                  ]}
                />
              </>
            )}
          </>
        )}
      </ConDatos>
      {anulando !== null && (
        <Confirmar
          peligro
          titulo={t("gastos.pago.anular.titulo")}
          texto={t("gastos.pago.anular.texto")}
          textoBoton={t("gastos.pago.anular.titulo")}
          alConfirmar={() => anular(anulando)}
          alCerrar={() => ponerAnulando(null)}
        />
      )}
    </Dialogo>
  );
}
