// The two provider cards side by side, between the line on what the agent is sent and
// the line on what it may do.
import "./asistenteIA.css";

import { usarTextos } from "../tablasDeTexto/textos";
import { PROVEEDORES } from "./proveedores";
import { TarjetaProveedor } from "./TarjetaProveedor";

export function ProveedoresIa() {
  const { t } = usarTextos();
  return (
    <div class="proveedores-ia">
      <p>{t("ia.privacidad")}</p>
      <div class="tarjetas-proveedor">
        {PROVEEDORES.map((p) => (
          <TarjetaProveedor key={p} programa={p} />
        ))}
      </div>
      <p class="nota">{t("ia.soloLee")}</p>
    </div>
  );
}
