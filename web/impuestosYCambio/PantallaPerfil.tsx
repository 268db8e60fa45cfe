// "Perfil fiscal": the taxpayer type, the dependants a natural person declares and the
// day VAT falls due, saved one setting after another.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { CampoCasilla } from "../armazon/kit/CampoCasilla";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { usarAccion } from "../armazon/usarAccion";
import { usarTextos } from "../tablasDeTexto/textos";
import { ajustesDelPerfil, leerDiaVenceIva, leerHijos, type PerfilFiscal } from "./formularios";
import { MAXIMO_HIJOS } from "./renta";

const TIPOS = ["fisica", "juridica"] as const;

export function PantallaPerfil() {
  const { ajustes, guardar } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const [contribuyente, ponerContribuyente] = useState<PerfilFiscal["contribuyente"]>(ajustes.contribuyente);
  const [hijos, ponerHijos] = useState(String(ajustes.hijos));
  const [conyuge, ponerConyuge] = useState(ajustes.conyuge);
  const [dia, ponerDia] = useState(String(ajustes.diaVenceIva));

  const guardarPerfil = () =>
    correr(
      async () => {
        const perfil = { contribuyente, hijos: leerHijos(hijos), conyuge, diaVenceIva: leerDiaVenceIva(dia) };
        for (const [clave, valor] of ajustesDelPerfil(perfil)) await guardar(clave, valor as never);
      },
      t("comun.guardado"),
      "perfil",
    );

  return (
    <section class="tarjeta">
      <h2>{t("impuestos.perfil.titulo")}</h2>
      <div class="campos">
        <CampoOpciones
          etiqueta={t("impuestos.perfil.tipo")}
          valor={contribuyente}
          ninguna={t("comun.elegir")}
          opciones={TIPOS.map((x) => ({ valor: x, texto: t(`impuestos.perfil.tipos.${x}`) }))}
          alCambiar={(v) => ponerContribuyente(v as PerfilFiscal["contribuyente"])}
          ayuda={t("impuestos.perfil.ayudaTipo")}
          ancho
        />
        {contribuyente === "fisica" && (
          <>
            <CampoTexto
              etiqueta={t("impuestos.perfil.hijos")}
              tipo="number"
              minimo={0}
              maximo={MAXIMO_HIJOS}
              valor={hijos}
              alCambiar={ponerHijos}
            />
            <CampoCasilla etiqueta={t("impuestos.perfil.conyuge")} marcada={conyuge} alCambiar={ponerConyuge} />
          </>
        )}
        <CampoTexto
          etiqueta={t("impuestos.perfil.diaVence")}
          tipo="number"
          minimo={1}
          maximo={28}
          valor={dia}
          alCambiar={ponerDia}
          ayuda={t("impuestos.perfil.ayudaDia")}
        />
      </div>
      <div class="filtros no-imprimir">
        <Boton tipo="primario" onClick={() => void guardarPerfil()}>
          {t("comun.guardar")}
        </Boton>
      </div>
    </section>
  );
}
