// The maker's download site, a setting of the build: its host is named in texts and
// the installer is fetched from it through the link command, so it must be one of the
// link allow-list's hosts.
export const SITIO_DESCARGAS: string = import.meta.env.VITE_SITIO_DESCARGAS || "zelto.velmar.cr";

export const RUTA_INSTALADOR = "/downloads/apps/linux/velmar_zelto/Velmar_Zelto_latest_x86_64.tar.gz";

export function direccionInstalador(): string {
  return `https://${SITIO_DESCARGAS}${RUTA_INSTALADOR}`;
}
