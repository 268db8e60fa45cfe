// The built-in income-tax tables (period 2026), in cents, used until the person edits them.

export interface Tramo {
  hasta_c: number | null; // upper bound; null for the open top bracket
  tasa: number; // percent
}

export interface TablasRenta {
  periodo: string;
  fuente: string;
  fisica: Tramo[];
  pyme: Tramo[];
  juridica: Tramo[];
  pymeTope_c: number;
  creditoHijo_c: number;
  creditoConyuge_c: number;
}

export const tablasIniciales: TablasRenta = {
  periodo: "2026",
  fuente: "Decreto Ejecutivo 45333-H (Ministerio de Hacienda), período fiscal 2026",
  fisica: [
    { hasta_c: 624_400_000, tasa: 0 },
    { hasta_c: 832_900_000, tasa: 10 },
    { hasta_c: 1_041_400_000, tasa: 15 },
    { hasta_c: 2_087_200_000, tasa: 20 },
    { hasta_c: null, tasa: 25 },
  ],
  pyme: [
    { hasta_c: 562_100_000, tasa: 5 },
    { hasta_c: 843_300_000, tasa: 10 },
    { hasta_c: 1_124_300_000, tasa: 15 },
    { hasta_c: null, tasa: 20 },
  ],
  juridica: [{ hasta_c: null, tasa: 30 }],
  pymeTope_c: 11_917_400_000,
  creditoHijo_c: 2_052_000,
  creditoConyuge_c: 3_108_000,
};
