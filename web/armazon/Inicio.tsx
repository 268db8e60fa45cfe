// The root of the page: a running self-test step, an update found before the data
// opens, the open itself with its error screen and retry, and then the shell.
import { useEffect, useRef, useState } from "preact/hooks";

import { leerAjustes, type Ajustes } from "../capaDatos/ajustes";
import { anotarError } from "../capaDatos/bitacora";
import { hayPuente, invocar } from "../capaDatos/puente";
import { buscarActualizacion, type Actualizacion } from "./actualizaciones";
import { marcarArranque } from "./marcas";
import { ProveedorApp } from "./contexto";
import { Marco } from "./Marco";
import type { Modulos } from "./modulos";
import { PantallaActualizacion } from "./PantallaActualizacion";
import { PantallaCarga } from "./PantallaCarga";
import { PantallaErrorArranque } from "./PantallaErrorArranque";

export type Fase =
  | { fase: "version" }
  | { fase: "base" }
  | { fase: "actualizar"; actualizacion: Actualizacion }
  | { fase: "error_base"; codigo: string }
  | { fase: "lista"; ajustes: Ajustes; tienda: boolean };

interface AperturaBase {
  ok: boolean;
  version: number;
  nueva: boolean;
  error: string | null;
}

async function pruebaActiva(): Promise<{ activa: boolean; paso: string }> {
  try {
    const r = await invocar<{ activa?: boolean; paso?: string } | null>("zelto_prueba");
    return { activa: r?.activa === true, paso: String(r?.paso ?? "") };
  } catch {
    return { activa: false, paso: "" };
  }
}

async function leerTienda(): Promise<boolean> {
  try {
    const r = await invocar<{ tienda?: boolean } | null>("zelto_sistema");
    return r?.tienda === true;
  } catch {
    return false;
  }
}

export function Inicio({ modulos }: { modulos: Modulos }) {
  const [fase, ponerFase] = useState<Fase>({ fase: "version" });
  const vigente = useRef(true);

  const abrir = async () => {
    ponerFase({ fase: "base" });
    if (!hayPuente()) {
      ponerFase({ fase: "error_base", codigo: "sin_nativo" });
      return;
    }
    let apertura: AperturaBase;
    try {
      apertura = await invocar<AperturaBase>("zelto_abrir_base");
    } catch {
      apertura = { ok: false, version: 0, nueva: false, error: "base" };
    }
    marcarArranque("base");
    if (!vigente.current) return;
    if (!apertura?.ok) {
      ponerFase({ fase: "error_base", codigo: apertura?.error || "base" });
      return;
    }
    const tienda = await leerTienda();
    marcarArranque("sistema");
    try {
      const ajustes = await leerAjustes();
      marcarArranque("ajustes");
      if (vigente.current) ponerFase({ fase: "lista", ajustes, tienda });
    } catch (falla) {
      // The data opened but its settings could not be read: offer the same retry.
      anotarError("carga", falla);
      if (vigente.current) ponerFase({ fase: "error_base", codigo: "base" });
    }
  };

  useEffect(() => {
    vigente.current = true;
    void (async () => {
      const prueba = await pruebaActiva();
      marcarArranque("prueba");
      if (prueba.activa) {
        // A self-test step does its work and nothing else; the loading screen stays.
        try {
          await modulos.ejecutarPaso?.(prueba.paso);
        } catch (falla) {
          anotarError("carga", falla);
        }
        return;
      }
      const busqueda = await buscarActualizacion(5000);
      marcarArranque("actualizacion");
      if (!vigente.current) return;
      if (busqueda.estado === "disponible") {
        ponerFase({ fase: "actualizar", actualizacion: busqueda.actualizacion });
        return;
      }
      await abrir();
    })();
    return () => {
      vigente.current = false;
    };
    // The start runs once, with the modules the page was given.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  switch (fase.fase) {
    case "version":
    case "base":
      return <PantallaCarga fase={fase.fase} />;
    case "actualizar":
      return <PantallaActualizacion actualizacion={fase.actualizacion} />;
    case "error_base":
      return <PantallaErrorArranque codigo={fase.codigo} alReintentar={() => void abrir()} />;
    case "lista":
      return (
        <ProveedorApp ajustes={fase.ajustes} tienda={fase.tienda}>
          <Marco modulos={modulos} />
        </ProveedorApp>
      );
  }
}
