# Puts the Node that scripts/preparar.sh pinned first on PATH when it pinned one (the
# system's was older than the build needs), so every npm step, test and benchmark runs
# on the same Node. Sourced by the scripts that run node or npm.
nodo_fijado="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/herramientas/nodo/bin"
if [ -x "$nodo_fijado/node" ]; then
  case ":$PATH:" in
    *":$nodo_fijado:"*) ;;
    *) export PATH="$nodo_fijado:$PATH" ;;
  esac
fi
unset nodo_fijado
