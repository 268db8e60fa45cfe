// What each list (by its headers) needed when last seen, to open it again straight at
// the fold the window holds: the list's least width at each fold, and how much narrower
// than the window the list was.
export const RECUERDOS = new Map<string, { necesarios: number[]; margen: number }>();

export function olvidarPliegues() {
  RECUERDOS.clear();
}
