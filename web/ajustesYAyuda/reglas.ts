// The rules the settings pages apply to what is typed before it is saved or sent: the
// currency list, the payment term, the document numbering and its preview, the backup
// password, the erase confirmation, and how the program's platform is named.

// Any run of blanks, commas and semicolons separates two codes.
const SEPARADORES = /[\s,;]+/u;
const CODIGO_MONEDA = /^[A-Z]{3}$/;

// Codes of exactly three letters, without repeats (the first stays), with the main
// currency first when it is not among them.
export function listaDeMonedas(texto: string, principal: string): string[] {
  const lista: string[] = [];
  for (const parte of texto.toUpperCase().split(SEPARADORES)) {
    const codigo = parte.trim();
    if (CODIGO_MONEDA.test(codigo) && !lista.includes(codigo)) lista.push(codigo);
  }
  return lista.includes(principal) ? lista : [principal, ...lista];
}

export function textoDeMonedas(monedas: readonly string[]): string {
  return monedas.join(", ");
}

// A value that is not a number becomes the stored next number, which the counter never
// goes below anyway.
export function siguienteEscrito(texto: string, guardado: number): number {
  const n = Number(texto);
  return texto.trim() !== "" && Number.isFinite(n) ? Math.trunc(n) : guardado;
}

// The prefix as typed and the next number zero-padded to the counter's width (a longer
// number is written whole, as the documents get it).
export function ejemploNumeracion(prefijo: string, siguiente: number, ancho: number): string {
  return `${prefijo}${String(siguiente).padStart(ancho, "0")}`;
}

// Counted as characters, as the native side counts them.
export const LARGO_CLAVE_COPIA = 8;
const largo = (texto: string) => Array.from(texto).length;

export function claveDeCopiaLista(clave: string, repetida: string): boolean {
  return largo(clave) >= LARGO_CLAVE_COPIA && clave === repetida;
}

// "Las contraseñas no coinciden." shows only once the second field has text.
export function clavesNoCoinciden(clave: string, repetida: string): boolean {
  return repetida !== "" && clave !== repetida;
}

export function claveDeRestauracionLista(clave: string): boolean {
  return largo(clave) >= LARGO_CLAVE_COPIA;
}

// The native save dialog adds the extension.
export function nombreDeCopia(fecha: string): string {
  return `velmar-zelto-${fecha}`;
}

export const PALABRA_BORRAR = "BORRAR";

// The text is sent as typed; blanks around the word are allowed.
export function borradoConfirmado(texto: string): boolean {
  return texto.trim() === PALABRA_BORRAR;
}

// The platform and the processor as the person knows them; anything else as it comes.
const PLATAFORMAS: Record<string, string> = { linux: "Linux", windows: "Windows", macos: "macOS" };

export function nombrePlataforma(plataforma: string): string {
  return PLATAFORMAS[plataforma] ?? plataforma;
}

export function nombreArquitectura(arquitectura: string, de64bits: string): string {
  if (arquitectura === "x86_64") return de64bits;
  if (arquitectura === "aarch64") return "ARM";
  return arquitectura;
}
