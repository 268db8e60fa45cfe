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
      { tipo: "cliente", id: c.id },
    );
    if (!hecho) return;
    // Archived instead: the books still refer to the client, and the person is told so.
    if (resultado === "borrado") avisar(t("comun.eliminado"), "ok");
    else avisar(t("errores.cliente_archivado"), "error");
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
                  registro={(c) => ({ tipo: "cliente", id: c.id })}
                  alAbrir={ponerAbierto}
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
                    {
                      titulo: "",
                      celda: (c) => (
                        <div class="acciones-fila">
                          <Boton
                            chico
                            tipo="fantasma"
                            icono="pencil"
                            etiqueta={t("comun.editar")}
                            onClick={() => ponerAbierto(c)}
                          />
                          {c.archivado === 1 ? (
                            <Boton
                              chico
                              tipo="fantasma"
                              icono="arrow-counterclockwise"
                              etiqueta={t("clientes.restaurar")}
                              onClick={() =>
                                void correr(() => restaurarCliente(c.id), t("comun.guardado"), "cliente", {
                                  tipo: "cliente",
                                  id: c.id,
                                })
                              }
                            />
                          ) : (
                            <Boton
                              chico
                              tipo="fantasma"
                              icono="trash3"
                              etiqueta={t("comun.eliminar")}
                              onClick={() => void eliminar(c)}
                            />
                          )}
                        </div>
                      ),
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
