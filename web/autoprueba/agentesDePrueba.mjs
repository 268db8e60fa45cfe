// Fake assistant agents for the self-test's tests: POSIX shell scripts named "claude"
// and "codex" in a folder of their own, signed in or not, that answer any question
// with the word LISTO the way each real agent hands its answer back.
import { chmodSync, mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const GUIONES = {
  claude: {
    disponible: `case "$1" in
  auth) echo '{"loggedIn": true, "authMethod": "claude.ai"}' ;;
  --version) echo '2.1.0 (Claude Code)' ;;
  *) cat >/dev/null; echo LISTO ;;
esac`,
    sin_sesion: `case "$1" in
  auth) echo '{"loggedIn": false}'; exit 1 ;;
  --version) echo '2.1.0 (Claude Code)' ;;
  *) cat >/dev/null; echo 'Invalid API key · Please run /login' >&2; exit 1 ;;
esac`,
  },
  codex: {
    disponible: `case "$1" in
  login) echo 'Logged in using ChatGPT' ;;
  --version) echo 'codex-cli 0.50.0' ;;
  exec)
    cat >/dev/null
    while [ $# -gt 0 ]; do
      if [ "$1" = --output-last-message ]; then echo LISTO > "$2"; fi
      shift
    done ;;
esac`,
    sin_sesion: `case "$1" in
  login) echo 'Not logged in'; exit 1 ;;
  --version) echo 'codex-cli 0.50.0' ;;
  *) cat >/dev/null; echo 'Not logged in' >&2; exit 1 ;;
esac`,
  },
};

// Writes the fakes asked for into `carpeta` (an agent left out is absent); the folder.
// `agentes` maps "claude" and "codex" to "disponible" or "sin_sesion".
export function ponerAgentes(carpeta, agentes) {
  mkdirSync(carpeta, { recursive: true });
  for (const [programa, estado] of Object.entries(agentes)) {
    const ruta = join(carpeta, programa);
    writeFileSync(ruta, `#!/bin/sh\n${GUIONES[programa][estado]}\n`);
    chmodSync(ruta, 0o755);
  }
  return carpeta;
}
