// The product dialog: a service or product with its price without tax, currency and
// rate. A new one starts as a service at the general rate while that rate is active
// (else the first active one); an edit sends only what the dialog shows, so the
// recurrence and the active flag stay as stored.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { CampoMoneda } from "../armazon/kit/CampoMoneda";
import { CampoMonto } from "../armazon/kit/CampoMonto";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { BotonCancelar, Dialogo } from "../armazon/kit/Dialogo";
import { usarAccion } from "../armazon/usarAccion";
import { montoEscrito, montoParaEditar } from "../capaDatos/montos";
import { localeDe } from "../tablasDeTexto/idiomas";
import { usarTextos } from "../tablasDeTexto/textos";
import { impuestoInicial, type Impuesto } from "./impuestos";
import {
  guardarProducto,
  LARGOS_PRODUCTO,
  productoCabe,
  revisarProducto,
  type Producto,
  type TipoProducto,
} from "./productos";

// The active rates, and the edited product's own rate when it is no longer active, so
// the picker shows what the product has.
export function tasasOfrecidas(impuestos: readonly Impuesto[], actual: string | null): Impuesto[] {
  return impuestos.filter((i) => i.activo === 1 || i.id === actual);
}

export function FormularioProducto({
  producto,
  impuestos,
  alCerrar,
}: {
  producto: Producto | null;
  // Every rate, active or not.
  impuestos: readonly Impuesto[];
  alCerrar: () => void;
}) {
  const { ajustes } = usarMarco();
  const { t, idioma } = usarTextos();
  const correr = usarAccion();
  const [tipo, ponerTipo] = useState<TipoProducto>(producto?.tipo ?? "servicio");
  const [nombre, ponerNombre] = useState(producto?.nombre ?? "");
  const [precio, ponerPrecio] = useState<number | null>(producto?.precio_c ?? null);
  const [moneda, ponerMoneda] = useState(producto?.moneda ?? ajustes.moneda);
  const [impuesto, ponerImpuesto] = useState<string | null>(
    producto ? producto.impuesto_id : impuestoInicial(impuestos),
  );
  const [codigo, ponerCodigo] = useState(producto?.codigo ?? "");
  const [unidad, ponerUnidad] = useState(producto?.unidad ?? "");
  const [descripcion, ponerDescripcion] = useState(producto?.descripcion ?? "");
  const [intentado, ponerIntentado] = useState(false);
  const errores = revisarProducto({ nombre, precio: montoParaEditar(precio) });
  const ofrecidas = tasasOfrecidas(impuestos, impuesto);
  // A text past its field's limit, said under that field: the save waits.
  const cabe = productoCabe({ nombre, codigo, unidad, descripcion });

  const guardar = async () => {
    ponerIntentado(true);
    if (errores.nombre || errores.precio || !cabe) return;
    const hecho = await correr(
      () =>
        guardarProducto({
          id: producto?.id ?? null,
          tipo,
          nombre,
          precio_c: precio!,
          moneda,
          impuesto_id: impuesto,
          codigo,
          unidad,
          descripcion,
        }),
      t("comun.guardado"),
      "producto",
      producto ? { tipo: "producto", id: producto.id } : undefined,
    );
    if (hecho) alCerrar();
  };

  return (
    <Dialogo
      titulo={producto ? t("catalogo.editar") : t("catalogo.nuevo")}
      alCerrar={alCerrar}
      pie={
        <>
          <BotonCancelar />
          <Boton tipo="primario" deshabilitado={!cabe} onClick={guardar}>
            {t("comun.guardar")}
          </Boton>
        </>
      }
    >
      <div class="campos">
        <CampoOpciones
          etiqueta={t("catalogo.campos.tipo")}
          valor={tipo}
          opciones={[
            { valor: "servicio", texto: t("catalogo.tipos.servicio") },
            { valor: "producto", texto: t("catalogo.tipos.producto") },
          ]}
          alCambiar={(v) => v !== null && ponerTipo(v as TipoProducto)}
        />
        <CampoTexto
          etiqueta={t("comun.nombre")}
          valor={nombre}
          alCambiar={ponerNombre}
          largo={LARGOS_PRODUCTO.nombre}
          error={intentado && errores.nombre && t("errores.nombre_requerido")}
        />
        <CampoMonto
          etiqueta={t("catalogo.campos.precio")}
          valor={precio}
          alCambiar={ponerPrecio}
          ayuda={t("catalogo.campos.ayudaPrecio", { ejemplo: montoEscrito(2_500_050, localeDe(idioma)) })}
          error={intentado && errores.precio && t("errores.monto_invalido")}
        />
        <CampoMoneda etiqueta={t("comun.moneda")} valor={moneda} alCambiar={ponerMoneda} />
        <CampoOpciones
          etiqueta={t("catalogo.campos.impuesto")}
          valor={impuesto}
          // A product without a rate (or books without an active one) shows none chosen.
          ninguna={impuesto === null ? "" : undefined}
          opciones={ofrecidas.map((i) => ({ valor: i.id, texto: i.nombre }))}
          alCambiar={ponerImpuesto}
        />
        <CampoTexto
          etiqueta={t("catalogo.campos.codigo")}
          valor={codigo}
          alCambiar={ponerCodigo}
          largo={LARGOS_PRODUCTO.codigo}
        />
        <CampoTexto
          etiqueta={t("catalogo.campos.unidad")}
          valor={unidad}
          alCambiar={ponerUnidad}
          largo={LARGOS_PRODUCTO.unidad}
          ayuda={t("catalogo.campos.ayudaUnidad")}
        />
        <CampoTexto
          etiqueta={t("comun.descripcion")}
          valor={descripcion}
          alCambiar={ponerDescripcion}
          lineas={3}
          largo={LARGOS_PRODUCTO.descripcion}
          ancho
        />
      </div>
    </Dialogo>
  );
}
