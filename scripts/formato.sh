#!/usr/bin/env bash
# The C++ layout of .clang-format over every C and C++ file in the repository, and the
# one naming style of constants.
#   scripts/formato.sh           says which files differ and fails if any does
#   scripts/formato.sh aplicar   rewrites them in place
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t archivos < <(git ls-files --cached --others --exclude-standard -- \
  '*.c' '*.h' '*.cpp' | while read -r a; do [ -f "$a" ] && echo "$a"; done)

case "${1:-revisar}" in
  aplicar) clang-format -i "${archivos[@]}" ;;
  revisar)
    # One naming style for constants in every folder: kCamelCase for those at namespace
    # scope, class or function statics, and extern ones (Google's rule, as the layout).
    if mal="$(grep -nP '^(inline |static )*(constexpr|const) \S[^=;(]*?\s(?!k[A-Z0-9])[A-Za-z_]\w*(\[[^\]]*\])?\s*(=|\{)|^extern const [^;(]*\s(?!k[A-Z0-9])[A-Za-z_]\w*;|^\s+static constexpr [^=(]*\s(?!k[A-Z0-9])[A-Za-z_]\w*(\[[^\]]*\])?\s*=' "${archivos[@]}")"; then
      printf 'constantes que no se llaman kAsi:\n%s\n' "$mal" >&2
      exit 1
    fi
    # One run over every file: it reports each line that differs as "file:line:col: error".
    if ! salida="$(clang-format --dry-run --Werror "${archivos[@]}" 2>&1)"; then
      printf 'sin el formato de .clang-format (corregir: scripts/formato.sh aplicar):\n' >&2
      grep -oE '^[^: ]+:[0-9]+:[0-9]+: error' <<<"$salida" | cut -d: -f1 | sort -u | sed 's/^/  /' >&2
      exit 1
    fi
    ;;
  *) echo "uso: $0 [revisar|aplicar]" >&2; exit 2 ;;
esac
