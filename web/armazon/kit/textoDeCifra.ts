// The text of a field that holds a number (an amount, a quantity, a percentage): what
// the person types stays as typed while it reads as the value, a value set from outside
// (a default, a reset) replaces it, and on leaving the field it is written back as the
// field writes numbers. Each keystroke, and a change made without typing (a field
// cleared by a tool, a paste some engines report only on leaving), is read the same
// way. How the last typed text was read is kept until the person types again or the
// value is set from outside, so a note on a doubtful mark outlives the text written back.
import { useEffect, useState } from "preact/hooks";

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

  useEffect(() => {
    if (valorDe(leer(texto)) !== valor) {
      ponerTexto(escribir(valor));
      ponerTecleada(null);
    }
    // Only a new value from outside matters here, not each keystroke.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [valor]);

  const alEscribir = (e: Event) => {
    const escrito = (e.currentTarget as HTMLInputElement).value;
    if (escrito === texto) return;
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
