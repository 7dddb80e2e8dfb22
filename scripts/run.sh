#!/usr/bin/env bash
# Sets up, builds and runs Orvane's main job on the default configuration.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-$( [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && echo xcb || echo offscreen )}"
exec "$root/build/out/bin/orvane/orvane" -utest all "$@"
