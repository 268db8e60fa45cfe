#!/usr/bin/env bash
# Starts the program. Without a display it runs in a private X server, saves a
# screenshot of its window into the build folder and says where.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
programa="$build/velmar-zelto"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$programa"
fi

captura="$(cd "$build" && pwd)/captura.png"
# Books and their key stay together in the build folder from one run to the next:
# a keyring of this session would be gone, and books without their key cannot open.
escritorio="$(cd "$build" && pwd)/sin-pantalla"
mkdir -p "$escritorio"
ZELTO_CARPETA_ESCRITORIO="$escritorio" scripts/escritorio.sh bash -c '
    "$1" & pid=$!
    sleep "${ZELTO_ESPERA_CAPTURA:-6}"
    import -window root "$2"
    kill "$pid"; wait "$pid" 2>/dev/null || true
  ' _ "$programa" "$captura"
echo "No hay pantalla: Velmar Zelto corrió en un servidor X propio (Xvfb)."
echo "Captura de su ventana: $captura"
echo "Sus libros y su llavero de esta modalidad quedan en: $escritorio"
