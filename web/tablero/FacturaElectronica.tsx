// "Factura electrónica": electronic invoicing is not part of this program; where to go
// meanwhile, and the business edition that has it.
import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { Boton } from "../armazon/kit/Boton";
import { Encabezado } from "../armazon/kit/Encabezado";
import { abrirEnlace } from "../capaDatos/bitacora";
import { usarTextos } from "../tablasDeTexto/textos";
import { direccionFabricante } from "./sitioFabricante";
import "./tablero.css";

export default function FacturaElectronica() {
  const { irA } = usarMarco();
  const { t } = usarTextos();
  return (
    <>
      <Encabezado titulo={t("secciones.facturaElectronica")} texto={t("fe.texto")} />
      <Aviso clase="info" titulo={t("fe.aviso")} texto={t("fe.avisoTexto")} />
      <div class="rejilla-presupuestos rejilla-fe">
        <section class="tarjeta">
          <h2>{t("fe.mientrasTanto")}</h2>
          <p>{t("fe.mientrasTantoTexto")}</p>
          <div class="acciones-tarjeta">
            <Boton onClick={() => irA("ventasYCobros", "facturas")}>{t("fe.irAFacturas")}</Boton>
          </div>
        </section>
        <section class="tarjeta">
          <h2>{t("fe.conVelmar")}</h2>
          <p>{t("fe.conVelmarTexto")}</p>
          <div class="acciones-tarjeta">
            <Boton onClick={() => irA("ajustes", "velmar")}>{t("fe.conectar")}</Boton>
            <Boton tipo="fantasma" icono="box-arrow-up-right" onClick={() => void abrirEnlace(direccionFabricante())}>
              {t("fe.conocer")}
            </Boton>
          </div>
        </section>
      </div>
    </>
  );
}
