#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts Tavrix.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh

build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAVRIX_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

exec "$build/app/tavrix" "$@"
