// How long a read of the books takes while a receipt of the largest size (15 MiB, a
// 20 MB reply) is viewed, through the real test host: `cd web && npm run rendimiento:adjunto`.
// Prints the figures; VISTAS=… for another number of views.
import { randomBytes } from "node:crypto";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { abrirPasarela } from "../pasarela";

const TAMANO = 15 * 1024 * 1024;
const LECTURA = "SELECT count(*) AS n FROM zelto_cuentas_contables";

function cuantil(orden: number[], p: number): number {
  return orden[Math.min(orden.length - 1, Math.floor(p * orden.length))] ?? 0;
}

export async function medirLecturasConAdjunto(vistas = Number(process.env.VISTAS ?? 10)): Promise<void> {
  const carpeta = mkdtempSync(join(tmpdir(), "zelto-adjunto-"));
  const pasarela = await abrirPasarela();
  try {
    const archivo = join(carpeta, "recibo.pdf");
    writeFileSync(archivo, randomBytes(TAMANO));
    await pasarela.dialogo(archivo);
    const { id } = (await pasarela.invocar("zelto_adjunto_elegir")) as { id: string };

    const medir = async (cuantas: number, mientras?: () => boolean): Promise<number[]> => {
      const t: number[] = [];
      while (mientras ? mientras() : t.length < cuantas) {
        const inicio = performance.now();
        await pasarela.invocar("zelto_consultar", { sql: LECTURA, params: [] });
        t.push(performance.now() - inicio);
        await new Promise((listo) => setTimeout(listo, 1));
      }
      return t;
    };
    const solas = (await medir(300)).sort((a, b) => a - b);

    const durante: number[] = [];
    const vista: number[] = [];
    for (let v = 0; v < vistas; v++) {
      let lista = false;
      const inicio = performance.now();
      const respuesta = pasarela.invocar("zelto_adjunto_ver", { id }).then((r) => {
        lista = true;
        vista.push(performance.now() - inicio);
        return r;
      });
      durante.push(...(await medir(0, () => !lista)));
      if (((await respuesta) as string).length !== Math.ceil(TAMANO / 3) * 4)
        throw new Error("la vista llegó incompleta");
    }
    durante.sort((a, b) => a - b);
    vista.sort((a, b) => a - b);
    const ms = (x: number) => `${x.toFixed(2)} ms`;
    console.log(
      `Lectura de los libros sin nada más: mediana ${ms(cuantil(solas, 0.5))}, p99 ${ms(cuantil(solas, 0.99))}`,
    );
    console.log(
      `Lectura mientras se ve un recibo de 15 MiB (${vistas} vistas, ${durante.length} lecturas): ` +
        `mediana ${ms(cuantil(durante, 0.5))}, p99 ${ms(cuantil(durante, 0.99))}, máximo ${ms(durante.at(-1) ?? 0)}`,
    );
    console.log(`La vista misma: mediana ${ms(cuantil(vista, 0.5))}, máximo ${ms(vista.at(-1) ?? 0)}`);
  } finally {
    await pasarela.cerrar();
    rmSync(carpeta, { recursive: true, force: true });
  }
}

await medirLecturasConAdjunto();
