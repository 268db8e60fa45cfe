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

# shellcheck source=scripts/banco.sh
. "$raiz/scripts/banco.sh"

ZELTO_WEBDRIVER="http://127.0.0.1:$puerto" ZELTO_DRIVER_PID="$driver" ZELTO_PROGRAMA="$(realpath "$programa")" \
  node "$raiz/e2e/memoria.mjs"
