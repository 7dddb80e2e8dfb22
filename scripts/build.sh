#!/usr/bin/env bash
# Installs what is missing, then configures and builds Orvane into build/: the targets named as
# arguments and what they need, or everything without arguments. ORVANE_BUILD_BENCH=OFF leaves
# the benchmarks out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
echo "Checking the packages the build needs..."
bash "$root/scripts/setup.sh"
echo "Configuring the build in $root/build..."
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_DEBUG_INFO=OFF \
  -DORVANE_BENCH="${ORVANE_BUILD_BENCH:-ON}" > /dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
echo "Building ${*:-everything} (a first build takes several minutes)..."
cmake --build "$root/build" "${targets[@]}" -- -j"$(nproc)"
