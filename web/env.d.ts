// Build settings the page reads from the environment of `vite build`.
interface ImportMetaEnv {
  readonly VITE_SITIO_DESCARGAS?: string;
}

interface ImportMeta {
  readonly env: ImportMetaEnv;
}
