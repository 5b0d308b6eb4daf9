#!/usr/bin/env bash
# Installs what is missing, builds the tests with ASan and UBSan and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh

build=build-test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTAVRIX_SANITIZE=ON -DTAVRIX_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Tests that open windows need a display; xvfb-run gives every run its own. -noreset: by default
# the server resets whenever its last client leaves, and a window test connecting during that
# reset is refused ("could not connect to display").
xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
