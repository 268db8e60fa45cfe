// Types of the loopback stand-in of the account and feedback services.
export declare const RUTAS: {
  clave: string;
  renovar: string;
  vincular: string;
  desvincular: string;
  comentario: string;
};

export interface PedidoRecibido {
  metodo: string;
  host: string;
  ruta: string;
  cabeceras: Record<string, string | undefined>;
  // The body parsed as JSON; null when it is not JSON.
  cuerpo: Record<string, unknown> | null;
  texto: string;
}

export type RespuestaFijada =
  | { estado: number; cuerpo?: unknown; crudo?: string }
  | "detener"
  | "cortar"
  | ((p: PedidoRecibido) => RespuestaFija | undefined | Promise<RespuestaFija | undefined>);

type RespuestaFija = { estado: number; cuerpo?: unknown; crudo?: string } | "detener" | "cortar";

export interface CuentaDePrueba {
  correo: string;
  clave: string;
  nombre?: string;
  empresa?: string | null;
  estado?: "activa" | "deshabilitada" | "sin_cuenta";
}

export interface ServicioDePrueba {
  origen: string;
  otroOrigen: string;
  tunel: string;
  tuneles: string[];
  pedidos: PedidoRecibido[];
  pedidosA(ruta: string): PedidoRecibido[];
  cuentas: Map<string, Required<CuentaDePrueba>>;
  vinculos: Map<string, string>;
  comentarios: Record<string, unknown>[];
  servicio: { duracion: number };
  agregarCuenta(cuenta: CuentaDePrueba): void;
  fijar(ruta: string, respuesta: RespuestaFijada): void;
  soltar(ruta: string): void;
  caducar(): void;
  tokens(): string[];
  limpiar(): void;
  cerrar(): Promise<void>;
}

export declare function abrirServicioDePrueba(opciones: {
  certificado: string;
  llave: string;
  clavePublica?: string;
  hostsDelTunel?: string[];
}): Promise<ServicioDePrueba>;
