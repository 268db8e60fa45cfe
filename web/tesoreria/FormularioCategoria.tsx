// The two narrow category dialogs: a new category of either kind, and a new name for
// one. "Guardar" waits for a name that is not blank.
import type { ComponentChildren } from "preact";
import { useState } from "preact/hooks";

import { Boton } from "../armazon/kit/Boton";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { BotonCancelar, Dialogo } from "../armazon/kit/Dialogo";
import { usarAccion } from "../armazon/usarAccion";
import { pasaDelLargo } from "../capaDatos/largos";
import { usarTextos } from "../tablasDeTexto/textos";
import { crearCategoria, LARGO_NOMBRE_CATEGORIA, renombrarCategoria, type Categoria } from "./categorias";
import type { TipoMovimiento } from "./movimientosEnCuenta";

function DialogoNombre({
  titulo,
  nombre,
  ponerNombre,
  guardar,
  alCerrar,
  children,
}: {
  titulo: string;
  nombre: string;
  ponerNombre: (n: string) => void;
  guardar: () => void;
  alCerrar: () => void;
  children?: ComponentChildren;
}) {
  const { t } = usarTextos();
  return (
    <Dialogo
      titulo={titulo}
      tamano="angosto"
      alCerrar={alCerrar}
      pie={
        <>
          <BotonCancelar />
          <Boton
            tipo="primario"
            deshabilitado={nombre.trim() === "" || pasaDelLargo(nombre, LARGO_NOMBRE_CATEGORIA)}
            onClick={guardar}
          >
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
          largo={LARGO_NOMBRE_CATEGORIA}
        />
        {children}
      </div>
    </Dialogo>
  );
}

export function FormularioCategoria({ alCerrar }: { alCerrar: () => void }) {
  const { t } = usarTextos();
  const correr = usarAccion();
  const [nombre, ponerNombre] = useState("");
  const [tipo, ponerTipo] = useState<TipoMovimiento>("egreso");
  const guardar = async () => {
    if (await correr(() => crearCategoria(nombre, tipo), t("comun.guardado"), "categoria")) alCerrar();
  };
  return (
    <DialogoNombre
      titulo={t("categorias.nueva")}
      nombre={nombre}
      ponerNombre={ponerNombre}
      guardar={guardar}
      alCerrar={alCerrar}
    >
      <CampoOpciones
        etiqueta={t("categorias.columnas.tipo")}
        valor={tipo}
        opciones={[
          { valor: "egreso", texto: t("categorias.tipos.egreso") },
          { valor: "ingreso", texto: t("categorias.tipos.ingreso") },
        ]}
        alCambiar={(v) => v !== null && ponerTipo(v as TipoMovimiento)}
      />
      <p class="nota">{t("categorias.nota")}</p>
    </DialogoNombre>
  );
}

export function RenombrarCategoria({ categoria, alCerrar }: { categoria: Categoria; alCerrar: () => void }) {
  const { t } = usarTextos();
  const correr = usarAccion();
  const [nombre, ponerNombre] = useState(categoria.nombre);
  const guardar = async () => {
    const hecho = await correr(() => renombrarCategoria(categoria.id, nombre), t("comun.guardado"), "categoria", {
      tipo: "categoria",
      id: categoria.id,
    });
    if (hecho) alCerrar();
  };
  return (
    <DialogoNombre
      titulo={t("categorias.cambiarNombre")}
      nombre={nombre}
      ponerNombre={ponerNombre}
      guardar={guardar}
      alCerrar={alCerrar}
    />
  );
}
