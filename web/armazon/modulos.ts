// What the bookkeeping modules plug into the shell: each section's screen, loaded only
// when the section is first opened, the platform-account check of the top bar and the
// self-test steps. The shell imports no module: main.tsx hands it web/registro.ts.
import type { ComponentType } from "preact";

import type { ClaveSeccion, Vista } from "./secciones";

export interface PropsSeccion {
  vista: Vista | null;
}

export type EstadoCuenta = "conectado" | "sin_conectar" | "vencida" | "sin_red";

// A section's screen is the default export of its module's file.
export type CargarSeccion = () => Promise<{ default: ComponentType<PropsSeccion> }>;

export interface Modulos {
  // A section with no screen here shows as an empty section.
  secciones: Partial<Record<ClaveSeccion, CargarSeccion>>;
  revisarCuenta?: () => Promise<EstadoCuenta>;
  ejecutarPaso?: (paso: string) => Promise<void>;
}
