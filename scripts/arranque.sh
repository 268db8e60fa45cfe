#!/usr/bin/env bash
# The start benchmark (e2e/arranque.mjs): the real program started five times in one
# private desktop, driven through WebKitWebDriver, with the display's frames grabbed by
# e2e/fotogramas.cpp (built here, against Xlib). Not part of make test. Usage, after
# make build:
#   scripts/arranque.sh [BUILD FOLDER]        (default: build; LINEAS=… for large books)
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"

if [ "${ZELTO_ARRANQUE_DENTRO:-}" != "si" ]; then
  exec env ZELTO_ARRANQUE_DENTRO=si bash "$raiz/scripts/escritorio.sh" bash "$0" "$@"
fi

build="$(realpath "${1:-$raiz/build}")"
programa="$build/velmar-zelto"
if [ ! -x "$programa" ]; then
  echo "No está el programa $programa: construilo primero (make build)." >&2
  exit 1
fi

temporal="$(mktemp -d "${TMPDIR:-/tmp}/zelto-arranque.XXXXXX")"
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

c++ -std=c++20 -O2 -o "$temporal/fotogramas" "$raiz/e2e/fotogramas.cpp" $(pkg-config --cflags --libs x11 xext)

ZELTO_WEBDRIVER="http://127.0.0.1:$puerto" ZELTO_PROGRAMA="$programa" ZELTO_FOTOGRAMAS="$temporal/fotogramas" \
  node "$raiz/e2e/arranque.mjs"
