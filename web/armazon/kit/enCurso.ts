// The in-flight guard: an action for one record runs once at a time. A screen does not
// call it directly: it hands `usarAccion` the record an action moves, as in
//   correr(() => ejecutarLote(anularFactura(f).sentencias), t("comun.guardado"), "factura", { tipo: "factura", id: f.id })
// and a second action for the same record (another button, a double click, the same
// row in another list) is refused at once while the first one runs.

export interface RegistroEnCurso {
  tipo: string;
  id: string;
}

const enMarcha = new Set<string>();
// Who draws buttons that depend on it (a list greys a row's actions while one runs).
const oyentes = new Set<() => void>();

export function alCambiarEnCurso(oyente: () => void): () => void {
  oyentes.add(oyente);
  return () => oyentes.delete(oyente);
}

const avisar = () => {
  for (const oyente of Array.from(oyentes)) oyente();
};

const claveDe = ({ tipo, id }: RegistroEnCurso) => JSON.stringify([tipo, id]);

export function estaEnCurso(registro: RegistroEnCurso): boolean {
  return enMarcha.has(claveDe(registro));
}

// Runs the action when nothing else runs for that record; null when refused. The
// record is free again as soon as the action settles, whether it worked or failed.
export function correrUnaVez<T>(registro: RegistroEnCurso, accion: () => Promise<T>): Promise<T> | null {
  const clave = claveDe(registro);
  if (enMarcha.has(clave)) return null;
  enMarcha.add(clave);
  avisar();
  let corrida: Promise<T>;
  try {
    corrida = accion();
  } catch (falla) {
    corrida = Promise.reject(falla);
  }
  return corrida.finally(() => {
    enMarcha.delete(clave);
    avisar();
  });
}
