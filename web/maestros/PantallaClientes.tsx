// The section "Clientes": who the person sells to and what each one owes, found by a
// search over name, e-mail and identification; a client the books refer to is archived
// instead of deleted, and an archived one can be restored.
import { useState } from "preact/hooks";

import type { PropsSeccion } from "../armazon/modulos";
import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { CampoCasilla } from "../armazon/kit/CampoCasilla";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Encabezado } from "../armazon/kit/Encabezado";
import { Etiqueta } from "../armazon/kit/Etiqueta";
import { Tabla } from "../armazon/kit/Tabla";
import { Vacio } from "../armazon/kit/Vacio";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { usarTextos } from "../tablasDeTexto/textos";
import {
  borrarCliente,
  deudasDeClientes,
  filtrarClientes,
  listarClientes,
  restaurarCliente,
  textoDeDeuda,
  type Cliente,
  type DeudaDeCliente,
} from "./clientes";
import { FormularioContacto } from "./FormularioContacto";

async function cargarClientes() {
  const [clientes, deudas] = await Promise.all([listarClientes(true), deudasDeClientes()]);
  const porCliente = new Map<string, DeudaDeCliente[]>();
  for (const d of deudas) porCliente.set(d.cliente_id, [...(porCliente.get(d.cliente_id) ?? []), d]);
  return { clientes, deudas: porCliente };
}

// The record every action of a row holds while it runs: the client itself.
const registroDe = (c: Pick<Cliente, "id">) => ({ tipo: "cliente", id: c.id });

export default function PantallaClientes(_: PropsSeccion) {
  const { dinero, avisar } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const datos = usarDatos(cargarClientes);
  const [buscado, ponerBuscado] = useState("");
  const [verArchivados, ponerVerArchivados] = useState(false);
  // The client being edited, "nuevo" while one is being created, null with no dialog.
  const [abierto, ponerAbierto] = useState<Cliente | "nuevo" | null>(null);

  const botonNuevo = () => (
    <Boton tipo="primario" icono="plus-lg" onClick={() => ponerAbierto("nuevo")}>
      {t("clientes.nuevo")}
    </Boton>
  );
  const vacio = () => ({
    icono: "people" as const,
    titulo: t("clientes.vacio.titulo"),
    texto: t("clientes.vacio.texto"),
    accion: botonNuevo(),
  });

  const eliminar = async (c: Cliente) => {
    let resultado = "";
    const hecho = await correr(
      async () => {
        resultado = await borrarCliente(c.id);
      },
      undefined,
      "cliente",
      registroDe(c),
    );
    if (!hecho) return false;
    // Archived instead: the books still refer to the client, and the person is told so.
    if (resultado === "borrado") avisar(t("comun.eliminado"), "ok");
    else avisar(t("errores.cliente_archivado"), "error");
    return true;
  };

  return (
    <>
      <Encabezado titulo={t("secciones.clientes")} texto={t("clientes.texto")} acciones={botonNuevo()} />
      <ConDatos datos={datos} vacio={vacio()} esVacio={(d) => d.clientes.length === 0}>
        {({ clientes, deudas }) => {
          const visibles = clientes.filter((c) => verArchivados || c.archivado === 0);
          return (
            <>
              <div class="filtros">
                <CampoTexto etiqueta={t("comun.buscar")} tipo="search" valor={buscado} alCambiar={ponerBuscado} />
                <CampoCasilla
                  etiqueta={t("clientes.verArchivados")}
                  marcada={verArchivados}
                  alCambiar={ponerVerArchivados}
                />
              </div>
              {/* Only archived clients, and those hidden: the same card, with the filters above it. */}
              {visibles.length === 0 ? (
                <Vacio {...vacio()} />
              ) : (
                <Tabla
                  filas={filtrarClientes(visibles, buscado)}
                  clave={(c) => c.id}
                  registro={registroDe}
                  alAbrir={ponerAbierto}
                  acciones={(c) => [
                    {
                      clave: "editar",
                      texto: t("comun.editar"),
                      icono: "pencil",
                      soloIcono: true,
                      alHacer: () => ponerAbierto(c),
                    },
                    c.archivado === 1
                      ? {
                          clave: "restaurar",
                          texto: t("clientes.restaurar"),
                          icono: "arrow-counterclockwise",
                          soloIcono: true,
                          alHacer: () =>
                            correr(() => restaurarCliente(c.id), t("comun.guardado"), "cliente", registroDe(c)),
                        }
                      : {
                          clave: "eliminar",
                          texto: t("comun.eliminar"),
                          icono: "trash3",
                          soloIcono: true,
                          alHacer: () => eliminar(c),
                          pregunta: {
                            titulo: t("clientes.eliminar.titulo"),
                            texto: t("clientes.eliminar.texto", { nombre: c.nombre }),
                          },
                        },
                  ]}
                  columnas={[
                    {
                      titulo: t("comun.nombre"),
                      larga: true,
                      celda: (c) => (
                        <>
                          {c.nombre} {c.archivado === 1 && <Etiqueta color="gris">{t("clientes.archivado")}</Etiqueta>}
                        </>
                      ),
                    },
                    { titulo: t("clientes.columnas.correo"), larga: true, celda: (c) => c.correo ?? "" },
                    { titulo: t("clientes.columnas.identificacion"), celda: (c) => c.identificacion ?? "" },
                    {
                      titulo: t("clientes.columnas.teDebe"),
                      numerica: true,
                      celda: (c) => textoDeDeuda(deudas.get(c.id) ?? [], dinero),
                    },
                  ]}
                />
              )}
            </>
          );
        }}
      </ConDatos>
      {abierto !== null && (
        <FormularioContacto
          clase="cliente"
          fila={abierto === "nuevo" ? null : abierto}
          alCerrar={() => ponerAbierto(null)}
        />
      )}
    </>
  );
}
