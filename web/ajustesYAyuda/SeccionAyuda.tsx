// The help section: the course, the glossary and the feedback form, as tabs the
// section keeps itself (the course each time it opens).
import "./ajustesYAyuda.css";

import { useState } from "preact/hooks";

import { Encabezado } from "../armazon/kit/Encabezado";
import { Pestanas } from "../armazon/kit/Pestanas";
import { usarTextos } from "../tablasDeTexto/textos";
import { Comentarios } from "./Comentarios";
import { Curso } from "./Curso";
import { Glosario } from "./Glosario";

const PESTANAS = ["curso", "glosario", "comentarios"] as const;
type Pestana = (typeof PESTANAS)[number];

export default function SeccionAyuda() {
  const { t } = usarTextos();
  const [actual, ponerActual] = useState<Pestana>("curso");
  return (
    <>
      <Encabezado titulo={t("ayuda.titulo")} texto={t("ayuda.texto")} />
      <Pestanas
        opciones={PESTANAS.map((p) => ({ valor: p, texto: t(`ayuda.pestanas.${p}`) }))}
        actual={actual}
        alCambiar={(v) => ponerActual(v as Pestana)}
      />
      {actual === "curso" && <Curso />}
      {actual === "glosario" && <Glosario />}
      {actual === "comentarios" && <Comentarios />}
    </>
  );
}
