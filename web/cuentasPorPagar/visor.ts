// How the viewer shows a receipt's content, which the native side hands over decrypted
// as base64 text: a PDF from an object address the viewer releases when it closes, any
// other type as an image from a data address. Nothing is written to disk.

export type FormaDeVer = "pdf" | "imagen";

export function formaDeVer(tipo: string): FormaDeVer {
  return tipo === "application/pdf" ? "pdf" : "imagen";
}

export function bytesDeBase64(contenido: string): Uint8Array<ArrayBuffer> {
  const binario = atob(contenido);
  const bytes = new Uint8Array(binario.length);
  for (let i = 0; i < binario.length; i++) bytes[i] = binario.charCodeAt(i);
  return bytes;
}

export function direccionDeDatos(tipo: string, contenido: string): string {
  return `data:${tipo};base64,${contenido}`;
}
