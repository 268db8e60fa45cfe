#!/usr/bin/env bash
# The sections' benchmark (e2e/secciones.mjs): the real program on the books of a busy
# decade, written through a first start (e2e/librosDeSecciones.ts, with the build's test
# host), then started again in one private desktop and driven through WebKitWebDriver.
# Not part of make test. Usage, after make build:
#   scripts/secciones.sh [BUILD FOLDER]        (default: build)
# FACTURAS=…, GASTOS=…, ASIENTOS=… for other books; VUELTAS=… for other rounds.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"

# shellcheck source=scripts/banco.sh
. "$raiz/scripts/banco.sh"

ZELTO_WEBDRIVER="http://127.0.0.1:$puerto" ZELTO_PROGRAMA="$(realpath "$programa")" \
  ZELTO_PASARELA="$build/zelto-pasarela" node "$raiz/e2e/secciones.mjs"
