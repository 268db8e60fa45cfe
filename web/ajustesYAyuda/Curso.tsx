// The course: eight lessons, one open at a time; opening one marks it read for good.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { Etiqueta } from "../armazon/kit/Etiqueta";
import { Icono } from "../armazon/kit/Icono";
import type { ClaveSeccion, VistaDe } from "../armazon/secciones";
import { usarTextos } from "../tablasDeTexto/textos";
import { LECCIONES, leerLeidas, marcarLeida, type ClaveLeccion } from "./lecciones";

export function Curso() {
  const { irA } = usarMarco();
  const { t } = usarTextos();
  const [leidas, ponerLeidas] = useState(leerLeidas);
  const [abierta, ponerAbierta] = useState<ClaveLeccion | null>(null);
  const abrir = (clave: ClaveLeccion) => {
    ponerAbierta((a) => (a === clave ? null : clave));
    ponerLeidas(marcarLeida(clave));
  };
  return (
    <div class="curso">
      <p>{t("ayuda.progreso", { hechas: leidas.length, total: LECCIONES.length })}</p>
      {LECCIONES.map((l, i) => {
        const leida = leidas.includes(l.clave);
        const estaAbierta = abierta === l.clave;
        return (
          <section key={l.clave} class="tarjeta leccion">
            <button type="button" class="cabeza-leccion" aria-expanded={estaAbierta} onClick={() => abrir(l.clave)}>
              <span>{`${i + 1}. ${t(`ayuda.lecciones.${l.clave}.titulo`)}`}</span>
              {leida ? <Etiqueta color="verde">{t("ayuda.leida")}</Etiqueta> : <Icono nombre="chevron-right" />}
            </button>
            {estaAbierta && (
              <div class="cuerpo-leccion">
                <p>{t(`ayuda.lecciones.${l.clave}.texto`)}</p>
                <p>
                  <strong>{t("ayuda.ejemplo")}</strong> {t(`ayuda.lecciones.${l.clave}.ejemplo`)}
                </p>
                <p class="nota">
                  <strong>{t("ayuda.consejo")}</strong> {t(`ayuda.lecciones.${l.clave}.consejo`)}
                </p>
                <Boton
                  chico
                  icono="arrow-up-right"
                  onClick={() =>
                    irA(l.seccion as ClaveSeccion, ("vista" in l ? l.vista : null) as VistaDe<ClaveSeccion> | null)
                  }
                >
                  {t("ayuda.hacerlo")}
                </Boton>
              </div>
            )}
          </section>
        );
      })}
    </div>
  );
}
