// The journal through the real gateway: manual entries drafted and posted, the dialog
// never offering "Mayorizar" for an entry the engine refuses, drafts posted and deleted
// once, reversals only of what the journal may reverse, and the list itself.
import { describe, expect, test } from "vitest";

import { textoDeError } from "../capaDatos/errores";
import { consultar, consultarUno, ejecutarLote } from "../capaDatos/sql";
import { crearCuentaBanco, listarCuentasBanco } from "../tesoreria/cuentas";
import { listarMovimientos } from "../tesoreria/movimientos";
import { armarAsiento } from "../motorContable/asientos";
import {
  armarAsientoManual,
  armarMayorizacion,
  borrarBorrador,
  guardarAsientoManual,
  hayMasAsientos,
  lineasDeAsiento,
  listarAsientos,
  mayorizarBorrador,
  revertirAsiento,
  seRevierteDesdeElDiario,
} from "./diario";
import { ErrorContable } from "../motorContable/errorContable";
import {
  estadoBotones,
  lineasAEnviar,
  renglonesDeBorrador,
  renglonesSinCuenta,
  renglonVacio,
  sePuedeMayorizar,
  totalesAEnviar,
  type RenglonEscrito,
} from "./formularioAsiento";
import { asiento, describirLibros, L, mayorizar, rechazo, siguienteAsiento } from "../motorContable/librosDePrueba";

const CAJA = "cc-1.1.01";
const EQUIPO = "cc-1.2.01";
const PRESTAMO = "cc-2.2.01";
const ALQUILER = "cc-5.2.03";

const cabecera = (id: string) =>
  consultarUno<{ estado: string; origen: string; descripcion: string; numero: number; fecha: string }>(
    "SELECT estado, origen, descripcion, numero, fecha FROM zelto_asientos WHERE id = ?1",
    [id],
  );

const manual = (extra: Partial<Parameters<typeof guardarAsientoManual>[0]> = {}) =>
  guardarAsientoManual({
    fecha: "2025-04-01",
    descripcion: "Compra de equipo",
    moneda: "CRC",
    lineas: [L(50000, 0, EQUIPO, "laptop"), L(0, 50000, PRESTAMO)],
    mayorizar: true,
    ...extra,
  });

// A line as the dialog holds it: account, debit and credit as typed.
const R = (cuenta_id: string, debe: string, haber = ""): RenglonEscrito => ({
  ...renglonVacio(),
  cuenta_id,
  debe,
  haber,
});

describirLibros("asientos manuales", () => {
  test("un borrador queda en borrador con origen manual, se mayoriza una vez y la segunda vez falla entera", async () => {
    const id = await manual({ mayorizar: false, lineas: [L(100, 0, CAJA), L(0, 90, ALQUILER)] });
    expect(await cabecera(id)).toMatchObject({ estado: "borrador", origen: "manual" });

    // Unbalanced, the database keeps it a draft.
    expect(String(await rechazo(armarMayorizacion(id).sentencias))).toContain("asiento_descuadrado");
    expect((await cabecera(id))!.estado).toBe("borrador");

    await borrarBorrador(id);
    const otro = await manual({ mayorizar: false });
    await mayorizarBorrador(otro);
    expect((await cabecera(otro))!.estado).toBe("mayorizado");
    await expect(mayorizarBorrador(otro)).rejects.toMatch(/asiento_mayorizado/);
    expect((await cabecera(otro))!.estado).toBe("mayorizado");
  });

  test("mayorizado de una vez: descripción y detalles guardados, líneas en orden con sus cuentas", async () => {
    const id = await manual();
    expect(await cabecera(id)).toMatchObject({ estado: "mayorizado", descripcion: "Compra de equipo" });
    expect(await lineasDeAsiento(id)).toMatchObject([
      {
        cuenta_id: EQUIPO,
        debe_c: 50000,
        haber_c: 0,
        detalle: "laptop",
        codigo: "1.2.01",
        nombre: "Propiedad, planta y equipo",
      },
      {
        cuenta_id: PRESTAMO,
        debe_c: 0,
        haber_c: 50000,
        detalle: null,
        codigo: "2.2.01",
        nombre: "Préstamos bancarios a largo plazo",
      },
    ]);
  });

  test.each<[string, ErrorContable["codigo"], Parameters<typeof L>[]]>([
    [
      "100 contra 90",
      "asiento_descuadrado",
      [
        [10000, 0, CAJA],
        [0, 9000, ALQUILER],
      ],
    ],
    ["un solo renglón", "asiento_vacio", [[10000, 0, CAJA]]],
    [
      "un monto negativo",
      "monto_invalido",
      [
        [-100, 0, CAJA],
        [0, -100, ALQUILER],
      ],
    ],
  ])("el motor rechaza %s sin escribir nada", async (_, codigo, lineas) => {
    const n = await siguienteAsiento();
    await expect(manual({ lineas: lineas.map((l) => L(...l)) })).rejects.toEqual(new ErrorContable(codigo));
    expect(await siguienteAsiento()).toBe(n);
  });

  // Whatever the dialog holds, "Mayorizar" is on exactly when the engine posts the lines
  // it would send.
  test.each<[string, RenglonEscrito[]]>([
    ["100 contra 100", [R(CAJA, "100"), R(ALQUILER, "", "100")]],
    ["100 contra 90", [R(CAJA, "100"), R(ALQUILER, "", "90")]],
    [
      "un monto sin cuenta cuadraría el pie, y espera su cuenta",
      [R(CAJA, "100"), R("", "", "100"), R(ALQUILER, "", "0")],
    ],
    ["montos con coma decimal y miles", [R(CAJA, "1.234,50"), R(ALQUILER, "", "1234.5")]],
    ["montos negativos que cuadran", [R(CAJA, "-5"), R(ALQUILER, "", "-5")]],
    ["todo en cero", [R(CAJA, "0"), R(ALQUILER, "", "0")]],
    ["tres renglones que cuadran", [R(CAJA, "60"), R(CAJA, "40"), R(ALQUILER, "", "100")]],
  ])("%s: Mayorizar se ofrece solo si el motor lo mayoriza", async (_, renglones) => {
    const ofrecido = sePuedeMayorizar(renglones);
    const lineas = lineasAEnviar(renglones);
    const resultado = await manual({ lineas }).then(
      async (id) => {
        expect((await cabecera(id))!.estado).toBe("mayorizado");
        return true;
      },
      () => false,
    );
    expect(resultado).toBe(ofrecido);
  });

  test("un borrador se elimina con sus líneas; un asiento mayorizado no, ni un borrador que ya no está", async () => {
    const id = await manual({ mayorizar: false });
    await borrarBorrador(id);
    expect(await cabecera(id)).toBeNull();
    expect(await consultar("SELECT id FROM zelto_asiento_lineas WHERE asiento_id = ?1", [id])).toEqual([]);
    // Gone by another action: the person reads that it changed, not the engine's words.
    for (const accion of [borrarBorrador, mayorizarBorrador]) {
      const falla = await accion(id).then(
        () => "pasó",
        (f: unknown) => f,
      );
      expect(falla).toMatchObject({ codigo: "registro_cambiado" });
      expect(textoDeError(falla, "prueba")).toBe(
        "Eso ya cambió mientras tanto: otra acción lo mayorizó, lo eliminó o lo reemplazó, así que no se hizo nada. Revisá cómo quedó.",
      );
    }

    const mayorizado = await manual();
    await expect(borrarBorrador(mayorizado)).rejects.toMatch(/asiento_mayorizado/);
    expect((await cabecera(mayorizado))!.estado).toBe("mayorizado");
  });

  test("guardar con el id de un borrador lo reemplaza con el mismo id; si ya no es borrador, falla entero", async () => {
    const id = await manual({ mayorizar: false, lineas: [L(100, 0, CAJA), L(0, 90, ALQUILER)] });
    const nuevo = armarAsientoManual({
      id,
      fecha: "2025-04-02",
      descripcion: "Otra",
      moneda: "CRC",
      lineas: [L(1, 0), L(0, 1, ALQUILER)],
      mayorizar: true,
    });
    expect(nuevo.id).toBe(id);
    await ejecutarLote(nuevo.sentencias);
    expect(await cabecera(id)).toMatchObject({ estado: "mayorizado", descripcion: "Otra", fecha: "2025-04-02" });
    expect((await lineasDeAsiento(id)).map((l) => [l.cuenta_id, l.debe_c, l.haber_c])).toEqual([
      [CAJA, 1, 0],
      [ALQUILER, 0, 1],
    ]);

    // Posted, or deleted, by another action while the dialog was open: nothing is
    // written in its name, and the person reads that it changed.
    const borrado = await manual({ mayorizar: false });
    await borrarBorrador(borrado);
    for (const ya of [id, borrado]) {
      const n = await siguienteAsiento();
      const sobre = armarAsientoManual({
        id: ya,
        fecha: "2025-04-03",
        descripcion: "x",
        moneda: "CRC",
        lineas: [L(1, 0), L(0, 1, ALQUILER)],
        mayorizar: false,
      });
      expect(await rechazo(sobre.sentencias)).toMatchObject({ codigo: "registro_cambiado" });
      expect(await siguienteAsiento()).toBe(n);
    }
    expect(await cabecera(id)).toMatchObject({ estado: "mayorizado", descripcion: "Otra" });
    expect(await cabecera(borrado)).toBeNull();
  });
});

describirLibros("reversión desde el diario", () => {
  test("un asiento manual: el espejo lleva el motivo, origen reversa y apunta al original", async () => {
    const id = await manual();
    await revertirAsiento(id, "2025-05-02", "  Se cargó dos veces ");
    const [espejo] = await consultar<{ descripcion: string; origen: string; origen_id: string; fecha: string }>(
      "SELECT descripcion, origen, origen_id, fecha FROM zelto_asientos WHERE revierte_id = ?1",
      [id],
    );
    expect(espejo).toEqual({
      descripcion: "Se cargó dos veces",
      origen: "reversa",
      origen_id: id,
      fecha: "2025-05-02",
    });
    expect((await cabecera(id))!.estado).toBe("revertido");
    await expect(revertirAsiento(id, "2025-05-03", "otra vez")).rejects.toEqual(
      new ErrorContable("asiento_no_mayorizado"),
    );
  });

  test("sin motivo, el espejo lleva la descripción del original", async () => {
    const id = await manual({ descripcion: "Préstamo recibido" });
    await revertirAsiento(id, "2025-05-02", "   ");
    const espejo = await consultarUno<{ descripcion: string }>(
      "SELECT descripcion FROM zelto_asientos WHERE revierte_id = ?1",
      [id],
    );
    expect(espejo!.descripcion).toBe("Préstamo recibido");
  });

  test("el saldo inicial de una cuenta de banco se revierte y la cuenta guarda su saldo inicial anotado", async () => {
    const cuenta = await crearCuentaBanco({
      nombre: "BN colones",
      tipo: "banco",
      moneda: "CRC",
      banco: null,
      ultimos4: null,
      saldo_inicial_c: 35000000,
      fecha_inicial: "2025-01-01",
      alerta_minimo_c: null,
    });
    const apertura = await consultarUno<{ id: string }>(
      "SELECT id FROM zelto_asientos WHERE origen = 'apertura' AND origen_id = ?1",
      [cuenta],
    );
    await revertirAsiento(apertura!.id, "2025-05-02", "Abrí la cuenta mal");
    expect((await cabecera(apertura!.id))!.estado).toBe("revertido");
    const guardada = await consultarUno("SELECT saldo_inicial_c FROM zelto_cuentas_banco WHERE id = ?1", [cuenta]);
    expect(guardada).toEqual({ saldo_inicial_c: 35000000 });
  });

  test.each([
    ["banco", 15000000, "ingreso"],
    ["tarjeta", 4250000, "egreso"],
  ] as const)(
    "revertir la apertura de una cuenta %s anula su movimiento de saldo inicial",
    async (tipo, monto, sentido) => {
      const cuenta = await crearCuentaBanco({
        nombre: `Cuenta ${tipo}`,
        tipo,
        moneda: "CRC",
        banco: null,
        ultimos4: null,
        saldo_inicial_c: monto,
        fecha_inicial: "2025-01-01",
        alerta_minimo_c: null,
      });
      const apertura = (await consultarUno<{ id: string }>(
        "SELECT id FROM zelto_asientos WHERE origen = 'apertura' AND origen_id = ?1",
        [cuenta],
      ))!.id;
      await revertirAsiento(apertura, "2025-05-02", "Abrí la cuenta mal");
      const espejo = await consultarUno<{ id: string }>("SELECT id FROM zelto_asientos WHERE revierte_id = ?1", [
        apertura,
      ]);
      const [movimiento, ...otros] = await listarMovimientos({ cuenta });
      expect(otros).toEqual([]);
      expect(movimiento).toMatchObject({
        origen: "apertura",
        tipo: sentido,
        monto_c: monto,
        asiento_anulacion_id: espejo!.id,
      });
      expect(movimiento!.anulado).not.toBeNull();
      const [conSaldo] = (await listarCuentasBanco()).filter((c) => c.id === cuenta);
      expect(conSaldo!.saldo_c).toBe(0);
      // A second reversal finds the entry reversed and changes nothing, the movement included.
      await expect(revertirAsiento(apertura, "2025-05-03", "otra vez")).rejects.toEqual(
        new ErrorContable("asiento_no_mayorizado"),
      );
      expect((await listarMovimientos({ cuenta }))[0]).toEqual(movimiento);
    },
  );

  test("el asiento de un documento no se revierte desde aquí; uno que no existe no hace nada", async () => {
    const factura = await mayorizar([L(11300, 0, "cc-1.1.03"), L(0, 11300, "cc-4.1.02")], {
      origen: "factura",
      origen_id: "fac-1",
    });
    const n = await siguienteAsiento();
    await expect(revertirAsiento(factura, "2025-05-02", "no")).rejects.toEqual(
      new ErrorContable("revertir_desde_documento"),
    );
    await revertirAsiento("no-existe", "2025-05-02", "nada");
    expect(await siguienteAsiento()).toBe(n);
    expect((await cabecera(factura))!.estado).toBe("mayorizado");
  });

  test.each([
    ["manual", "mayorizado", true],
    ["apertura", "mayorizado", true],
    ["manual", "revertido", false],
    ["manual", "borrador", false],
    ["factura", "mayorizado", false],
    ["reversa", "mayorizado", false],
    ["saldo_inicial", "mayorizado", false],
  ] as const)("la fila de origen %s en estado %s ofrece Revertir: %s", (origen, estado, ofrece) => {
    expect(seRevierteDesdeElDiario({ origen, estado })).toBe(ofrece);
  });
});

describirLibros("la lista del diario", () => {
  test("los más nuevos primero (fecha y luego número), solo de la moneda pedida, con su total y a lo sumo el límite", async () => {
    const lote = [
      armarAsiento(asiento([L(700, 0), L(0, 700, ALQUILER)], { fecha: "2025-06-02" })),
      armarAsiento(asiento([L(300, 0), L(0, 100, ALQUILER), L(0, 200, ALQUILER)], { fecha: "2025-06-03" })),
      armarAsiento(asiento([L(500, 0), L(0, 500, ALQUILER)], { fecha: "2025-06-02" })),
      armarAsiento(asiento([L(900, 0), L(0, 900, ALQUILER)], { fecha: "2025-06-09", moneda: "USD" })),
    ];
    await ejecutarLote(lote.flatMap((a) => a.sentencias));
    const crc = await listarAsientos("CRC");
    const nuestros = crc.filter((f) => lote.some((a) => a.id === f.id));
    expect(nuestros.map((f) => [f.fecha, f.total_c])).toEqual([
      ["2025-06-03", 300],
      ["2025-06-02", 500],
      ["2025-06-02", 700],
    ]);
    expect(nuestros[1]!.numero).toBeGreaterThan(nuestros[2]!.numero);
    expect(crc.every((f) => f.moneda === "CRC")).toBe(true);
    expect((await listarAsientos("USD")).map((f) => f.id)).toEqual([lote[3]!.id]);
    expect(await listarAsientos("CRC", 2)).toEqual(crc.slice(0, 2));
  });

  test("hay más que los mostrados solo cuando la moneda pasa del límite", async () => {
    for (const moneda of ["CRC", "USD"]) {
      const n = (await listarAsientos(moneda, 10_000)).length;
      expect(n).toBeGreaterThan(0);
      expect([await hayMasAsientos(moneda, n - 1), await hayMasAsientos(moneda, n)]).toEqual([true, false]);
    }
    expect(await hayMasAsientos("EUR", 0)).toBe(false);
  });

  test("un borrador sin líneas lleva total cero", async () => {
    const id = await manual({ mayorizar: false, lineas: [] });
    const fila = (await listarAsientos("CRC")).find((f) => f.id === id);
    expect(fila).toMatchObject({ estado: "borrador", total_c: 0 });
    await borrarBorrador(id);
  });
});

describe("lo que el diálogo manda", () => {
  test("cada renglón con monto, tenga o no su cuenta, con el detalle recortado; los que no tienen cuenta se nombran", () => {
    const escritos = [
      { ...R(CAJA, "1000.50"), detalle: "  caja  " },
      R("", "500"),
      R(ALQUILER, "", ""),
      R(ALQUILER, "", "1000.50"),
    ];
    expect(lineasAEnviar(escritos)).toEqual([
      { cuenta_id: CAJA, debe_c: 100050, haber_c: 0, detalle: "caja" },
      { cuenta_id: "", debe_c: 50000, haber_c: 0, detalle: null },
      { cuenta_id: ALQUILER, debe_c: 0, haber_c: 100050, detalle: null },
    ]);
    expect(renglonesSinCuenta(escritos)).toEqual(new Set([escritos[1]!.clave]));
    expect(totalesAEnviar(escritos)).toEqual({ debe: 150050, haber: 100050, diferencia: 50000 });
    // Neither button saves while a line with an amount has no account, even balanced.
    const cuadrado = [R(CAJA, "100"), R("", "", "60"), R(ALQUILER, "", "40")];
    expect(estadoBotones(cuadrado)).toEqual({ borrador: false, mayorizar: false, nota: false });
  });

  test("un borrador guardado vuelve al diálogo con sus cuentas, lados y detalles", () => {
    const renglones = renglonesDeBorrador([
      { cuenta_id: CAJA, debe_c: 123456, haber_c: 0, detalle: "caja" },
      { cuenta_id: ALQUILER, debe_c: 0, haber_c: 5, detalle: null },
    ]);
    expect(renglones.map(({ cuenta_id, debe, haber, detalle }) => [cuenta_id, debe, haber, detalle])).toEqual([
      [CAJA, "1234.56", "", "caja"],
      [ALQUILER, "", "0.05", ""],
    ]);
    // One without lines still offers two to fill in.
    expect(renglonesDeBorrador([])).toHaveLength(2);
  });
});
