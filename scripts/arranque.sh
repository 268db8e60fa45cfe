#!/usr/bin/env bash
# The start benchmark (e2e/arranque.mjs): the real program started five times in one
# private desktop, driven through WebKitWebDriver, with the display's frames grabbed by
# e2e/fotogramas.cpp (built here, against Xlib). Not part of make test. Usage, after
# make build:
#   scripts/arranque.sh [BUILD FOLDER]        (default: build; LINEAS=… for large books)
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"

# shellcheck source=scripts/banco.sh
. "$raiz/scripts/banco.sh"

c++ -std=c++20 -O2 -o "$temporal/fotogramas" "$raiz/e2e/fotogramas.cpp" $(pkg-config --cflags --libs x11 xext)

ZELTO_WEBDRIVER="http://127.0.0.1:$puerto" ZELTO_PROGRAMA="$programa" ZELTO_FOTOGRAMAS="$temporal/fotogramas" \
  node "$raiz/e2e/arranque.mjs"
