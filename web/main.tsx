// The page script: language and theme first, before anything is drawn, then the start.
import "./tablasDeTexto/temas.css";
import "./armazon/estilos.css";

import { render } from "preact";

import { Inicio } from "./armazon/Inicio";
import { modulos } from "./registro";
import { idiomaInicial } from "./tablasDeTexto/idiomas";
import { aplicarTema, temaInicial } from "./tablasDeTexto/tema";
import { aplicarIdioma } from "./tablasDeTexto/textos";

aplicarIdioma(idiomaInicial());
aplicarTema(temaInicial());

const raiz = document.getElementById("root");
if (raiz) render(<Inicio modulos={modulos} />, raiz);
