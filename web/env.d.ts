// Build settings the page reads from the environment of `vite build`.
interface ImportMetaEnv {
  readonly VITE_SITIO_DESCARGAS?: string;
  readonly VITE_ORIGEN_CUENTAS?: string;
  readonly VITE_ORIGEN_API?: string;
  readonly VITE_CLAVE_CUENTAS?: string;
  readonly VITE_DIRECCION_HACIENDA?: string;
  readonly VITE_DOMINIO_FABRICANTE?: string;
}

interface ImportMeta {
  readonly env: ImportMetaEnv;
}
