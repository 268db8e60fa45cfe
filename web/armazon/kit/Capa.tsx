// A layer of the page's own for what must be drawn above every row, cell and card (a
// row's menu): its children are drawn into a box at the end of the element given, not
// where the piece stands. Built on the core's `render` rather than a compatibility
// layer's portal, whose global hooks would change how every screen's events are heard.
import { render, type ComponentChildren } from "preact";
import { useLayoutEffect, useState } from "preact/hooks";

export function Capa({ en, children }: { en: Element; children: ComponentChildren }) {
  const [caja] = useState(() => {
    const div = document.createElement("div");
    div.className = "capa";
    div.style.display = "contents";
    return div;
  });
  useLayoutEffect(() => {
    en.appendChild(caja);
    return () => {
      render(null, caja);
      caja.remove();
    };
  }, [en, caja]);
  // Drawn with the piece itself, so a ref inside is set before the layout effects of
  // the piece that holds the layer.
  useLayoutEffect(() => {
    render(<>{children}</>, caja);
  });
  return null;
}
