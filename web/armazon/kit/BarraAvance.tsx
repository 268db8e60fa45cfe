// A progress bar: a whole percentage when the total is known, a sliding segment otherwise.

export function porcentajeAvance(hechos: number, total: number | null | undefined): number | null {
  if (!total || total <= 0) return null;
  return Math.min(100, Math.round((hechos / total) * 100));
}

export function BarraAvance({
  hechos = 0,
  total,
  etiqueta,
  tono,
}: {
  hechos?: number;
  total?: number | null;
  etiqueta: string;
  // A bar that warns (nearly full) or tells of an excess.
  tono?: "aviso" | "error";
}) {
  const pct = porcentajeAvance(hechos, total);
  return (
    <div
      class={["barra-avance", pct === null ? "indeterminada" : "", tono ? `tono-${tono}` : ""]
        .filter(Boolean)
        .join(" ")}
      role="progressbar"
      aria-label={etiqueta}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={pct ?? undefined}
    >
      <div class="relleno" style={pct === null ? undefined : { width: `${pct}%` }} />
    </div>
  );
}
