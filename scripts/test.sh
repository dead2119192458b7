#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test; then the core, the program and
# their tests again under AddressSanitizer and UndefinedBehaviorSanitizer, every test once more,
# each stopping at the first report.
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

# The plain tests run while the sanitizer build compiles and its tests run: the longest tests of
# each leave most cores idle towards their end.
log=build/ci/ctest.log
ctest --test-dir build/ci --output-on-failure -j"$jobs" >"$log" 2>&1 &
plain=$!
finish_plain() {
  local rc=0
  wait "$plain" || rc=$?
  cat "$log"
  return "$rc"
}
cmake --preset asan >/dev/null
if ! cmake --build --preset asan -j"$jobs"; then
  finish_plain || true
  exit 1
fi
# The sanitizer settings of every test are in the tests' own environment (tests/CMakeLists.txt).
sanitized=0
ctest --test-dir build/asan --output-on-failure -j"$jobs" || sanitized=$?
finish_plain
echo "Contact sheet of the drawn windows: build/ci/renders/contact_sheet.png"
exit "$sanitized"
