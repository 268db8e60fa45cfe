// Where "Ir a Hacienda" leads: the tax authority's site, a setting of the build. Its host
// must be on the native link allow-list, or the link command refuses it.
export const DIRECCION_HACIENDA: string = import.meta.env.VITE_DIRECCION_HACIENDA || "https://www.hacienda.go.cr/ATV";
