// A fresh self-signed certificate for the loopback stand-ins of the outside services,
// made by the system's openssl when a test run starts and thrown away after it.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const esDireccion = (host) => /^[\d.]+$/.test(host) || host.includes(":");

export function hacerCertificado(hosts) {
  const carpeta = mkdtempSync(join(tmpdir(), "zelto-certificado-"));
  const certificado = join(carpeta, "certificado.pem");
  const llave = join(carpeta, "llave.pem");
  const nombres = hosts.map((h) => (esDireccion(h) ? `IP:${h}` : `DNS:${h}`)).join(",");
  try {
    execFileSync(
      "openssl",
      [
        "req",
        "-x509",
        "-newkey",
        "ec",
        "-pkeyopt",
        "ec_paramgen_curve:P-256",
        "-nodes",
        "-keyout",
        llave,
        "-out",
        certificado,
        "-days",
        "2",
        "-subj",
        "/CN=zelto-prueba",
        "-addext",
        `subjectAltName=${nombres}`,
        "-addext",
        "basicConstraints=critical,CA:FALSE",
        "-addext",
        "extendedKeyUsage=serverAuth",
      ],
      { stdio: ["ignore", "ignore", "pipe"] },
    );
  } catch (e) {
    rmSync(carpeta, { recursive: true, force: true });
    throw new Error(`no se pudo hacer el certificado de prueba con openssl: ${e.stderr?.toString() || e.message}`, {
      cause: e,
    });
  }
  return { certificado, llave, borrar: () => rmSync(carpeta, { recursive: true, force: true }) };
}
