#!/usr/bin/env bash
# Runs one command inside a private desktop: a virtual X display, a D-Bus session of
# its own and an unlocked gnome-keyring in a temporary home, all gone afterwards.
# With ZELTO_CARPETA_ESCRITORIO the home is that folder instead and stays, keyring and
# books included, for the next run.
# Usage: escritorio.sh COMMAND [ARGS...]
set -euo pipefail

if [ "${ZELTO_ESCRITORIO_PRIVADO:-}" != "si" ]; then
  temporal=$(mktemp -d "${TMPDIR:-/tmp}/zelto-escritorio.XXXXXX")
  limpiar() {
    if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
    # The web view's helper processes may still be leaving files for a moment.
    rm -rf "$temporal" 2>/dev/null || { sleep 0.5; rm -rf "$temporal" 2>/dev/null; } || true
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

  # A session bus that starts no services on demand: no password prompt waits for a
  # person who is not there, and the toolkit finds no desktop portal and no
  # accessibility bus, as on a bare machine.
  cat >"$temporal/bus.conf" <<FIN
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$temporal</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
FIN
  set +e
  DISPLAY=":$(head -n1 "$temporal/pantalla")" ZELTO_ESCRITORIO_PRIVADO=si \
    ZELTO_ESCRITORIO_TEMPORAL="$temporal" \
    dbus-run-session --config-file="$temporal/bus.conf" -- bash "$0" "$@"
  codigo=$?
  set -e
  exit "$codigo"
fi

# Inside the session bus: a home of our own, so the keyring and every cache stay here.
temporal="$ZELTO_ESCRITORIO_TEMPORAL"
export HOME="${ZELTO_CARPETA_ESCRITORIO:-$temporal/casa}"
export XDG_RUNTIME_DIR="$temporal/run"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
# Temporary files of the command go with the rest (the web view's helpers may still
# be writing in them when a test removes its own).
export TMPDIR="$temporal/tmp"
mkdir -p "$TMPDIR"
# --unlock with a password on stdin creates the login keyring, unlocked, as the
# default collection.
printf '%s' clave | gnome-keyring-daemon --unlock --components=secrets >/dev/null
# The daemon goes on setting up after it returns: wait until the default collection
# answers, unlocked.
for _ in $(seq 100); do
  if dbus-send --session --print-reply --dest=org.freedesktop.secrets \
       /org/freedesktop/secrets/aliases/default org.freedesktop.DBus.Properties.Get \
       string:org.freedesktop.Secret.Collection string:Locked 2>/dev/null | grep -q 'boolean false'; then
    break
  fi
  sleep 0.05
done
unset ZELTO_ESCRITORIO_PRIVADO ZELTO_ESCRITORIO_TEMPORAL
# No accessibility bus: nothing reads these screens, and it only slows each start.
export NO_AT_BRIDGE=1
# Settings the toolkit writes (the file chooser remembers its folder) stay in memory.
export GSETTINGS_BACKEND=memory
exec "$@"
