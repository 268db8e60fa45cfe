// Where a row's menu opens: under its button and from its left edge while it fits, above
// near the window's bottom, ending at the button's right near the window's right, and
// always inside the window.
import { describe, expect, test } from "vitest";

import { lugarDelMenu, type Caja } from "./lugarDelMenu";

const ventana = { ancho: 1240, alto: 800 };
const menu = { ancho: 200, alto: 120 };
const boton = (left: number, top: number, ancho = 80, alto = 26): Caja => ({
  left,
  top,
  right: left + ancho,
  bottom: top + alto,
});

describe("lugarDelMenu", () => {
  test.each([
    ["con lugar, debajo y desde su borde izquierdo", boton(400, 100), menu, { top: 130, left: 400 }],
    ["cerca del borde derecho, hacia la izquierda", boton(1150, 100), menu, { top: 130, left: 1030 }],
    ["cerca del fondo, hacia arriba", boton(1150, 700), menu, { top: 576, left: 1030 }],
    ["justo cabe debajo: debajo", boton(400, 642), menu, { top: 672, left: 400 }],
    [
      "un botón ancho que deja lugar a su derecha: desde su borde izquierdo",
      boton(1000, 100, 230),
      menu,
      { top: 130, left: 1000 },
    ],
    ["un botón casi fuera a la izquierda: dentro por el margen", boton(-20, 100), menu, { top: 130, left: 8 }],
    // Short of room above and below: the side with more, then held inside the window.
    [
      "sin lugar ni arriba ni abajo, debajo y subido hasta caber",
      boton(400, 120),
      { ancho: 200, alto: 700 },
      { top: 92, left: 400 },
    ],
    [
      "sin lugar ni arriba ni abajo y más abajo que arriba: arriba, desde el margen",
      boton(400, 600),
      { ancho: 200, alto: 700 },
      { top: 8, left: 400 },
    ],
    [
      "más alto que la ventana: desde el margen de arriba",
      boton(400, 600),
      { ancho: 200, alto: 900 },
      { top: 8, left: 400 },
    ],
  ])("%s", (_, b, m, esperado) => {
    expect(lugarDelMenu(b, m, ventana)).toEqual(esperado);
  });
});
