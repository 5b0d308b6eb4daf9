#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts Tavrix.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh

build=build
# Named, not left to the cache: a build folder once set up with the sanitizers would keep them, and
# such a program spends a second or two in the leak check after its window has closed.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAVRIX_TESTS=OFF -DTAVRIX_SANITIZE=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

exec "$build/app/tavrix" "$@"
