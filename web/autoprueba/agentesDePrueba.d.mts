// Types of agentesDePrueba.mjs for the tests written in TypeScript.
export type EstadoFalso = "disponible" | "sin_sesion";
export declare function ponerAgentes(
  carpeta: string,
  agentes: Partial<Record<"claude" | "codex", EstadoFalso>>,
): string;
