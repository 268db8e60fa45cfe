# Sourced by the scripts that drive the real program: starts WebKitWebDriver on a free
# loopback port and waits until it answers. Sets `puerto` and `driver` (its process);
# its log goes to the file named by the one argument.
#   arrancar_driver LOG
arrancar_driver() {
  local registro="$1"
  puerto="$(node -e 'const s = require("net").createServer().listen(0, "127.0.0.1", () => { console.log(s.address().port); s.close(); });')"
  WebKitWebDriver --port="$puerto" >"$registro" 2>&1 &
  driver=$!
  for _ in $(seq 200); do
    curl -sf "http://127.0.0.1:$puerto/status" >/dev/null 2>&1 && return 0
    kill -0 "$driver" 2>/dev/null || { cat "$registro" >&2; return 1; }
    sleep 0.05
  done
}
