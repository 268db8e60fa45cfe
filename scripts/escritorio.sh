#!/usr/bin/env bash
# Runs a command inside a private desktop session: an X server of its own (Xvfb)
# unless one is given, a private D-Bus session, and an unlocked gnome-keyring whose
# files live in a folder of the run's own. Nothing of the person's own session is touched.
#   scripts/escritorio.sh COMMAND [ARGS…]
set -euo pipefail

if [ -z "${ZELTO_DENTRO_DE_DBUS:-}" ]; then
  export ZELTO_DENTRO_DE_DBUS=1
  exec dbus-run-session -- "$0" "$@"
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/zelto-escritorio.XXXXXX")
xvfb_pid=""
limpiar() {
  [ -n "${GNOME_KEYRING_CONTROL:-}" ] && pkill -P $$ gnome-keyring-d 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap limpiar EXIT

if [ -z "${DISPLAY:-}" ] || [ -n "${ZELTO_XVFB_PROPIO:-}" ]; then
  # -displayfd lets Xvfb pick a free display and tell us which.
  exec 9> "$tmp/pantalla"
  Xvfb -displayfd 9 -screen 0 1400x960x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$tmp/pantalla" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -n1 "$tmp/pantalla")"
  exec 9>&-
fi

# The keyring keeps its files under XDG_DATA_HOME, and so does the program: a
# temporary one, or ZELTO_CARPETA_ESCRITORIO when books and key must outlive the run.
export XDG_DATA_HOME="${ZELTO_CARPETA_ESCRITORIO:-$tmp/datos}"
mkdir -p "$XDG_DATA_HOME"
eval "$(printf 'zelto-prueba' | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)"
eval "$(gnome-keyring-daemon --start --components=secrets 2>/dev/null)"
export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK 2>/dev/null || true
"$@"
