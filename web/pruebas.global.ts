// Runs once before the test workers start: a fresh certificate for the loopback
// stand-ins of the outside services, trusted by the workers' fetch (Node reads
// NODE_EXTRA_CA_CERTS only when a process starts, so it is set here).
import { hacerCertificado } from "./cuentaPlataforma/certificadoDePrueba.mjs";

export default function prepararCertificado(): void {
  try {
    const hecho = hacerCertificado(["127.0.0.1", "localhost"]);
    process.env.NODE_EXTRA_CA_CERTS = hecho.certificado;
    process.env.ZELTO_PRUEBA_CERTIFICADO = hecho.certificado;
    process.env.ZELTO_PRUEBA_LLAVE = hecho.llave;
    // Removed when this process ends, not at teardown: this process too may load the
    // file late, when it first makes a TLS connection.
    process.once("exit", hecho.borrar);
  } catch (e) {
    // Only the tests of the stand-ins need it; they report why they cannot run.
    process.env.ZELTO_PRUEBA_SIN_CERTIFICADO = e instanceof Error ? e.message : String(e);
  }
}
