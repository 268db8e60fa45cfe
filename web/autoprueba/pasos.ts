// The self-test steps: with the program started in self-test mode the start runs one
// of these instead of opening the shell. Each drives the real bookkeeping functions on
// the test folder's own books and writes one result, which ends the program. Only the
// start's self-test branch loads this file.
import { buscarActualizacion, instalarActualizacion } from "../armazon/actualizaciones";
import { consultarEstadoIa, preguntarAgente } from "../asistenteIA/proveedores";
import { guardarAjuste, leerAjustes } from "../capaDatos/ajustes";
import { fechaDeHoy, sumarDias } from "../capaDatos/fechas";
import { invocar } from "../capaDatos/puente";
import { registrarCobro } from "../cuentasPorCobrar";
import { registrarGasto } from "../cuentasPorPagar";
import { emitirFactura, guardarDocumento, leerDocumento, listarDocumentos } from "../documentosVenta";
import { liquidacionIva } from "../impuestosYCambio";
import { guardarCliente, guardarProducto } from "../maestros";
import { crearCuentaBanco } from "../tesoreria";
import { leerCifras } from "./cifras";
import { codigoDeFallo, escribirResultado, VERSION_INTERFAZ, type Registro } from "./resultado";

export { escribirResultado } from "./resultado";

interface AperturaBase {
  ok: boolean;
  version: number;
  nueva: boolean;
  error: string | null;
}

export const PREGUNTA_IA = "Contestá solo con la palabra: LISTO";

async function abrirBase(): Promise<AperturaBase> {
  return await invocar<AperturaBase>("zelto_abrir_base");
}

function falloDeApertura(base: AperturaBase | null): Registro {
  return { ok: false, donde: "abrir base", error: base?.error ?? null };
}

// A first use on empty books, every date today: settings, an account, a client, a
// service, an invoice paid by two collections and a paid expense.
async function primerUso(): Promise<Registro> {
  const base = await abrirBase();
  if (!base?.ok) return falloDeApertura(base);
  const hoy = fechaDeHoy();
  await guardarAjuste("perfil", "empresa");
  const cuenta = await crearCuentaBanco({
    nombre: "Banco de prueba",
    tipo: "banco",
    moneda: "CRC",
    saldo_inicial_c: 5_000_000,
    fecha_inicial: hoy,
  });
  const cliente = await guardarCliente({
    nombre: "Cliente de prueba",
    correo: "cliente@autoprueba.invalid",
    dias_credito: 30,
  });
  const producto = await guardarProducto({
    tipo: "servicio",
    nombre: "Asesoría",
    precio_c: 10_000_000,
    moneda: "CRC",
    impuesto_id: "imp-13",
  });
  const facturaId = await guardarDocumento({
    tipo: "factura",
    cliente_id: cliente,
    fecha: hoy,
    vence: sumarDias(hoy, 30),
    moneda: "CRC",
    lineas: [
      {
        producto_id: producto,
        descripcion: "Asesoría",
        cantidad: 2,
        precio_c: 10_000_000,
        descuento_pct: 10,
        impuesto_id: "imp-13",
        tasa: 13,
      },
    ],
  });
  await emitirFactura(facturaId);
  for (const [monto_c, metodo] of [
    [10_000_000, "Transferencia"],
    [10_340_000, "SINPE Móvil"],
  ] as const) {
    await registrarCobro({
      documento_id: facturaId,
      fecha: hoy,
      monto_c,
      cuenta_banco_id: cuenta,
      metodo,
      confirmado: true,
    });
  }
  await registrarGasto({
    descripcion: "Luz del local",
    categoria_id: "cat-servicios",
    fecha: hoy,
    moneda: "CRC",
    subtotal_c: 2_000_000,
    tasa: 13,
    pagado: { cuenta_banco_id: cuenta, metodo: "Transferencia" },
  });

  const factura = await leerDocumento(facturaId);
  const iva = await liquidacionIva(hoy, await leerAjustes());
  const cifras = await leerCifras(hoy);
  const ok =
    cifras.ingresos_c === 18_000_000 &&
    cifras.gastos_c === 2_000_000 &&
    cifras.balance_cuadra &&
    cifras.saldo_banco_c === 23_080_000 &&
    factura?.estado === "pagada" &&
    factura.numero === "FAC-00001" &&
    iva.debito_c === 2_340_000 &&
    iva.credito_c === 260_000;
  return {
    ok,
    base,
    factura: factura ? { numero: factura.numero, estado: factura.estado, total_c: factura.total_c } : null,
    iva: { debito_c: iva.debito_c, credito_c: iva.credito_c, a_pagar_c: iva.aPagar_c },
    cifras,
  };
}

// The same installation started again: the books of the first use are all there.
async function reabrir(): Promise<Registro> {
  const base = await abrirBase();
  if (!base?.ok) return falloDeApertura(base);
  const cifras = await leerCifras();
  const [primera] = await listarDocumentos("factura");
  const factura = primera ? { numero: primera.numero, estado: primera.estado } : null;
  const ok =
    base.nueva === false &&
    cifras.documentos === 1 &&
    cifras.cobros === 2 &&
    cifras.balance_cuadra &&
    cifras.ingresos_c === 18_000_000 &&
    factura?.estado === "pagada";
  return { ok, base, factura, cifras };
}

// With an update on offer the step says what it installs and restarts into it; the
// restarted program runs this step again and finds itself up to date.
async function actualizar(): Promise<Registro | null> {
  const busqueda = await buscarActualizacion(15_000);
  if (busqueda.estado === "disponible") {
    await invocar("zelto_prueba_resultado", {
      json: JSON.stringify({ fase: "instalando", desde: VERSION_INTERFAZ, hacia: busqueda.actualizacion.version }),
      terminar: false,
      limpiarLlavero: false,
    });
    await instalarActualizacion(busqueda.actualizacion, () => {});
    return null;
  }
  return { ...(await reabrir()), canal: busqueda.estado };
}

// The assistant: which agents answer, and one short question to the first that does.
async function ia(): Promise<Registro> {
  const [claude, codex] = await Promise.all([consultarEstadoIa("claude"), consultarEstadoIa("codex")]);
  const proveedor = claude === "disponible" ? "claude" : codex === "disponible" ? "codex" : null;
  let respuesta: { estado: string; largo: number } | null = null;
  if (proveedor !== null) {
    const r = await preguntarAgente(proveedor, PREGUNTA_IA);
    respuesta = { estado: r.estado, largo: r.texto.length };
  }
  return {
    ok: proveedor === null || respuesta?.estado === "disponible",
    claude,
    chatgpt: codex,
    pregunto_a: proveedor,
    respuesta,
  };
}

// Each step answers its record, or null when it wrote what it had to itself.
const PASOS = new Map<string, () => Promise<Registro | null>>([
  ["primer-uso", primerUso],
  ["reabrir", reabrir],
  ["actualizar", actualizar],
  ["ia", ia],
]);

// Runs one step and writes its result; never rejects, since nobody would see it.
export async function correrPaso(paso: string): Promise<void> {
  try {
    if (paso === "limpiar") {
      // The native side then also deletes the test run's key.
      await escribirResultado({ ok: true }, true);
      return;
    }
    const correr = PASOS.get(paso);
    if (!correr) {
      await escribirResultado({ ok: false, error: `paso desconocido: ${paso}` });
      return;
    }
    const registro = await correr();
    if (registro) await escribirResultado(registro);
  } catch (falla) {
    try {
      await escribirResultado({ ok: false, error: codigoDeFallo(falla) });
    } catch {
      // Nothing is left to report it to.
    }
  }
}
