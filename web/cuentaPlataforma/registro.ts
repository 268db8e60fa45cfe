// Row 1 of zelto_registro: this installation and its link to the platform account. The
// builders return the statements that create the row, store the link, keep the
// session current, and clear it.
import { consultarUno, type Preparado } from "../capaDatos/sql";
import { textoDeSesion, type SesionCuenta } from "./sesion";
import type { DatosCuenta } from "./vinculo";

export interface Registro {
  instalacion_id: string;
  nombre: string;
  correo: string;
  whatsapp: string | null;
  velmar_usuario: string | null;
  velmar_correo: string | null;
  velmar_nombre: string | null;
  velmar_empresa: string | null;
  // The token record as JSON text: a secret, null when not linked.
  velmar_sesion: string | null;
  velmar_conectado: string | null;
  creado: string;
}

export function leerRegistro(): Promise<Registro | null> {
  return consultarUno<Registro>(
    "SELECT instalacion_id, nombre, correo, whatsapp, velmar_usuario, velmar_correo, velmar_nombre, " +
      "velmar_empresa, velmar_sesion, velmar_conectado, creado FROM zelto_registro WHERE id = 1",
  );
}

// What the settings page shows of the link: never the session itself.
export interface VistaDeCuenta {
  conectada: boolean;
  nombre: string;
  correo: string;
  empresa: string | null;
}

export async function leerVistaDeCuenta(): Promise<VistaDeCuenta> {
  const fila = await consultarUno<{
    conectada: number;
    nombre: string | null;
    correo: string | null;
    empresa: string | null;
  }>(
    "SELECT velmar_sesion IS NOT NULL AS conectada, velmar_nombre AS nombre, velmar_correo AS correo, " +
      "velmar_empresa AS empresa FROM zelto_registro WHERE id = 1",
  );
  return {
    conectada: fila?.conectada === 1,
    nombre: fila?.nombre ?? "",
    correo: fila?.correo ?? "",
    empresa: fila?.empresa || null,
  };
}

export const marcaDeTiempo = (): string => new Date().toISOString();

// The row of a first link; an existing row stays exactly as it is.
export function armarAlta(instalacionId: string, correoEscrito: string, creado = marcaDeTiempo()): Preparado {
  return {
    id: instalacionId,
    sentencias: [
      {
        sql:
          "INSERT INTO zelto_registro (id, instalacion_id, nombre, correo, creado) VALUES (1, ?1, ?2, ?3, ?4) " +
          "ON CONFLICT (id) DO NOTHING",
        params: [instalacionId, correoEscrito.trim(), correoEscrito.trim().toLowerCase(), creado],
      },
    ],
  };
}

// The link's data. A row made by this link also takes the account's name and e-mail
// (the typed e-mail where the account gave none); an older row keeps its own.
export function armarVinculo(
  instalacionId: string,
  cuenta: DatosCuenta,
  sesion: SesionCuenta,
  filaNueva: boolean,
  correoEscrito: string,
  conectado = marcaDeTiempo(),
): Preparado {
  const propios = filaNueva ? ", nombre = ?6, correo = ?7" : "";
  const params = [cuenta.correo, cuenta.nombre, cuenta.empresa, textoDeSesion(sesion), conectado];
  if (filaNueva) {
    params.push(cuenta.nombre || correoEscrito.trim(), cuenta.correo || correoEscrito.trim().toLowerCase());
  }
  return {
    id: instalacionId,
    sentencias: [
      {
        sql:
          "UPDATE zelto_registro SET velmar_usuario = ?1, velmar_correo = ?1, velmar_nombre = ?2, velmar_empresa = ?3, " +
          `velmar_sesion = ?4, velmar_conectado = ?5${propios} WHERE id = 1`,
        params,
      },
    ],
  };
}

// Every change below applies only while the row still holds the session it was read
// with: an unlink or a new link made meanwhile is never undone by an older check.
export function armarSesionRenovada(instalacionId: string, anterior: string, sesion: SesionCuenta): Preparado {
  return {
    id: instalacionId,
    sentencias: [
      {
        sql: "UPDATE zelto_registro SET velmar_sesion = ?1 WHERE id = 1 AND velmar_sesion = ?2",
        params: [textoDeSesion(sesion), anterior],
      },
    ],
  };
}

export function armarCuentaAlDia(
  instalacionId: string,
  anterior: string,
  sesion: SesionCuenta,
  cuenta: DatosCuenta,
): Preparado {
  return {
    id: instalacionId,
    sentencias: [
      {
        sql:
          "UPDATE zelto_registro SET velmar_sesion = ?1, velmar_nombre = ?2, velmar_empresa = ?3 " +
          "WHERE id = 1 AND velmar_sesion = ?4",
        params: [textoDeSesion(sesion), cuenta.nombre, cuenta.empresa, anterior],
      },
    ],
  };
}

// The other link columns stay, so the page offers the sign-in again.
export function armarSesionVencida(instalacionId: string, anterior: string): Preparado {
  return {
    id: instalacionId,
    sentencias: [
      {
        sql: "UPDATE zelto_registro SET velmar_sesion = NULL WHERE id = 1 AND velmar_sesion = ?1",
        params: [anterior],
      },
    ],
  };
}

export function armarDesvinculo(instalacionId: string): Preparado {
  return {
    id: instalacionId,
    sentencias: [
      {
        sql:
          "UPDATE zelto_registro SET velmar_usuario = NULL, velmar_correo = NULL, velmar_nombre = NULL, " +
          "velmar_empresa = NULL, velmar_sesion = NULL, velmar_conectado = NULL WHERE id = 1",
      },
    ],
  };
}
