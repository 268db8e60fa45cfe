// New record ids: random version-4 UUID text from the web view's generator.
export function nuevoId(): string {
  return crypto.randomUUID();
}
