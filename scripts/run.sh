#!/usr/bin/env bash
# Builds DRIMO and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default -DDRIMO_BUILD_TESTS=OFF -DDRIMO_BUILD_BENCH=OFF >/dev/null
cmake --build --preset default --target drimo -j"$(nproc)"
exec ./build/default/src/gui/drimo "$@"
