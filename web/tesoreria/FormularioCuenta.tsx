// The account dialog: a new account with its opening amount and date, or the edit of
// one, where type and currency stay as created and the opening fields are gone.
// "Guardar" first marks the attempt; only with a name (and, when creating, an amount
// that reads and a date) does it send anything.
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
import { fechaDeHoy } from "../capaDatos/fechas";
import { cabenTodos } from "../capaDatos/largos";
import { montoParaEditar } from "../capaDatos/montos";
import { usarTextos } from "../tablasDeTexto/textos";
import {
  crearCuentaBanco,
  editarCuentaBanco,
  LARGOS_CUENTA,
  TIPOS_CUENTA_BANCO,
  type CuentaBanco,
  type TipoCuentaBanco,
} from "./cuentas";
import { revisarCuenta, soloUltimos4 } from "./formularios";

export function FormularioCuenta({ cuenta, alCerrar }: { cuenta: CuentaBanco | null; alCerrar: () => void }) {
  const { ajustes } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const creando = cuenta === null;
  const [nombre, ponerNombre] = useState(cuenta?.nombre ?? "");
  const [tipo, ponerTipo] = useState<TipoCuentaBanco>(cuenta?.tipo ?? "banco");
  const [moneda, ponerMoneda] = useState(cuenta?.moneda ?? ajustes.moneda);
  const [banco, ponerBanco] = useState(cuenta?.banco ?? "");
  const [ultimos4, ponerUltimos4] = useState(cuenta?.ultimos4 ?? "");
  const [saldo, ponerSaldo] = useState<number | null>(0);
  const [fecha, ponerFecha] = useState(fechaDeHoy());
  // Empty is no alert; text its field refuses is said under it and the save waits, so
  // what was typed is never saved as no alert.
  const [alerta, ponerAlerta] = useState<number | null>(cuenta?.alerta_minimo_c ?? null);
  const [alertaRechazada, ponerAlertaRechazada] = useState(false);
  const [intentado, ponerIntentado] = useState(false);

  const errores = revisarCuenta({ nombre, saldo: montoParaEditar(saldo) }, creando);
  const sinFecha = creando && fecha === "";

  // A text past its field's limit, said under that field: the save waits.
  const cabe = cabenTodos([nombre, LARGOS_CUENTA.nombre], [banco, LARGOS_CUENTA.banco]);

  const guardar = async () => {
    ponerIntentado(true);
    if (errores.nombre || errores.saldo || sinFecha || !cabe || alertaRechazada) return;
    const datos = { nombre, banco, ultimos4, alerta_minimo_c: alerta };
    const hecho = await correr(
      () =>
        cuenta === null
          ? crearCuentaBanco({ ...datos, tipo, moneda, saldo_inicial_c: saldo!, fecha_inicial: fecha })
          : editarCuentaBanco(cuenta.id, datos),
      t("comun.guardado"),
      "cuenta",
      cuenta === null ? undefined : { tipo: "cuenta", id: cuenta.id },
    );
    if (hecho) alCerrar();
  };

  return (
    <Dialogo
      titulo={creando ? t("cuentas.nueva") : t("cuentas.editar")}
      alCerrar={alCerrar}
      pie={
        <>
          <BotonCancelar />
          <Boton tipo="primario" deshabilitado={!cabe || alertaRechazada} onClick={guardar}>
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
          largo={LARGOS_CUENTA.nombre}
          marcador={t("cuentas.campos.ejemploNombre")}
          error={intentado && errores.nombre && t("errores.nombre_requerido")}
        />
        <CampoOpciones
          etiqueta={t("cuentas.campos.tipo")}
          valor={tipo}
          opciones={TIPOS_CUENTA_BANCO.map((x) => ({ valor: x.tipo, texto: t(`cuentas.tipos.${x.tipo}`) }))}
          alCambiar={(v) => v !== null && ponerTipo(v as TipoCuentaBanco)}
          deshabilitado={!creando}
        />
        <CampoMoneda etiqueta={t("comun.moneda")} valor={moneda} alCambiar={ponerMoneda} deshabilitado={!creando} />
        <CampoTexto
          etiqueta={t("cuentas.campos.banco")}
          valor={banco}
          alCambiar={ponerBanco}
          largo={LARGOS_CUENTA.banco}
        />
        <CampoTexto
          etiqueta={t("cuentas.campos.ultimos4")}
          valor={ultimos4}
          alCambiar={ponerUltimos4}
          limpiar={soloUltimos4}
          ayuda={t("cuentas.campos.ayudaUltimos4")}
        />
        {creando && (
          <>
            <CampoMonto
              etiqueta={tipo === "tarjeta" ? t("cuentas.campos.saldoTarjeta") : t("cuentas.campos.saldoHoy")}
              valor={saldo}
              alCambiar={ponerSaldo}
              ayuda={t("cuentas.campos.ayudaSaldo")}
              error={intentado && errores.saldo && t("errores.monto_invalido")}
            />
            <CampoFecha
              etiqueta={t("cuentas.campos.fechaSaldo")}
              valor={fecha}
              alCambiar={ponerFecha}
              error={intentado && sinFecha && t("cuentas.campos.sinFecha")}
            />
          </>
        )}
        <CampoMonto
          etiqueta={t("cuentas.campos.alerta")}
          valor={alerta}
          alCambiar={ponerAlerta}
          alIlegible={ponerAlertaRechazada}
          ayuda={t("cuentas.campos.ayudaAlerta")}
        />
      </div>
    </Dialogo>
  );
}
