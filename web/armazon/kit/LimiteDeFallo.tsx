// Catches a failure while its content draws, logs it under "pantalla" and shows a card
// whose button clears the failure and draws the content again.
import { Component, type ComponentChildren } from "preact";

import { anotarError } from "../../capaDatos/bitacora";
import { codigoDeFalla } from "../../capaDatos/errores";
import { Aviso } from "./Aviso";
import { Boton } from "./Boton";

interface Props {
  titulo: string;
  texto: string;
  textoBoton: string;
  children?: ComponentChildren;
}

export class LimiteDeFallo extends Component<Props, { falla: boolean }> {
  override state = { falla: false };

  static override getDerivedStateFromError() {
    return { falla: true };
  }

  override componentDidCatch(falla: unknown) {
    anotarError("pantalla", codigoDeFalla(falla));
    this.setState({ falla: true });
  }

  override render() {
    if (!this.state.falla) return this.props.children;
    return (
      <div class="tarjeta">
        <Aviso
          titulo={this.props.titulo}
          texto={this.props.texto}
          accion={
            <Boton tipo="primario" icono="arrow-repeat" onClick={() => this.setState({ falla: false })}>
              {this.props.textoBoton}
            </Boton>
          }
        />
      </div>
    );
  }
}
