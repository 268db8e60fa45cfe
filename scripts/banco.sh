# Shared by the benchmarks that drive the real program (sourced, after `set -euo
# pipefail` and with `raiz` set): runs the caller again inside one private desktop,
# checks the program is built, gives it a throwaway data folder and starts
# WebKitWebDriver. Leaves `build`, `programa`, `temporal`, `driver` and `puerto` set.
# shellcheck source=scripts/nodo.sh
. "$raiz/scripts/nodo.sh"
if [ "${ZELTO_BANCO_DENTRO:-}" != "si" ]; then
  exec env ZELTO_BANCO_DENTRO=si bash "$raiz/scripts/escritorio.sh" bash "$0" "$@"
fi

build="$(realpath "${1:-$raiz/build}")"
programa="$build/velmar-zelto"
if [ ! -x "$programa" ]; then
  echo "No está el programa $programa: construilo primero (make build)." >&2
  exit 1
fi

temporal="$(mktemp -d "${TMPDIR:-/tmp}/zelto-banco.XXXXXX")"
driver=""
terminar() {
  if [ -n "$driver" ]; then kill "$driver" 2>/dev/null || true; wait "$driver" 2>/dev/null || true; fi
  rm -rf "$temporal" 2>/dev/null || true
}
trap terminar EXIT
# With ZELTO_CARPETA_ESCRITORIO the books stay in that home, beside the keyring that
# holds their key, so a later run can start on them again.
if [ -z "${ZELTO_CARPETA_ESCRITORIO:-}" ]; then
  export XDG_DATA_HOME="$temporal/datos"
fi
mkdir -p "$XDG_DATA_HOME"

# shellcheck source=e2e/driver.sh
. "$raiz/e2e/driver.sh"
arrancar_driver "$temporal/driver.log" || exit 1
