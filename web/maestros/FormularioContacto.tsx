// The contact dialog clients and suppliers share. A client is saved here; a supplier
// through the save its caller hands over (purchases adds its own rule on repeated
// names). "Guardar" with a blank name only says so; a save that fails leaves the
// dialog open with what was typed. On success the caller receives the record's id.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { CampoMoneda } from "../armazon/kit/CampoMoneda";
import { CampoNumero } from "../armazon/kit/CampoNumero";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { BotonCancelar, Dialogo } from "../armazon/kit/Dialogo";
import { usarAccion } from "../armazon/usarAccion";
import { entre } from "../capaDatos/lectorDeNumeros";
import { usarTextos } from "../tablasDeTexto/textos";
import { guardarCliente } from "./clientes";
import {
  contactoCabe,
  contactoNuevo,
  diasDeCredito,
  LARGOS_CONTACTO,
  revisarContacto,
  TIPOS_IDENTIFICACION,
  type CamposContacto,
} from "./contactos";

export type GuardarContacto = (campos: CamposContacto) => Promise<string>;

interface PropsComunes {
  // The record to edit (it has an id), or none for a new one.
  fila?: CamposContacto | null;
  alCerrar: () => void;
  alGuardar?: (id: string) => void;
}

export type PropsContacto =
  | (PropsComunes & { clase: "cliente"; guardar?: GuardarContacto })
  | (PropsComunes & { clase: "proveedor"; guardar: GuardarContacto });

// Whole days from none to a year; an empty field is none.
const DIAS = entre(0, 365);

// The form's own state: every text as typed, the days as read (null while empty or
// refused).
type Formulario = Record<
  "nombre" | "tipo_identificacion" | "identificacion" | "correo" | "telefono" | "contacto" | "direccion" | "notas",
  string
> & { moneda: string; dias_credito: number | null };

function formularioDe(c: CamposContacto): Formulario {
  return {
    nombre: c.nombre ?? "",
    tipo_identificacion: c.tipo_identificacion ?? "",
    identificacion: c.identificacion ?? "",
    correo: c.correo ?? "",
    telefono: c.telefono ?? "",
    contacto: c.contacto ?? "",
    direccion: c.direccion ?? "",
    notas: c.notas ?? "",
    moneda: c.moneda ?? "",
    dias_credito: diasDeCredito(c.dias_credito),
  };
}

export function FormularioContacto(props: PropsContacto) {
  const { clase, fila, alCerrar, alGuardar } = props;
  const { ajustes } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const id = fila?.id ?? null;
  // A client stored without a currency shows, and keeps on saving, the main one: the
  // picker has no empty choice, so what it shows is what is saved.
  const [f, ponerF] = useState<Formulario>(() => {
    const inicial = fila ?? contactoNuevo(clase, ajustes);
    return formularioDe({ ...inicial, moneda: inicial.moneda ?? ajustes.moneda });
  });
  const [intentado, ponerIntentado] = useState(false);
  // Days the field refuses hold the save: they are not stored as none.
  const [diasRechazados, ponerDiasRechazados] = useState(false);
  const poner = (campo: Exclude<keyof Formulario, "dias_credito">) => (valor: string | null) =>
    ponerF((x) => ({ ...x, [campo]: valor ?? "" }));
  const errores = revisarContacto(f);
  const esCliente = clase === "cliente";
  // A text past its field's limit, said under that field: the save waits.
  const cabe = contactoCabe(f);

  const guardar = async () => {
    ponerIntentado(true);
    if (errores.nombre || diasRechazados || !cabe) return;
    const guardarRegistro = props.guardar ?? guardarCliente;
    let guardado = "";
    const hecho = await correr(
      async () => {
        guardado = await guardarRegistro({ ...f, id, moneda: esCliente ? f.moneda : null });
      },
      t("comun.guardado"),
      clase,
      id === null ? undefined : { tipo: clase, id },
    );
    if (!hecho) return;
    alGuardar?.(guardado);
    alCerrar();
  };

  const titulo = esCliente
    ? t(id === null ? "contacto.nuevoCliente" : "contacto.editarCliente")
    : t(id === null ? "contacto.nuevoProveedor" : "contacto.editarProveedor");

  return (
    <Dialogo
      titulo={titulo}
      alCerrar={alCerrar}
      pie={
        <>
          <BotonCancelar />
          <Boton tipo="primario" deshabilitado={!cabe || diasRechazados} onClick={guardar}>
            {t("comun.guardar")}
          </Boton>
        </>
      }
    >
      <div class="campos">
        <CampoTexto
          etiqueta={t("comun.nombre")}
          valor={f.nombre}
          alCambiar={poner("nombre")}
          largo={LARGOS_CONTACTO.nombre}
          ancho
          error={intentado && errores.nombre && t("errores.nombre_requerido")}
        />
        <CampoOpciones
          etiqueta={t("contacto.tipoIdentificacion")}
          valor={f.tipo_identificacion || null}
          ninguna={t("comun.elegir")}
          opciones={TIPOS_IDENTIFICACION.map((v) => ({ valor: v, texto: t(`contacto.tiposIdentificacion.${v}`) }))}
          alCambiar={poner("tipo_identificacion")}
        />
        <CampoTexto
          etiqueta={t("contacto.identificacion")}
          valor={f.identificacion}
          alCambiar={poner("identificacion")}
          largo={LARGOS_CONTACTO.identificacion}
        />
        <CampoTexto
          etiqueta={t("contacto.correo")}
          tipo="email"
          valor={f.correo}
          alCambiar={poner("correo")}
          largo={LARGOS_CONTACTO.correo}
        />
        <CampoTexto
          etiqueta={t("contacto.telefono")}
          valor={f.telefono}
          alCambiar={poner("telefono")}
          largo={LARGOS_CONTACTO.telefono}
        />
        <CampoTexto
          etiqueta={t("contacto.contacto")}
          valor={f.contacto}
          alCambiar={poner("contacto")}
          largo={LARGOS_CONTACTO.contacto}
        />
        <CampoNumero
          forma={DIAS}
          etiqueta={t("contacto.dias")}
          valor={f.dias_credito}
          alCambiar={(dias_credito) => ponerF((x) => ({ ...x, dias_credito }))}
          alIlegible={ponerDiasRechazados}
          ayuda={t("contacto.ayudaDias")}
        />
        {esCliente && <CampoMoneda etiqueta={t("comun.moneda")} valor={f.moneda} alCambiar={poner("moneda")} />}
        <CampoTexto
          etiqueta={t("contacto.direccion")}
          valor={f.direccion}
          alCambiar={poner("direccion")}
          largo={LARGOS_CONTACTO.direccion}
          ancho
        />
        <CampoTexto
          etiqueta={t("comun.notas")}
          valor={f.notas}
          alCambiar={poner("notas")}
          lineas={4}
          largo={LARGOS_CONTACTO.notas}
          ancho
        />
      </div>
    </Dialogo>
  );
}
