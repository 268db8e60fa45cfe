// The opening balances of the books in the main currency: one amount per balance-sheet
// account that no other screen opens, starting from the balances already saved, and
// the notice that a save replaces the saved entry whole.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { Boton } from "../armazon/kit/Boton";
import { CampoFecha } from "../armazon/kit/CampoFecha";
import { CampoMonto } from "../armazon/kit/CampoMonto";
import { ConDatos } from "../armazon/kit/ConDatos";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { esFechaReal, fechaDeHoy } from "../capaDatos/fechas";
import { montoParaEditar } from "../capaDatos/montos";
import { leerMonto } from "../capaDatos/lectorDeNumeros";
import { usarTextos } from "../tablasDeTexto/textos";
import { etiquetaDeCuenta, listarCuentas, type CuentaContable } from "./plan";
import {
  cuentasDeSaldoInicial,
  guardarSaldoInicial,
  leerSaldoInicial,
  type FilaSaldoInicial,
  type SaldoInicialGuardado,
} from "./saldoInicial";

interface Datos {
  cuentas: CuentaContable[];
  guardado: SaldoInicialGuardado | null;
}

// The candidates, and any account a saved balance sits on that is no longer one (it got
// a child or was deactivated), so a save never drops a balance the person cannot see.
async function cargar(moneda: string): Promise<Datos> {
  const [candidatas, guardado, todas] = await Promise.all([
    cuentasDeSaldoInicial(),
    leerSaldoInicial(moneda),
    listarCuentas(true),
  ]);
  const ids = new Set(candidatas.map((c) => c.id));
  const extra = todas.filter((c) => !ids.has(c.id) && guardado !== null && c.id in guardado.montos);
  const cuentas = [...candidatas, ...extra].sort((a, b) => (a.codigo < b.codigo ? -1 : a.codigo > b.codigo ? 1 : 0));
  return { cuentas, guardado };
}

// The balances typed, as cents; an unreadable one is said under its field by the kit
// and holds the save, so it never gets here as 0.
export function filasEscritas(cuentas: readonly CuentaContable[], textos: Record<string, string>): FilaSaldoInicial[] {
  return cuentas
    .filter((c) => (textos[c.id] ?? "").trim() !== "")
    .map((c) => ({ cuenta_id: c.id, monto_c: leerMonto(textos[c.id]!) ?? 0, tipo: c.tipo }));
}

function Formulario({ cuentas, guardado }: Datos) {
  const { ajustes, fecha: verFecha } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const [fecha, ponerFecha] = useState(fechaDeHoy());
  const [textos, ponerTextos] = useState<Record<string, string>>(() =>
    Object.fromEntries(Object.entries(guardado?.montos ?? {}).map(([id, c]) => [id, montoParaEditar(c)])),
  );
  const [ilegibles, ponerIlegibles] = useState<Record<string, boolean>>({});
  const guardar = () =>
    void correr(
      () => guardarSaldoInicial(fecha, ajustes.moneda, filasEscritas(cuentas, textos)),
      t("comun.guardado"),
      "asiento",
      { tipo: "saldo_inicial", id: ajustes.moneda },
    );
  return (
    <>
      {guardado && (
        <Aviso
          clase="info"
          titulo={t("contabilidad.saldoInicial.reemplazo", {
            fecha: verFecha(guardado.fecha),
            numero: guardado.numero,
          })}
        />
      )}
      <div class="rejilla-contable">
        <CampoFecha etiqueta={t("comun.fecha")} valor={fecha} alCambiar={ponerFecha} requerida />
      </div>
      <div class="rejilla-contable">
        {cuentas.map((c) => (
          // The kit's amount field: what it cannot read it says under itself, and it
          // writes the amount back in the language's own marks.
          <CampoMonto
            key={c.id}
            etiqueta={etiquetaDeCuenta(c)}
            valor={leerMonto(textos[c.id] ?? "")}
            moneda={ajustes.moneda}
            alCambiar={(centimos) => ponerTextos((x) => ({ ...x, [c.id]: montoParaEditar(centimos) }))}
            alIlegible={(mal) => ponerIlegibles((x) => ({ ...x, [c.id]: mal }))}
          />
        ))}
      </div>
      <div class="barra-pagina">
        <span />
        <Boton
          tipo="primario"
          icono="check-lg"
          deshabilitado={!esFechaReal(fecha) || cuentas.some((c) => ilegibles[c.id])}
          onClick={guardar}
        >
          {t("contabilidad.saldoInicial.guardar")}
        </Boton>
      </div>
    </>
  );
}

export function PantallaSaldoInicial() {
  const { ajustes } = usarMarco();
  const { t } = usarTextos();
  const datos = usarDatos(() => cargar(ajustes.moneda), [ajustes.moneda]);
  return (
    <section class="tarjeta">
      <h2>{t("contabilidad.vistas.saldoInicial")}</h2>
      <p class="nota">{t("contabilidad.saldoInicial.texto")}</p>
      <ConDatos datos={datos}>
        {/* A save brings a new saved entry: the form starts again from it. */}
        {(d) => <Formulario key={d.guardado?.id ?? ""} {...d} />}
      </ConDatos>
    </section>
  );
}
