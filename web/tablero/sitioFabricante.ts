// The maker's web site, a setting of the build; the link opener only opens hosts on its
// allow-list, and the maker's domain is one of them.
export const DOMINIO_FABRICANTE: string = import.meta.env.VITE_DOMINIO_FABRICANTE || "velmar.cr";

export function direccionFabricante(): string {
  return `https://${DOMINIO_FABRICANTE}`;
}
