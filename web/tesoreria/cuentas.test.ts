// Funds accounts through the real gateway: what each opening amount posts and leaves
// as its movement and balance, the sub-account and its name, edits that carry the name
// into the chart, balances read in the account's own currency, and refusals that
// write nothing.
import { expect, test } from "vitest";

import { consultar, consultarUno, ejecutarLote } from "../capaDatos/sql";
import { armarAsiento, siguienteCodigo } from "../motorContable";
import { asiento, L } from "../motorContable/librosDePrueba";
import {
  crearCuentaBanco,
  editarCuentaBanco,
  listarCuentasBanco,
  type CuentaBancoNueva,
  type TipoCuentaBanco,
} from "./cuentas";
import { ErrorTesoreria } from "./errorTesoreria";
import { describirTesoreria, huella } from "./librosDeTesoreria";

const CAPITAL = "cc-3.1";
const PADRE: Record<TipoCuentaBanco, string> = {
  banco: "cc-1.1.02",
  ahorro: "cc-1.1.02",
  otra: "cc-1.1.02",
  efectivo: "cc-1.1.01",
  tarjeta: "cc-2.1.08",
};

const nueva = (extra: Partial<CuentaBancoNueva> = {}): CuentaBancoNueva => ({
  nombre: "Banco Nacional colones",
  tipo: "banco",
  moneda: "CRC",
  saldo_inicial_c: 0,
  fecha_inicial: "2025-03-01",
  ...extra,
});

const subcuenta = (id: string) =>
  consultarUno<{ codigo: string; nombre: string; tipo: string; subtipo: string; padre_id: string }>(
    "SELECT cc.codigo, cc.nombre, cc.tipo, cc.subtipo, cc.padre_id FROM zelto_cuentas_contables cc " +
      "JOIN zelto_cuentas_banco cb ON cb.cuenta_contable_id = cc.id WHERE cb.id = ?1",
    [id],
  );

const saldoDe = async (id: string) => (await listarCuentasBanco()).find((c) => c.id === id)?.saldo_c;

describirTesoreria("las primeras cuentas de cada padre", () => {
  test("toman el primer código bajo su padre", async () => {
    const banco = await crearCuentaBanco(nueva());
    const tarjeta = await crearCuentaBanco(nueva({ nombre: "Visa", tipo: "tarjeta" }));
    const caja = await crearCuentaBanco(nueva({ nombre: "Caja", tipo: "efectivo" }));
    const ahorro = await crearCuentaBanco(nueva({ nombre: "Ahorros", tipo: "ahorro" }));
    expect((await subcuenta(banco))?.codigo).toBe("1.1.02.01");
    expect((await subcuenta(tarjeta))?.codigo).toBe("2.1.08.01");
    expect((await subcuenta(caja))?.codigo).toBe("1.1.01.01");
    expect((await subcuenta(ahorro))?.codigo).toBe("1.1.02.02");
  });
});

describirTesoreria("apertura de cuentas", () => {
  // The opening amount as typed → the entry's debit and credit, the opening movement
  // and the balance the list shows.
  test.each<[string, TipoCuentaBanco, number, "sub" | "capital" | null, "ingreso" | "egreso" | null, number]>([
    ["banco con ₡150.000,00", "banco", 15_000_000, "sub", "ingreso", 15_000_000],
    ["banco sobregirado en ₡300,00", "banco", -30_000, "capital", "egreso", -30_000],
    ["tarjeta que debe ₡20.000,00", "tarjeta", 2_000_000, "capital", "egreso", -2_000_000],
    ["tarjeta con ₡500,00 a favor", "tarjeta", -50_000, "sub", "ingreso", 50_000],
    ["caja con ₡25.000,00", "efectivo", 2_500_000, "sub", "ingreso", 2_500_000],
    ["ahorros en cero", "ahorro", 0, null, null, 0],
    ["otra en cero", "otra", 0, null, null, 0],
  ])("%s", async (_, tipo, saldo, debita, movimiento, saldoListado) => {
    const antes = await huella();
    const codigo = await siguienteCodigo(PADRE[tipo]);
    const id = await crearCuentaBanco(
      nueva({
        nombre: "  Cuenta de prueba ",
        tipo,
        saldo_inicial_c: saldo,
        banco: " BN ",
        ultimos4: " 4821 ",
        alerta_minimo_c: 100_000,
      }),
    );

    expect(await consultarUno("SELECT * FROM zelto_cuentas_banco WHERE id = ?1", [id])).toMatchObject({
      nombre: "Cuenta de prueba",
      tipo,
      moneda: "CRC",
      banco: "BN",
      ultimos4: "4821",
      saldo_inicial_c: saldo,
      fecha_inicial: "2025-03-01",
      alerta_minimo_c: 100_000,
      activa: 1,
    });
    expect(await subcuenta(id)).toEqual({
      codigo,
      nombre: "Cuenta de prueba ••4821",
      tipo: tipo === "tarjeta" ? "pasivo" : "activo",
      subtipo: { banco: "bank", ahorro: "bank", otra: "bank", efectivo: "cash", tarjeta: "credit_card" }[tipo],
      padre_id: PADRE[tipo],
    });

    const asientos = await consultar<{ id: string; numero: number }>(
      "SELECT id, numero, fecha, descripcion, estado, origen, moneda FROM zelto_asientos WHERE origen_id = ?1",
      [id],
    );
    const movimientos = await consultar("SELECT * FROM zelto_movimientos WHERE cuenta_banco_id = ?1", [id]);
    const despues = await huella();
    if (debita === null) {
      expect(asientos).toEqual([]);
      expect(movimientos).toEqual([]);
      expect(despues).toEqual({
        ...antes,
        zelto_cuentas_contables: antes.zelto_cuentas_contables! + 1,
        zelto_cuentas_banco: antes.zelto_cuentas_banco! + 1,
      });
    } else {
      const a = Math.abs(saldo);
      expect(asientos).toEqual([
        {
          id: expect.any(String),
          numero: antes.asiento,
          fecha: "2025-03-01",
          descripcion: "Saldo inicial · Cuenta de prueba",
          estado: "mayorizado",
          origen: "apertura",
          moneda: "CRC",
        },
      ]);
      const sub = (await consultarUno<{ cuenta_contable_id: string }>(
        "SELECT cuenta_contable_id FROM zelto_cuentas_banco WHERE id = ?1",
        [id],
      ))!.cuenta_contable_id;
      const [d, h] = debita === "sub" ? [sub, CAPITAL] : [CAPITAL, sub];
      expect(
        await consultar(
          "SELECT cuenta_id, debe_c, haber_c FROM zelto_asiento_lineas WHERE asiento_id = ?1 ORDER BY orden",
          [asientos[0]!.id],
        ),
      ).toEqual([
        { cuenta_id: d, debe_c: a, haber_c: 0 },
        { cuenta_id: h, debe_c: 0, haber_c: a },
      ]);
      expect(movimientos).toEqual([
        expect.objectContaining({
          fecha: "2025-03-01",
          tipo: movimiento,
          monto_c: a,
          descripcion: "Saldo inicial",
          referencia: null,
          categoria_id: null,
          origen: "apertura",
          origen_id: id,
          traslado_id: null,
          conciliado: 1,
          asiento_id: asientos[0]!.id,
          anulado: null,
        }),
      ]);
      expect(despues.asiento).toBe(antes.asiento! + 1);
    }
    expect(await saldoDe(id)).toBe(saldoListado);
  });

  test.each<[string, string, Partial<CuentaBancoNueva>]>([
    ["nombre en blanco", "nombre_requerido", { nombre: "   " }],
    ["nombre en blanco antes que un monto malo", "nombre_requerido", { nombre: "", saldo_inicial_c: 1.5 }],
    ["saldo con fracción de céntimo", "monto_invalido", { saldo_inicial_c: 10.5 }],
    ["saldo que no es un número", "monto_invalido", { saldo_inicial_c: Number.NaN }],
    ["saldo como texto", "monto_invalido", { saldo_inicial_c: "100" as unknown as number }],
    ["saldo fuera del rango exacto", "monto_invalido", { saldo_inicial_c: 2 ** 53 }],
    ["alerta con fracción", "monto_invalido", { alerta_minimo_c: 0.5 }],
  ])("%s: %s y no se escribe nada", async (_, codigo, datos) => {
    const antes = await huella();
    await expect(crearCuentaBanco(nueva(datos))).rejects.toEqual(new ErrorTesoreria(codigo as never));
    expect(await huella()).toEqual(antes);
  });

  test("dos cuentas creadas a la vez bajo un mismo padre toman códigos distintos", async () => {
    const codigo = await siguienteCodigo("cc-1.1.01");
    const [a, b] = await Promise.all([
      crearCuentaBanco(nueva({ nombre: "Caja chica", tipo: "efectivo", saldo_inicial_c: 1000 })),
      crearCuentaBanco(nueva({ nombre: "Caja fuerte", tipo: "efectivo", saldo_inicial_c: 2000 })),
    ]);
    const codigos = [(await subcuenta(a))!.codigo, (await subcuenta(b))!.codigo].sort();
    const n = Number(codigo.split(".").pop());
    expect(codigos).toEqual([codigo, `1.1.01.${String(n + 1).padStart(2, "0")}`]);
    expect([await saldoDe(a), await saldoDe(b)]).toEqual([1000, 2000]);
  });
});

describirTesoreria("edición de cuentas", () => {
  test("el nombre y los últimos dígitos pasan a la subcuenta; tipo, moneda y apertura quedan", async () => {
    const id = await crearCuentaBanco(
      nueva({
        nombre: "Visa",
        tipo: "tarjeta",
        moneda: "USD",
        ultimos4: "1234",
        saldo_inicial_c: 2_000_000,
        alerta_minimo_c: -5000,
      }),
    );
    expect((await subcuenta(id))?.nombre).toBe("Visa ••1234");
    const antes = await huella();

    await editarCuentaBanco(id, { nombre: " Visa oro ", banco: " BAC ", ultimos4: "1234", alerta_minimo_c: null });
    expect(await subcuenta(id)).toMatchObject({ codigo: "2.1.08.01", nombre: "Visa oro ••1234" });
    expect(await consultarUno("SELECT * FROM zelto_cuentas_banco WHERE id = ?1", [id])).toMatchObject({
      nombre: "Visa oro",
      tipo: "tarjeta",
      moneda: "USD",
      banco: "BAC",
      ultimos4: "1234",
      saldo_inicial_c: 2_000_000,
      fecha_inicial: "2025-03-01",
      alerta_minimo_c: null,
    });

    await editarCuentaBanco(id, { nombre: "Visa oro", banco: "", ultimos4: "  " });
    expect((await subcuenta(id))?.nombre).toBe("Visa oro");
    expect(await consultarUno("SELECT banco, ultimos4 FROM zelto_cuentas_banco WHERE id = ?1", [id])).toEqual({
      banco: null,
      ultimos4: null,
    });
    // Renaming moves no money and takes no entry number.
    expect(await huella()).toEqual(antes);
    expect(await saldoDe(id)).toBe(-2_000_000);
  });

  test("un nombre en blanco, una alerta mala o una cuenta que no existe no escriben nada", async () => {
    const id = await crearCuentaBanco(nueva({ nombre: "Caja", tipo: "efectivo" }));
    await expect(editarCuentaBanco(id, { nombre: "  " })).rejects.toEqual(new ErrorTesoreria("nombre_requerido"));
    await expect(editarCuentaBanco(id, { nombre: "Caja", alerta_minimo_c: 1.25 })).rejects.toEqual(
      new ErrorTesoreria("monto_invalido"),
    );
    await expect(editarCuentaBanco("no-existe", { nombre: "Otra" })).rejects.toEqual(
      new ErrorTesoreria("cuenta_requerida"),
    );
    expect((await subcuenta(id))?.nombre).toBe("Caja");
  });
});

describirTesoreria("saldos y lista de cuentas", () => {
  test("el saldo cuenta solo lo mayorizado o revertido en la moneda de la cuenta", async () => {
    const id = await crearCuentaBanco(nueva({ nombre: "Dólares", moneda: "USD", saldo_inicial_c: 10_000 }));
    const sub = (await consultarUno<{ cuenta_contable_id: string }>(
      "SELECT cuenta_contable_id FROM zelto_cuentas_banco WHERE id = ?1",
      [id],
    ))!.cuenta_contable_id;
    // A manual entry in colones on the dollar account's sub-account, and a draft in dollars.
    await ejecutarLote(
      armarAsiento(asiento([L(777_700, 0, sub), L(0, 777_700, CAPITAL)], { moneda: "CRC" })).sentencias,
    );
    const borrador = armarAsiento(asiento([L(5, 0, sub), L(0, 5, CAPITAL)], { moneda: "USD", mayorizar: false }));
    await ejecutarLote(borrador.sentencias);
    expect(await saldoDe(id)).toBe(10_000);
    await ejecutarLote(armarAsiento(asiento([L(0, 2_500, sub), L(2_500, 0, CAPITAL)], { moneda: "USD" })).sentencias);
    expect(await saldoDe(id)).toBe(7_500);
    await ejecutarLote([{ sql: "DELETE FROM zelto_asientos WHERE id = ?1", params: [borrador.id] }]);
  });

  test("lista solo las activas, por nombre sin mirar mayúsculas, con sus líneas pendientes", async () => {
    const beta = await crearCuentaBanco(nueva({ nombre: "beta" }));
    await crearCuentaBanco(nueva({ nombre: "Alfa" }));
    const vieja = await crearCuentaBanco(nueva({ nombre: "Antigua" }));
    await crearCuentaBanco(nueva({ nombre: "Gamma" }));
    await ejecutarLote([
      { sql: "UPDATE zelto_cuentas_banco SET activa = 0 WHERE id = ?1", params: [vieja] },
      {
        sql:
          "INSERT INTO zelto_lineas_banco (id, cuenta_banco_id, fecha, monto_c, huella, estado) VALUES " +
          "('l1', ?1, '2025-03-02', 100, 'h1', 'pendiente'), ('l2', ?1, '2025-03-02', 200, 'h2', 'pendiente'), " +
          "('l3', ?1, '2025-03-02', 300, 'h3', 'pendiente')",
        params: [beta],
      },
      { sql: "UPDATE zelto_lineas_banco SET estado = 'ignorada' WHERE id = 'l3'" },
    ]);
    const lista = (await listarCuentasBanco()).filter((c) => c.nombre !== "Dólares");
    expect(lista.map((c) => [c.nombre, c.por_conciliar])).toEqual([
      ["Alfa", 0],
      ["beta", 2],
      ["Gamma", 0],
    ]);
    expect(lista[0]).toMatchObject({
      tipo: "banco",
      moneda: "CRC",
      saldo_c: 0,
      cuenta_contable_id: expect.any(String),
      creado: expect.any(String),
    });
  });
});
