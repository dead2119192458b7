#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test, then the core tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/drimo-ccache}"
# Paths relative to the clone, so a fresh clone in another folder hits the same cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
export QT_QPA_PLATFORM=offscreen

bash scripts/format.sh --check

cmake --preset ci >/dev/null
cmake --build --preset ci -j"$jobs"
ctest --test-dir build/ci --output-on-failure -j"$jobs"
echo "Contact sheet of the drawn windows: build/ci/renders/contact_sheet.png"

cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs" --target drimo_core_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan --output-on-failure -j"$jobs" -L core
