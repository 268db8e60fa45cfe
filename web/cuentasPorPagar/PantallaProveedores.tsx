// "Proveedores": who the person buys from, with the days each one gives to pay; saved
// through the contact dialog the clients share, archived instead of deleted because
// their expenses keep pointing at them, and restored from the archived ones.
import { useState } from "preact/hooks";

import { Boton } from "../armazon/kit/Boton";
import { CampoCasilla } from "../armazon/kit/CampoCasilla";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Tabla } from "../armazon/kit/Tabla";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { FormularioContacto } from "../maestros/FormularioContacto";
import { usarTextos } from "../tablasDeTexto/textos";
import { archivarProveedor, guardarProveedor, listarProveedores, type Proveedor } from "./proveedores";

// The record every action of a row holds while it runs: the supplier itself.
const registroDe = (p: Pick<Proveedor, "id">) => ({ tipo: "proveedor", id: p.id });

export function PantallaProveedores() {
  const { t } = usarTextos();
  const correr = usarAccion();
  const [verArchivados, ponerVerArchivados] = useState(false);
  const proveedores = usarDatos(() => listarProveedores(verArchivados), [verArchivados]);
  // The supplier being edited, "nuevo" while one is being created, null with no dialog.
  const [abierto, ponerAbierto] = useState<Proveedor | "nuevo" | null>(null);

  const botonNuevo = () => (
    <Boton tipo="primario" icono="plus-lg" onClick={() => ponerAbierto("nuevo")}>
      {t("proveedores.nuevo")}
    </Boton>
  );

  const archivar = (p: Proveedor) =>
    correr(() => archivarProveedor(p.id, p.archivado === 0), t("comun.guardado"), "proveedor", registroDe(p));

  return (
    <>
      <div class="filtros">
        <CampoCasilla
          etiqueta={t("proveedores.verArchivados")}
          marcada={verArchivados}
          alCambiar={ponerVerArchivados}
        />
        <span class="espacio" />
        <div class="no-imprimir">{botonNuevo()}</div>
      </div>
      <ConDatos
        datos={proveedores}
        vacio={{
          icono: "people",
          titulo: t("proveedores.vacio.titulo"),
          texto: t("proveedores.vacio.texto"),
          accion: botonNuevo(),
        }}
      >
        {(filas) => (
          <Tabla
            filas={filas}
            clave={(p) => p.id}
            alAbrir={ponerAbierto}
            registro={registroDe}
            acciones={(p) => [
              {
                clave: "editar",
                texto: t("comun.editar"),
                icono: "pencil",
                soloIcono: true,
                alHacer: () => ponerAbierto(p),
              },
              {
                clave: "archivar",
                texto: p.archivado === 1 ? t("proveedores.restaurar") : t("proveedores.archivar"),
                icono: p.archivado === 1 ? "arrow-counterclockwise" : "archive",
                soloIcono: true,
                alHacer: () => archivar(p),
              },
            ]}
            columnas={[
              { titulo: t("comun.nombre"), larga: true, celda: (p) => p.nombre },
              { titulo: t("contacto.identificacion"), celda: (p) => p.identificacion ?? "" },
              { titulo: t("contacto.correo"), larga: true, celda: (p) => p.correo ?? "" },
              { titulo: t("contacto.telefono"), celda: (p) => p.telefono ?? "" },
              { titulo: t("contacto.dias"), numerica: true, celda: (p) => String(p.dias_credito) },
            ]}
          />
        )}
      </ConDatos>
      {abierto !== null && (
        <FormularioContacto
          clase="proveedor"
          fila={abierto === "nuevo" ? null : abierto}
          guardar={guardarProveedor}
          alCerrar={() => ponerAbierto(null)}
        />
      )}
    </>
  );
}
