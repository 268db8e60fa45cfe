// The page script: language and theme first, before anything is drawn, then the start.
// Only the texts of the language in use are read now; the others wait for the selector.
import "./tablasDeTexto/temas.css";
import "./armazon/estilos.css";

import { render } from "preact";

import { Inicio } from "./armazon/Inicio";
import { marcarArranque } from "./armazon/marcas";
import { modulos } from "./registro";
import { idiomaInicial } from "./tablasDeTexto/idiomas";
import { aplicarTema, temaInicial } from "./tablasDeTexto/tema";
import { aplicarIdioma, cargarIdioma } from "./tablasDeTexto/textos";

marcarArranque("guion");
const idioma = idiomaInicial();
await cargarIdioma(idioma);
marcarArranque("textos");
aplicarIdioma(idioma);
aplicarTema(temaInicial());

const raiz = document.getElementById("root");
if (raiz) render(<Inicio modulos={modulos} />, raiz);
