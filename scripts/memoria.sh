#!/usr/bin/env bash
# The page's memory benchmark (e2e/memoria.mjs): the real program and WebKit's
# MiniBrowser in one private desktop, driven through WebKitWebDriver. Not part of
# make test. Usage, after make build:
#   scripts/memoria.sh [BUILD FOLDER]        (default: build)
# LINEAS=… for other books than 20,000 journal lines; MEMORIA_DETALLE=1 and MEMORIA_GC=1
# (with JSC_useDollarVM=1) as the benchmark's head says; WEBKIT_… and JSC_… variables
# reach the program and the MiniBrowser alike.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"

if [ "${ZELTO_MEMORIA_DENTRO:-}" != "si" ]; then
  exec env ZELTO_MEMORIA_DENTRO=si bash "$raiz/scripts/escritorio.sh" bash "$0" "$@"
fi

build="$(realpath "${1:-$raiz/build}")"
programa="$build/velmar-zelto"
if [ ! -x "$programa" ]; then
  echo "No está el programa $programa: construilo primero (make build)." >&2
  exit 1
fi

temporal="$(mktemp -d "${TMPDIR:-/tmp}/zelto-memoria.XXXXXX")"
driver=""
terminar() {
  if [ -n "$driver" ]; then kill "$driver" 2>/dev/null || true; wait "$driver" 2>/dev/null || true; fi
  rm -rf "$temporal" 2>/dev/null || true
}
trap terminar EXIT
export XDG_DATA_HOME="$temporal/datos"
mkdir -p "$XDG_DATA_HOME"

# shellcheck source=e2e/driver.sh
. "$raiz/e2e/driver.sh"
arrancar_driver "$temporal/driver.log" || exit 1

ZELTO_WEBDRIVER="http://127.0.0.1:$puerto" ZELTO_DRIVER_PID="$driver" ZELTO_PROGRAMA="$(realpath "$programa")" \
  node "$raiz/e2e/memoria.mjs"
