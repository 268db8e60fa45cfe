#!/usr/bin/env bash
# Installs what building and testing need and is not there yet: the Debian packages
# of paquetes-debian.txt, Node.js with npm, and the npm packages of every lockfile.
# With --rendimiento, also the packages that only the benchmarks use
# (paquetes-rendimiento.txt: the benchmark library, hledger and ledger).
#   scripts/preparar.sh [--rendimiento]
set -euo pipefail
cd "$(dirname "$0")/.."

listas=(scripts/paquetes-debian.txt)
case "${1:-}" in
  '') ;;
  --rendimiento) listas+=(scripts/paquetes-rendimiento.txt) ;;
  *) echo "uso: $0 [--rendimiento]" >&2; exit 2 ;;
esac

sudo_si_hace_falta() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

faltan=()
while read -r paquete; do
  case "$paquete" in ''|'#'*) continue ;; esac
  if ! dpkg-query -W -f='${Status}' "$paquete" 2>/dev/null | grep -q 'install ok installed'; then
    faltan+=("$paquete")
  fi
done < <(cat "${listas[@]}")
# Node.js may come from another Debian source whose nodejs already carries npm and
# conflicts with Debian's npm package: take Debian's only when there is no npm at all.
if ! command -v npm >/dev/null 2>&1; then
  faltan+=(nodejs npm)
fi
if [ ${#faltan[@]} -gt 0 ]; then
  echo "Instalando paquetes de Debian: ${faltan[*]}"
  sudo_si_hace_falta apt-get update -qq
  sudo_si_hace_falta env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi

# npm ci only where the lockfile changed since the last install.
for carpeta in base/motor web; do
  marca="$carpeta/node_modules/.instalado"
  if [ ! -f "$marca" ] || [ "$carpeta/package-lock.json" -nt "$marca" ]; then
    echo "npm ci en $carpeta"
    (cd "$carpeta" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
    touch "$marca"
  fi
done
