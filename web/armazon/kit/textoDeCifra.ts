// The text of a field that holds a number (an amount, a quantity, a percentage): what
// the person types stays as typed while it reads as the value, a value set from outside
// (a default, a reset) replaces it, and on leaving the field it is written back as the
// field writes numbers. Each keystroke, and a change made without typing (a field
// cleared by a tool, a paste some engines report only on leaving), is read the same
// way. How the last typed text was read is kept until the person types again or the
// value is set from outside, so a note on a doubtful mark outlives the text written back.
// The form's answer to a keystroke is no value from outside: a form that reads an empty
// or refused field as its default (a discount as 0 %) leaves the person's text, and why
// it is refused, in the field.
import { useEffect, useRef, useState } from "preact/hooks";

import { rechazada, valorDe, type Lectura } from "../../capaDatos/lectorDeNumeros";

export function usarTextoDeCifra({
  valor,
  leer,
  escribir,
  alCambiar,
  alIlegible,
}: {
  valor: number | null;
  leer: (texto: string) => Lectura;
  escribir: (valor: number | null) => string;
  alCambiar: (valor: number | null, texto: string) => void;
  // Told whether the field refuses its text, so a form can hold its save without
  // blaming the text elsewhere.
  alIlegible?: (ilegible: boolean) => void;
}) {
  const [texto, ponerTexto] = useState(() => escribir(valor));
  const [tecleada, ponerTecleada] = useState<Lectura | null>(null);
  // Set by a keystroke, cleared once the drawing it caused is done.
  const propio = useRef(false);

  useEffect(() => {
    if (!propio.current && valorDe(leer(texto)) !== valor) {
      ponerTexto(escribir(valor));
      ponerTecleada(null);
    }
    // Only a new value from outside matters here, not each keystroke.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [valor]);
  useEffect(() => {
    propio.current = false;
  });

  const alEscribir = (e: Event) => {
    const escrito = (e.currentTarget as HTMLInputElement).value;
    if (escrito === texto) return;
    propio.current = true;
    ponerTexto(escrito);
    const lectura = leer(escrito);
    ponerTecleada(lectura);
    alCambiar(valorDe(lectura), escrito);
    alIlegible?.(rechazada(lectura));
  };

  return {
    texto,
    lectura: leer(texto),
    // How the person's own text was read, while it stands.
    tecleada,
    // The control's own attributes and handlers.
    entrada: {
      type: "text",
      inputMode: "decimal",
      autoComplete: "off",
      value: texto,
      onInput: alEscribir,
      onChange: alEscribir,
      // What the control holds now, not the last drawing's text: a tool may clear it and
      // leave it before the field draws again.
      onBlur: (e: Event) => {
        const leido = valorDe(leer((e.currentTarget as HTMLInputElement).value));
        if (leido !== null) ponerTexto(escribir(leido));
      },
    } as const,
  };
}
