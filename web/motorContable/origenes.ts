// What produced a journal entry: the word stored in `origen`, one per kind of operation
// that posts; the journal and the reports show each under its own label.
export const ORIGENES = [
  "factura",
  "factura_anulada",
  "cobro",
  "cobro_anulado",
  "nota_credito",
  "saldo_favor",
  "nota_credito_anulada",
  "gasto",
  "gasto_anulado",
  "pago",
  "pago_anulado",
  "movimiento",
  "traslado",
  "movimiento_anulado",
  "apertura",
  "saldo_inicial",
  "saldo_inicial_reversa",
  "manual",
  "reversa",
] as const;

export type Origen = (typeof ORIGENES)[number];
