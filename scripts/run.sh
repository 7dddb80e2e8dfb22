#!/usr/bin/env bash
# Sets up, builds and runs Orvane's main job: orvane as an I++ proxy on the default configuration,
# in front of the I++ server simulator. A short recorded I++ session then goes through the proxy
# (scripts/session.ipp, sent by scripts/ippclient.pl) with every response printed, and orvane
# keeps serving until Ctrl+C. Extra arguments go to orvane.
#
# ORVANE_PORT (default 1294) is the port I++ clients connect to, ORVANE_SIMULATOR_PORT (default
# 1295) the simulator's port on 127.0.0.1. orvane runs in a folder of its own, build/run/, whose
# configuration is the shipped default with these ports; the user's Orvane.cfg is not touched.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
client_port="${ORVANE_PORT:-1294}"
simulator_port="${ORVANE_SIMULATOR_PORT:-1295}"
for port in "$client_port" "$simulator_port"; do
    [[ "$port" =~ ^[0-9]+$ ]] && [ "$port" -ge 1 ] && [ "$port" -le 65535 ] ||
        { echo "A port must be a number from 1 to 65535, not \"$port\"." >&2; exit 2; }
done
[ "$client_port" != "$simulator_port" ] || { echo "The two ports must differ." >&2; exit 2; }

# Only what runs here: the program and the simulator (the default configuration loads no
# plug-in), not the test and benchmark programs.
bash "$root/scripts/build.sh" orvane ippsim
bin="$root/build/out/bin/orvane"
run="$root/build/run"
mkdir -p "$run"
ln -f "$bin/orvane" "$run/orvane" 2>/dev/null || cp -f "$bin/orvane" "$run/orvane"
sed -e "s/^PORTS=1294\$/PORTS=$client_port/" -e "s/^1294=IPLUSPLUS\$/$client_port=IPLUSPLUS/" \
    -e "s/^PORT=1295\$/PORT=$simulator_port/" "$bin/orvane.default.cfg" > "$run/Orvane.cfg"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-$( [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && echo xcb || echo offscreen )}"

simulator_pid=""
orvane_pid=""
cleanup() {
    [ -n "$orvane_pid" ] && kill -TERM "$orvane_pid" 2>/dev/null && wait "$orvane_pid" 2>/dev/null || true
    [ -n "$simulator_pid" ] && kill -TERM "$simulator_pid" 2>/dev/null && wait "$simulator_pid" 2>/dev/null || true
}
trap cleanup EXIT
trap 'echo; echo "Stopping."; exit 0' INT TERM HUP

# The downstream I++ server: the simulator on the port the configuration names.
simulator_log="$(mktemp)"
"$bin/ippsim" -port "$simulator_port" > "$simulator_log" 2>&1 &
simulator_pid=$!
for _ in $(seq 100); do grep -q listening "$simulator_log" && break; sleep 0.05; done
grep -q listening "$simulator_log" || { cat "$simulator_log"; echo "The I++ server simulator did not start on port $simulator_port." >&2; exit 1; }
rm -f "$simulator_log"
echo "I++ server simulator listening on 127.0.0.1:$simulator_port"

# A session of its own: Ctrl+C and the terminal's end reach orvane only through the one SIGTERM
# of cleanup, so it always shuts down cleanly (a second signal would end it at once).
setsid "$run/orvane" "$@" &
orvane_pid=$!

# Offscreen orvane prints every command and response of its log on this terminal; the client
# then stays quiet, so each exchange is printed once and in order.
client_options=()
[ "$QT_QPA_PLATFORM" = offscreen ] && client_options=(-quiet)
echo "Sending a recorded session through the proxy on port $client_port:"
if ! perl "$root/scripts/ippclient.pl" -port "$client_port" "${client_options[@]}" "$root/scripts/session.ipp"; then
    echo "The session did not pass through the proxy; see orvane's messages above." >&2
fi
if kill -0 "$orvane_pid" 2>/dev/null; then
    echo
    echo "orvane keeps serving I++ clients on port $client_port; press Ctrl+C to stop."
    wait "$orvane_pid" || true
fi
