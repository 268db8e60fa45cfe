// The page "empresa": the company data and payment terms printed on documents, and the
// numbering of quotes, invoices and credit notes with a preview of the next number.
import { useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Boton } from "../armazon/kit/Boton";
import { Campo } from "../armazon/kit/Campo";
import { CampoNumero } from "../armazon/kit/CampoNumero";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { ConDatos } from "../armazon/kit/ConDatos";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import type { Empresa } from "../capaDatos/ajustes";
import { guardarContador, LARGO_PREFIJO, leerContadores, type Contador } from "../capaDatos/contadores";
import { pasaDelLargo } from "../capaDatos/largos";
import { entre } from "../capaDatos/lectorDeNumeros";
import { esClaveTexto, usarTextos } from "../tablasDeTexto/textos";
import { ejemploNumeracion, siguienteEscrito } from "./reglas";

const DIAS_DE_PAGO = entre(0, 365);

const CAMPOS_EMPRESA: readonly (keyof Empresa)[] = ["nombre", "identificacion", "telefono", "correo", "direccion"];

function DatosEmpresa() {
  const { ajustes, guardar } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const [empresa, ponerEmpresa] = useState<Empresa>({ ...ajustes.empresa });
  const [plazo, ponerPlazo] = useState<number | null>(ajustes.plazoPago);
  const [plazoRechazado, ponerPlazoRechazado] = useState(false);
  const [pie, ponerPie] = useState(ajustes.pieFactura);

  // Days the field refuses (outside 0–365, or no whole number) are said under it and
  // hold the save, rather than being capped or kept as none; an empty field is none.
  const guardarTodo = () => {
    if (plazoRechazado) return;
    void correr(
      async () => {
        await guardar("empresa", { ...empresa });
        await guardar("plazoPago", plazo ?? 0);
        await guardar("pieFactura", pie);
      },
      t("comun.guardado"),
      "ajustes",
    );
  };

  return (
    <section class="tarjeta">
      <h2>{t("ajustes.secciones.empresa")}</h2>
      <p class="nota">{t("ajustes.empresa.texto")}</p>
      <div class="rejilla-ajustes">
        {CAMPOS_EMPRESA.map((campo) => (
          <Campo key={campo} etiqueta={t(`ajustes.empresa.${campo}`)} ancho={campo === "direccion"}>
            <input
              type={campo === "correo" ? "email" : campo === "telefono" ? "tel" : "text"}
              value={empresa[campo]}
              onInput={(e) => {
                const valor = (e.currentTarget as HTMLInputElement).value;
                ponerEmpresa((x) => ({ ...x, [campo]: valor }));
              }}
            />
          </Campo>
        ))}
        <CampoNumero
          forma={DIAS_DE_PAGO}
          etiqueta={t("ajustes.empresa.plazoPago")}
          valor={plazo}
          alCambiar={ponerPlazo}
          alIlegible={ponerPlazoRechazado}
        />
        <Campo etiqueta={t("ajustes.empresa.pie")} ayuda={t("ajustes.empresa.pieAyuda")} ancho>
          <textarea rows={3} value={pie} onInput={(e) => ponerPie((e.currentTarget as HTMLTextAreaElement).value)} />
        </Campo>
      </div>
      <div class="pie-tarjeta">
        <Boton tipo="primario" icono="check-lg" deshabilitado={plazoRechazado} onClick={guardarTodo}>
          {t("comun.guardar")}
        </Boton>
      </div>
    </section>
  );
}

function FilaContador({ contador }: { contador: Contador }) {
  const { t } = usarTextos();
  const correr = usarAccion();
  const [prefijo, ponerPrefijo] = useState(contador.prefijo);
  const [siguiente, ponerSiguiente] = useState(String(contador.siguiente));
  const numero = siguienteEscrito(siguiente, contador.siguiente);
  const clave = `ajustes.numeracion.${contador.clave}`;
  return (
    <div class="fila-contador">
      <strong>{esClaveTexto(clave) ? t(clave) : contador.clave}</strong>
      <CampoTexto
        etiqueta={t("ajustes.numeracion.prefijo")}
        valor={prefijo}
        alCambiar={ponerPrefijo}
        largo={LARGO_PREFIJO}
      />
      <Campo etiqueta={t("ajustes.numeracion.siguiente")}>
        <input
          type="number"
          min={contador.siguiente}
          step={1}
          value={siguiente}
          onInput={(e) => ponerSiguiente((e.currentTarget as HTMLInputElement).value)}
        />
      </Campo>
      <span class="nota">
        {t("ajustes.numeracion.vista", { ejemplo: ejemploNumeracion(prefijo, numero, contador.ancho) })}
      </span>
      <Boton
        chico
        deshabilitado={pasaDelLargo(prefijo.trim(), LARGO_PREFIJO)}
        onClick={() =>
          void correr(() => guardarContador(contador.clave, prefijo, numero), t("comun.guardado"), "ajustes", {
            tipo: "contador",
            id: contador.clave,
          })
        }
      >
        {t("comun.guardar")}
      </Boton>
    </div>
  );
}

function Numeracion() {
  const { t } = usarTextos();
  const contadores = usarDatos(leerContadores);
  return (
    <section class="tarjeta">
      <h2>{t("ajustes.numeracion.titulo")}</h2>
      <p class="nota">{t("ajustes.numeracion.texto")}</p>
      <ConDatos datos={contadores}>
        {(filas) =>
          filas.map((c) => (
            // A save brings the stored values back into the row; the other rows keep
            // what is typed in them.
            <FilaContador key={`${c.clave}|${c.prefijo}|${c.siguiente}`} contador={c} />
          ))
        }
      </ConDatos>
    </section>
  );
}

export function PaginaEmpresa() {
  return (
    <>
      <DatosEmpresa />
      <Numeracion />
    </>
  );
}
