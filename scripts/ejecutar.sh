#!/usr/bin/env bash
# Starts the program. Without a display it runs in a private desktop (its own X server,
# session bus and keyring), saves a screenshot of its window into the build folder and
# says where.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:-build}" && pwd)"
programa="$build/velmar-zelto"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$programa"
fi

captura="$build/captura.png"
# Books and their key stay together in the build folder from one run to the next: a
# keyring of a throwaway session would be gone, and books without their key cannot open.
escritorio="$build/sin-pantalla"
mkdir -p "$escritorio"
ZELTO_CARPETA_ESCRITORIO="$escritorio" scripts/escritorio.sh bash -c '
  "$1" & pid=$!
  sleep "${ZELTO_ESPERA_CAPTURA:-6}"
  # The program'"'"'s own window, not the whole virtual screen around it; the screen only
  # when no window of the program is on it (a start that failed shows what is there).
  ventana="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true)"
  import -window "${ventana:-root}" "$2"
  kill "$pid"; wait "$pid" 2>/dev/null || true
' _ "$programa" "$captura"
echo "No hay pantalla: Velmar Zelto corrió en un escritorio propio con Xvfb."
echo "Captura de su ventana: $captura"
echo "Sus libros y su llavero de esta modalidad quedan en: $escritorio"
