// The ledger accounts that automatic postings go to, found by the role word that the
// seeded chart gives them; the chart's roles never change while the page lives, so they
// are read once.
import { consultar } from "../capaDatos/sql";

export type Rol =
  | "efectivo"
  | "bancos"
  | "cxc"
  | "iva_credito"
  | "cxp"
  | "iva_debito"
  | "anticipos"
  | "tarjetas"
  | "capital"
  | "ventas_bienes"
  | "ventas_servicios"
  | "devoluciones"
  | "resultados_acumulados"
  | "resultado_periodo"
  | "ingresos_financieros"
  | "otros_ingresos"
  | "gastos_varios";

// Role word → account id, filled by the first lookup and kept until the page reloads
// (a restore or an erase reloads it).
export const mapaDeRoles = new Map<string, string>();

// The one read of the chart; lookups made while it is under way share it.
let lectura: Promise<void> | null = null;

function leerRoles(): Promise<void> {
  lectura ??= consultar<{ rol: string; id: string }>(
    "SELECT rol, id FROM zelto_cuentas_contables WHERE rol IS NOT NULL",
  ).then(
    (filas) => {
      for (const f of filas) mapaDeRoles.set(f.rol, f.id);
    },
    (falla: unknown) => {
      // A failed read is not kept: the next lookup tries again.
      lectura = null;
      throw falla;
    },
  );
  return lectura;
}

export async function cuentaDeRol(rol: Rol): Promise<string> {
  await leerRoles();
  const id = mapaDeRoles.get(rol);
  if (id === undefined) throw new Error(`no hay cuenta con el papel ${rol}`);
  return id;
}

// Only tests call this, to start from an empty map as a freshly loaded page does.
export function olvidarRoles(): void {
  mapaDeRoles.clear();
  lectura = null;
}
