#!/usr/bin/env bash
# Starts the program with extra environment variables, so that a journey can start it
# in self-test mode although the driver gives every program the driver's own
# environment. The driver passes these two arguments through; the program never sees
# them:
#   --zelto-programa=PATH   the program to start
#   --zelto-entorno=FILE    one NAME=value per line
set -euo pipefail
programa=""
argumentos=()
for a in "$@"; do
  case "$a" in
    --zelto-programa=*) programa="${a#--zelto-programa=}" ;;
    --zelto-entorno=*)
      while IFS= read -r linea; do
        [ -n "$linea" ] && export "${linea?}"
      done < "${a#--zelto-entorno=}" ;;
    *) argumentos+=("$a") ;;
  esac
done
exec "$programa" "${argumentos[@]}"
