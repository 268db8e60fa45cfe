// "Factura electrónica": a notice and where to go meanwhile; the maker's site opens
// through the link command, the other buttons move inside the program.
import { fireEvent, render, screen } from "@testing-library/preact";
import { expect, test } from "vitest";

import { ProveedorApp, usarMarco } from "../armazon/contexto";
import { ajustesIniciales } from "../capaDatos/ajustes";
import { ponerPuenteDePrueba } from "../capaDatos/puenteDePrueba";
import FacturaElectronica from "./FacturaElectronica";

function Donde() {
  const { seccion, vista } = usarMarco();
  return <output>{`${seccion}/${vista ?? ""}`}</output>;
}

test("avisa que no está, lleva a las facturas o a la cuenta de Velmar y abre el sitio del fabricante", async () => {
  const p = ponerPuenteDePrueba({ zelto_abrir_enlace: null, zelto_bitacora_anotar: null });
  render(
    <ProveedorApp ajustes={ajustesIniciales()} tienda={false}>
      <FacturaElectronica />
      <Donde />
    </ProveedorApp>,
  );
  expect(screen.getByRole("heading", { name: "Factura electrónica" })).toBeTruthy();
  const aviso = screen.getByText("La factura electrónica todavía no está en Velmar Zelto").closest(".aviso")!;
  expect(aviso.className).toBe("aviso info");
  fireEvent.click(screen.getByRole("button", { name: "Ir a facturas" }));
  expect(screen.getByText("ventasYCobros/facturas")).toBeTruthy();
  fireEvent.click(screen.getByRole("button", { name: "Conectar mi cuenta de Velmar" }));
  expect(screen.getByText("ajustes/velmar")).toBeTruthy();
  fireEvent.click(screen.getByRole("button", { name: "Conocer Velmar" }));
  await Promise.resolve();
  expect(p.llamadasA("zelto_abrir_enlace")).toEqual([{ url: "https://velmar.cr" }]);
});
