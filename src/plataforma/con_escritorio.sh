#!/usr/bin/env bash
# Runs one command inside a private desktop: a virtual X display, a D-Bus session of
# its own and an unlocked gnome-keyring in a temporary home, all gone afterwards.
# Usage: con_escritorio.sh COMMAND [ARGS...]
set -euo pipefail

if [ "${ZELTO_ESCRITORIO_PRIVADO:-}" != "si" ]; then
  temporal=$(mktemp -d "${TMPDIR:-/tmp}/zelto-escritorio.XXXXXX")
  limpiar() {
    if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
    rm -rf "$temporal"
  }
  trap limpiar EXIT
  # -displayfd picks a free display itself, so parallel tests never race for one.
  Xvfb -displayfd 9 -screen 0 1600x1000x24 -nolisten tcp 9>"$temporal/pantalla" 2>"$temporal/xvfb.log" &
  xvfb=$!
  for _ in $(seq 200); do
    [ -s "$temporal/pantalla" ] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$temporal/xvfb.log" >&2; exit 1; }
    sleep 0.05
  done
  [ -s "$temporal/pantalla" ] || { echo "Xvfb no arrancó" >&2; exit 1; }
  set +e
  DISPLAY=":$(head -n1 "$temporal/pantalla")" ZELTO_ESCRITORIO_PRIVADO=si \
    ZELTO_ESCRITORIO_TEMPORAL="$temporal" dbus-run-session -- bash "$0" "$@"
  codigo=$?
  set -e
  exit "$codigo"
fi

# Inside the session bus: a home of our own, so the keyring and every cache stay here.
temporal="$ZELTO_ESCRITORIO_TEMPORAL"
export HOME="$temporal/casa"
export XDG_RUNTIME_DIR="$temporal/run"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
# --unlock with a password on stdin creates the login keyring, unlocked, as the
# default collection.
printf '%s' clave | gnome-keyring-daemon --unlock --components=secrets >/dev/null
unset ZELTO_ESCRITORIO_PRIVADO ZELTO_ESCRITORIO_TEMPORAL
exec "$@"
