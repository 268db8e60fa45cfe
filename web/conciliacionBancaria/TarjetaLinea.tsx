// One statement line as a card: its signed amount in its account's currency, its date
// and the bank's texts, and what can be done with it in its state; a pending line opens
// the panel of what it may be. Every action on a line goes through the in-flight guard
// under that line, so a second click on any of its buttons sends nothing.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { ConDatos } from "../armazon/kit/ConDatos";
import { Etiqueta } from "../armazon/kit/Etiqueta";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { categoriaElegida, listarCategorias, signoDeMovimiento } from "../tesoreria";
import { usarTextos } from "../tablasDeTexto/textos";
import { buscarCoincidencias, direccionDe, type Candidato } from "./coincidencias";
import {
  conciliarConDocumento,
  conciliarConMovimiento,
  conciliarCreando,
  conciliarEnGrupo,
  deshacerConciliacion,
  ignorarLinea,
  registroDeLinea,
} from "./conciliar";
import type { LineaBanco } from "./lineas";
import { CLASES_CANDIDATO } from "./revision";

function PanelCandidatos({ linea }: { linea: LineaBanco }) {
  const { t } = usarTextos();
  const { fecha } = usarMarco();
  const correr = usarAccion();
  const direccion = direccionDe(linea.monto_c);
  const datos = usarDatos(async () => {
    const [coincidencias, categorias] = await Promise.all([buscarCoincidencias(linea), listarCategorias(direccion)]);
    return { coincidencias, categorias };
  }, [linea.id]);
  const [categoria, ponerCategoria] = useState<string | null>(null);

  const conciliar = (accion: () => Promise<void>) =>
    correr(accion, t("conciliacion.conciliada"), "conciliacion", registroDeLinea(linea.id));
  const conCandidato = (c: Candidato) =>
    conciliar(() => {
      if (c.clase === "movimiento") return conciliarConMovimiento(linea.id, c.id);
      if (c.clase === "cobros" || c.clase === "pagos") return conciliarEnGrupo(linea.id, c.movimientos);
      return conciliarConDocumento(linea, c.clase, c.id);
    });

  return (
    <div class="candidatos">
      <ConDatos datos={datos}>
        {({ coincidencias: { lista, sugerido }, categorias }) => {
          const elegida = categoriaElegida(categorias, categoria);
          return (
            <>
              {lista.length === 0 ? (
                <p class="apagado">{t("conciliacion.sinCandidatos")}</p>
              ) : (
                lista.map((c) => {
                  const esSugerido = c.clase === "movimiento" && c.id === sugerido;
                  return (
                    <div key={`${c.clase}:${c.id}`} class="candidato">
                      {esSugerido && <Etiqueta color="verde">{t("conciliacion.sugerida")}</Etiqueta>}
                      <Etiqueta color="azul">{t(CLASES_CANDIDATO[c.clase].etiqueta)}</Etiqueta>
                      <span class="texto-candidato" title={c.texto}>
                        {c.texto}
                      </span>
                      <span class="apagado">
                        {fecha(c.fecha)} · {t("conciliacion.diasDeDiferencia", { n: c.dias })}
                      </span>
                      <Boton chico tipo={esSugerido ? "primario" : "normal"} onClick={() => void conCandidato(c)}>
                        {t(CLASES_CANDIDATO[c.clase].accion)}
                      </Boton>
                    </div>
                  );
                })
              )}
              <div class="crear-linea">
                <CampoOpciones
                  etiqueta={t("conciliacion.crearCon")}
                  valor={elegida}
                  opciones={categorias.map((c) => ({ valor: c.id, texto: c.nombre }))}
                  alCambiar={ponerCategoria}
                />
                <Boton
                  chico
                  deshabilitado={elegida === null}
                  onClick={() => elegida !== null && void conciliar(() => conciliarCreando(linea, elegida))}
                >
                  {t("conciliacion.crear")}
                </Boton>
              </div>
            </>
          );
        }}
      </ConDatos>
    </div>
  );
}

export function TarjetaLinea({ linea, moneda }: { linea: LineaBanco; moneda: string }) {
  const { t } = usarTextos();
  const { dinero, fecha } = usarMarco();
  const correr = usarAccion();
  const [abierta, ponerAbierta] = useState(false);
  const entra = linea.monto_c > 0;
  const registro = registroDeLinea(linea.id);
  // The bank's own words go in as text, never as markup.
  const textos = [linea.descripcion ?? "", ...(linea.referencia ? [linea.referencia] : [])];
  const texto = textos.map((d) => ` · ${d}`).join("");

  return (
    <div class="tarjeta linea-banco">
      <div class="cabeza-linea">
        {/* The amount and the date stay whole on one line; the bank's texts take the
            room left, cut, and whole on hover. */}
        <div class="resumen-linea">
          <strong class={entra ? "positivo" : "negativo"}>
            {signoDeMovimiento(direccionDe(linea.monto_c))}
            {dinero(Math.abs(linea.monto_c), moneda)}
          </strong>
          <span class="apagado">{` · ${fecha(linea.fecha)}`}</span>
          <span class="apagado texto-linea" title={textos.join(" · ")}>
            {texto}
          </span>
        </div>
        <div class="acciones-fila">
          {linea.estado === "pendiente" && (
            <>
              <Boton chico onClick={() => ponerAbierta((a) => !a)}>
                {t("conciliacion.buscar")}
              </Boton>
              <Boton
                chico
                tipo="fantasma"
                onClick={() => void correr(() => ignorarLinea(linea.id), t("comun.guardado"), "conciliacion", registro)}
              >
                {t("conciliacion.ignorar")}
              </Boton>
            </>
          )}
          {linea.estado === "conciliada" && (
            <>
              <Etiqueta color="verde">{t("conciliacion.estados.conciliada")}</Etiqueta>
              <Boton
                chico
                tipo="fantasma"
                onClick={() =>
                  void correr(() => deshacerConciliacion(linea.id), t("comun.guardado"), "conciliacion", registro)
                }
              >
                {t("conciliacion.corregir")}
              </Boton>
            </>
          )}
          {linea.estado === "ignorada" && <Etiqueta>{t("conciliacion.estados.ignorada")}</Etiqueta>}
        </div>
      </div>
      {abierta && linea.estado === "pendiente" && <PanelCandidatos linea={linea} />}
    </div>
  );
}
