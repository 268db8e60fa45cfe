// "¿Cómo vas a usar Finanzas?": the three profiles side by side. The profile only
// decides which sections the menu shows; changing it deletes nothing.
import type { Ajustes } from "../capaDatos/ajustes";
import { Boton } from "../armazon/kit/Boton";
import { Icono, type NombreIcono } from "../armazon/kit/Icono";
import { usarTextos } from "../tablasDeTexto/textos";

export type Perfil = NonNullable<Ajustes["perfil"]>;

export const PERFILES: readonly { perfil: Perfil; icono: NombreIcono }[] = [
  { perfil: "personal", icono: "wallet2" },
  { perfil: "individual", icono: "person-circle" },
  { perfil: "empresa", icono: "people" },
];

export function ElegirPerfil({
  actual,
  alElegir,
  alVolver,
}: {
  actual: Ajustes["perfil"];
  alElegir: (perfil: Perfil) => void;
  // Only while a profile exists: back without saving.
  alVolver?: () => void;
}) {
  const { t } = usarTextos();
  return (
    <section class="tarjeta tarjeta-panorama">
      <h2>{t("panorama.elegir.titulo")}</h2>
      <p class="apagado">{t("panorama.elegir.texto")}</p>
      <div class="perfiles">
        {PERFILES.map(({ perfil, icono }) => (
          <button
            key={perfil}
            type="button"
            class={perfil === actual ? "opcion-perfil actual" : "opcion-perfil"}
            aria-pressed={perfil === actual}
            onClick={() => alElegir(perfil)}
          >
            <Icono nombre={icono} tamano={24} />
            <strong>{t(`panorama.perfiles.${perfil}.nombre`)}</strong>
            <span class="apagado">{t(`panorama.perfiles.${perfil}.texto`)}</span>
          </button>
        ))}
      </div>
      {alVolver && (
        <div class="acciones-tarjeta">
          <Boton tipo="fantasma" onClick={alVolver}>
            {t("panorama.elegir.dejar")}
          </Boton>
        </div>
      )}
    </section>
  );
}
