// "Conciliación", the first tab of "Bancos y movimientos": the statement lines of one
// account in one state, a card each, and the upload of a bank's file through the
// native dialog into the review, where nothing is stored until the person confirms.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { Boton } from "../armazon/kit/Boton";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { ConDatos } from "../armazon/kit/ConDatos";
import { ListaDeTarjetas } from "../armazon/kit/ListaDeTarjetas";
import { usarDatos } from "../armazon/usarDatos";
import { listarCuentasBanco, type CuentaConSaldo } from "../tesoreria";
import { usarTextos } from "../tablasDeTexto/textos";
import { DialogoRevision, type ArchivoLeido } from "./DialogoRevision";
import { elegirArchivoDeEstado, leerEstadoCuenta } from "./estadoDeCuenta";
import { listarLineas, type EstadoLinea } from "./lineas";
import { TarjetaLinea } from "./TarjetaLinea";

const FILTROS_ESTADO = ["pendiente", "conciliada", "ignorada", "todas"] as const;
type FiltroEstado = (typeof FILTROS_ESTADO)[number];

function LineasDeCuentas({ cuentas }: { cuentas: CuentaConSaldo[] }) {
  const { t } = usarTextos();
  const { avisar, error } = usarMarco();
  const [elegida, ponerElegida] = useState<string | null>(null);
  const [estado, ponerEstado] = useState<FiltroEstado>("pendiente");
  const [revision, ponerRevision] = useState<ArchivoLeido | null>(null);
  // While the native dialog is open or its file is read, a second press opens nothing.
  const [leyendo, ponerLeyendo] = useState(false);
  const cuenta = cuentas.find((c) => c.id === elegida) ?? cuentas[0]!;
  const lineas = usarDatos(
    () => listarLineas(cuenta.id, estado === "todas" ? null : (estado as EstadoLinea)),
    [cuenta.id, estado],
  );

  const subir = async () => {
    if (leyendo) return;
    ponerLeyendo(true);
    try {
      const elegido = await elegirArchivoDeEstado();
      if (elegido === null) return;
      const leido = await leerEstadoCuenta(cuenta.id, elegido.texto);
      ponerRevision({ cuentaId: cuenta.id, ...elegido, leido });
    } catch (falla) {
      avisar(error(falla, "conciliacion"), "error");
    } finally {
      ponerLeyendo(false);
    }
  };

  return (
    <>
      <Aviso clase="info" titulo={t("conciliacion.queEs.titulo")} texto={t("conciliacion.queEs.texto")} />
      <div class="filtros">
        <CampoOpciones
          etiqueta={t("conciliacion.filtros.cuenta")}
          valor={cuenta.id}
          opciones={cuentas.map((c) => ({ valor: c.id, texto: c.nombre }))}
          alCambiar={ponerElegida}
        />
        <CampoOpciones
          etiqueta={t("conciliacion.filtros.estado")}
          valor={estado}
          opciones={FILTROS_ESTADO.map((v) => ({ valor: v, texto: t(`conciliacion.estados.${v}`) }))}
          alCambiar={(v) => v !== null && ponerEstado(v as FiltroEstado)}
        />
        <span class="espacio" />
        <div class="no-imprimir">
          <Boton tipo="primario" icono="upload" deshabilitado={leyendo} onClick={() => void subir()}>
            {t("conciliacion.subir")}
          </Boton>
        </div>
      </div>
      <ConDatos
        datos={lineas}
        vacio={{ icono: "list-check", titulo: t("conciliacion.vacio.titulo"), texto: t("conciliacion.vacio.texto") }}
      >
        {(filas) => (
          <ListaDeTarjetas
            clase="lineas-banco"
            filas={filas}
            clave={(l) => l.id}
            tarjeta={(l) => <TarjetaLinea linea={l} moneda={cuenta.moneda} />}
          />
        )}
      </ConDatos>
      {revision !== null && <DialogoRevision {...revision} alCerrar={() => ponerRevision(null)} />}
    </>
  );
}

export function PantallaConciliacion() {
  const { t } = usarTextos();
  const cuentas = usarDatos(() => listarCuentasBanco());
  return (
    <ConDatos
      datos={cuentas}
      vacio={{ icono: "bank", titulo: t("conciliacion.sinCuentas.titulo"), texto: t("conciliacion.sinCuentas.texto") }}
    >
      {(activas) => <LineasDeCuentas cuentas={activas} />}
    </ConDatos>
  );
}
