#!/usr/bin/env bash
# Runs the end-to-end journeys: the real program in a private desktop (virtual display,
# its own session bus, an unlocked keyring), driven by WebKitWebDriver.
# Usage: e2e/correr.sh [BUILD FOLDER] [TEST FILES...]   (default: build, every e2e/*.test.mjs)
# ZELTO_PROGRAMA names the program (default: velmar-zelto in the build folder).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=scripts/nodo.sh
. "$raiz/scripts/nodo.sh"

if [ "${ZELTO_E2E_DENTRO:-}" != "si" ]; then
  exec env ZELTO_E2E_DENTRO=si bash "$raiz/scripts/escritorio.sh" bash "$0" "$@"
fi

build="$raiz/build"
if [ $# -gt 0 ] && [ -d "$1" ]; then build="$1"; shift; fi
programa="${ZELTO_PROGRAMA:-$build/velmar-zelto}"
if [ ! -x "$programa" ]; then
  echo "No está el programa $programa: construilo primero (make build)." >&2
  exit 1
fi
programa="$(realpath "$programa")"

temporal="$(mktemp -d "${TMPDIR:-/tmp}/zelto-e2e.XXXXXX")"
driver=""
terminar() {
  if [ -n "$driver" ]; then kill "$driver" 2>/dev/null || true; wait "$driver" 2>/dev/null || true; fi
  rm -rf "$temporal" 2>/dev/null || true
}
trap terminar EXIT

# The program's data folder and its web storage go here, never into the real home.
export XDG_DATA_HOME="$temporal/datos"
mkdir -p "$XDG_DATA_HOME"

# shellcheck source=e2e/driver.sh
. "$raiz/e2e/driver.sh"
arrancar_driver "$temporal/driver.log" || exit 1

if [ $# -eq 0 ]; then set -- "$raiz"/e2e/*.test.mjs; fi
set +e
# One journey at a time: they share the driver and the program's data folder.
ZELTO_WEBDRIVER="http://127.0.0.1:$puerto" ZELTO_PROGRAMA="$programa" \
  node --test --test-concurrency=1 "$@"
codigo=$?
set -e
if [ "$codigo" -ne 0 ]; then
  echo "--- WebKitWebDriver ---" >&2
  tail -n 50 "$temporal/driver.log" >&2
fi
exit "$codigo"
