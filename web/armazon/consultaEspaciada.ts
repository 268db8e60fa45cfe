// A check that may be asked for often but runs seldom: never two at once, and each run
// starts at least `espera` ms after the one before. Every request that comes too soon
// or while a run is going is served by one later run, so the last request is never lost.
export interface ConsultaEspaciada {
  pedir: () => void;
  // Stops any later run; a run already going ends on its own.
  cerrar: () => void;
}

export function espaciar(correr: () => Promise<unknown>, espera: number): ConsultaEspaciada {
  let ultima = Number.NEGATIVE_INFINITY;
  let enCurso = false;
  let pendiente = false;
  let reloj: ReturnType<typeof setTimeout> | null = null;
  let cerrada = false;

  const pedir = () => {
    if (cerrada) return;
    if (enCurso) {
      pendiente = true;
      return;
    }
    if (reloj !== null) return;
    const falta = ultima + espera - Date.now();
    if (falta > 0) {
      reloj = setTimeout(() => {
        reloj = null;
        pedir();
      }, falta);
      return;
    }
    enCurso = true;
    pendiente = false;
    ultima = Date.now();
    let corrida: Promise<unknown>;
    try {
      corrida = correr();
    } catch (falla) {
      corrida = Promise.reject(falla);
    }
    corrida
      .catch(() => {})
      .finally(() => {
        enCurso = false;
        if (pendiente) {
          pendiente = false;
          pedir();
        }
      });
  };

  return {
    pedir,
    cerrar: () => {
      cerrada = true;
      if (reloj !== null) clearTimeout(reloj);
      reloj = null;
    },
  };
}
