// The start's steps on the page's performance timeline ("zelto:…" marks), which the start
// benchmark (e2e/arranque.mjs) reads to say where the time before the menu goes.
export function marcarArranque(paso: string): void {
  if (typeof performance !== "undefined" && typeof performance.mark === "function") performance.mark(`zelto:${paso}`);
}

// Marked once the frame that shows what was just drawn has been painted: the frame after
// the next one begins only when that one is on screen.
export function marcarPintado(paso: string): void {
  if (typeof requestAnimationFrame !== "function") return;
  requestAnimationFrame(() => requestAnimationFrame(() => marcarArranque(paso)));
}
