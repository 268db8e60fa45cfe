#!/usr/bin/env bash
# Runs every test: the C++ layout check, the native tests (CTest), the interface's layout
# and lint checks and its tests (Vitest), and the end-to-end journeys of the real
# program, each inside a private desktop session.
#   scripts/probar.sh BUILD [formato-cpp|nativo|web|e2e]
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:-build}" && pwd)"
que="${2:-todo}"
# shellcheck source=scripts/nodo.sh
. scripts/nodo.sh
export ZELTO_PASARELA="$build/zelto-pasarela"
export ZELTO_PROGRAMA="$build/velmar-zelto"

formato_cpp() {
  echo "== Formato de C++"
  bash scripts/formato.sh
}
nativo() {
  echo "== Pruebas nativas"
  # Tests that need a display or the keyring start their own private desktop.
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300
}
web() {
  echo "== Formato y reglas de la interfaz"
  # Prettier decides the layout, ESLint the faults it can see (the hooks rules among
  # them); `npm run formatear` in web/ fixes the layout.
  (cd web && npx --no-install prettier --check --log-level warn . && npx --no-install eslint --max-warnings 0 .)
  echo "== Pruebas de la interfaz"
  (cd web && npm test --silent)
}
e2e() {
  echo "== Pruebas de punta a punta"
  bash e2e/correr.sh "$build"
}

case "$que" in
  formato-cpp) formato_cpp ;;
  nativo) nativo ;;
  web) web ;;
  e2e) e2e ;;
  todo) formato_cpp; nativo; web; e2e ;;
  *) echo "uso: $0 BUILD [formato-cpp|nativo|web|e2e]" >&2; exit 2 ;;
esac
