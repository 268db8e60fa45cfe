// Where the interface's modules plug into the shell: each section's screen, the
// platform-account check of the top bar and the self-test steps. A section with no
// screen here shows as an empty section.
import type { ComponentType } from "preact";

export interface PropsSeccion {
  vista: string | null;
}

export type EstadoCuenta = "conectado" | "sin_conectar" | "vencida" | "sin_red";

export const pantallasDeSeccion: Partial<Record<string, ComponentType<PropsSeccion>>> = {};

export const servicios: {
  revisarCuenta?: () => Promise<EstadoCuenta>;
  ejecutarPaso?: (paso: string) => Promise<void>;
} = {};
