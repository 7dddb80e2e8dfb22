#!/usr/bin/env bash
# Sets up, builds and runs Orvane's main job: orvane as an I++ proxy on port 1294 on the default
# configuration, in front of the I++ server simulator on 127.0.0.1:1295. A short recorded I++
# session then goes through the proxy (scripts/session.ipp, sent by scripts/ippclient.pl) with
# every response printed, and orvane keeps serving until Ctrl+C. Extra arguments go to orvane.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
bin="$root/build/out/bin/orvane"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-$( [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && echo xcb || echo offscreen )}"

simulator_pid=""
orvane_pid=""
cleanup() {
    [ -n "$orvane_pid" ] && kill -TERM "$orvane_pid" 2>/dev/null && wait "$orvane_pid" 2>/dev/null || true
    [ -n "$simulator_pid" ] && kill -TERM "$simulator_pid" 2>/dev/null && wait "$simulator_pid" 2>/dev/null || true
}
trap cleanup EXIT
trap 'echo; echo "Stopping."; exit 0' INT TERM

# The downstream I++ server: the simulator on the port the default configuration names.
simulator_log="$(mktemp)"
"$bin/ippsim" -port 1295 > "$simulator_log" 2>&1 &
simulator_pid=$!
for _ in $(seq 100); do grep -q listening "$simulator_log" && break; sleep 0.05; done
grep -q listening "$simulator_log" || { cat "$simulator_log"; echo "The I++ server simulator did not start on port 1295." >&2; exit 1; }
echo "I++ server simulator listening on 127.0.0.1:1295"

"$bin/orvane" "$@" &
orvane_pid=$!

echo "Sending a recorded session through the proxy on port 1294:"
if ! perl "$root/scripts/ippclient.pl" -port 1294 "$root/scripts/session.ipp"; then
    echo "The session did not pass through the proxy; see orvane's messages above." >&2
fi
if kill -0 "$orvane_pid" 2>/dev/null; then
    echo
    echo "orvane keeps serving I++ clients on port 1294; press Ctrl+C to stop."
    wait "$orvane_pid" || true
fi
