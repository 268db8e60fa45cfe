// The section "Catálogo": the products and services the person sells, by kind, with
// their rate and price; one used on a document is taken out of the catalogue instead
// of deleted.
import { useState } from "preact/hooks";

import type { PropsSeccion } from "../armazon/modulos";
import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Encabezado } from "../armazon/kit/Encabezado";
import { Etiqueta } from "../armazon/kit/Etiqueta";
import { Pestanas } from "../armazon/kit/Pestanas";
import { Tabla } from "../armazon/kit/Tabla";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { usarTextos } from "../tablasDeTexto/textos";
import { FormularioProducto } from "./FormularioProducto";
import { listarImpuestos } from "./impuestos";
import { borrarProducto, listarProductos, type Producto, type TipoProducto } from "./productos";

const PESTANAS = ["todos", "productos", "servicios"] as const;
type Pestana = (typeof PESTANAS)[number];
const TIPO_DE_PESTANA: Record<Pestana, TipoProducto | null> = {
  todos: null,
  productos: "producto",
  servicios: "servicio",
};

async function cargarCatalogo() {
  const [productos, impuestos] = await Promise.all([listarProductos(), listarImpuestos(false)]);
  return { productos, impuestos };
}

// The record every action of a row holds while it runs: the product itself.
const registroDe = (p: Pick<Producto, "id">) => ({ tipo: "producto", id: p.id });

export default function PantallaCatalogo(_: PropsSeccion) {
  const { dinero } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const datos = usarDatos(cargarCatalogo);
  const [pestana, ponerPestana] = useState<Pestana>("todos");
  const [abierto, ponerAbierto] = useState<Producto | "nuevo" | null>(null);
  const tipo = TIPO_DE_PESTANA[pestana];
  const delTipo = (productos: Producto[]) => productos.filter((p) => tipo === null || p.tipo === tipo);

  const botonNuevo = () => (
    <Boton tipo="primario" icono="plus-lg" onClick={() => ponerAbierto("nuevo")}>
      {t("catalogo.nuevo")}
    </Boton>
  );

  return (
    <>
      <Encabezado titulo={t("secciones.catalogo")} texto={t("catalogo.texto")} acciones={botonNuevo()} />
      <Pestanas
        opciones={PESTANAS.map((p) => ({ valor: p, texto: t(`catalogo.pestanas.${p}`) }))}
        actual={pestana}
        alCambiar={(p) => ponerPestana(p as Pestana)}
      />
      <ConDatos
        datos={datos}
        vacio={{
          icono: "box-seam",
          titulo: t("catalogo.vacio.titulo"),
          texto: t("catalogo.vacio.texto"),
          accion: botonNuevo(),
        }}
        esVacio={(d) => delTipo(d.productos).length === 0}
      >
        {({ productos, impuestos }) => {
          const nombreDeTasa = new Map(impuestos.map((i) => [i.id, i.nombre]));
          return (
            <Tabla
              filas={delTipo(productos)}
              clave={(p) => p.id}
              registro={registroDe}
              alAbrir={ponerAbierto}
              acciones={(p) => [
                {
                  clave: "editar",
                  texto: t("comun.editar"),
                  icono: "pencil",
                  soloIcono: true,
                  alHacer: () => ponerAbierto(p),
                },
                {
                  clave: "eliminar",
                  texto: t("comun.eliminar"),
                  icono: "trash3",
                  soloIcono: true,
                  // Deleted or only taken out of the catalogue, the person sees it gone.
                  alHacer: () => correr(() => borrarProducto(p.id), t("comun.eliminado"), "producto", registroDe(p)),
                  pregunta: {
                    titulo: t("catalogo.eliminar.titulo"),
                    texto: t("catalogo.eliminar.texto", { nombre: p.nombre }),
                  },
                },
              ]}
              columnas={[
                { titulo: t("comun.nombre"), larga: true, celda: (p) => p.nombre },
                {
                  titulo: t("catalogo.columnas.tipo"),
                  celda: (p) => (
                    <Etiqueta color={p.tipo === "producto" ? "azul" : "verde"}>
                      {t(`catalogo.tipos.${p.tipo}`)}
                    </Etiqueta>
                  ),
                },
                { titulo: t("catalogo.columnas.codigo"), celda: (p) => p.codigo ?? "" },
                {
                  titulo: t("catalogo.columnas.impuesto"),
                  celda: (p) => (p.impuesto_id === null ? "" : (nombreDeTasa.get(p.impuesto_id) ?? "")),
                },
                {
                  titulo: t("catalogo.columnas.precio"),
                  numerica: true,
                  celda: (p) => dinero(p.precio_c, p.moneda),
                },
              ]}
            />
          );
        }}
      </ConDatos>
      {abierto !== null && datos.datos !== null && (
        <FormularioProducto
          producto={abierto === "nuevo" ? null : abierto}
          impuestos={datos.datos.impuestos}
          alCerrar={() => ponerAbierto(null)}
        />
      )}
    </>
  );
}
