#!/usr/bin/env bash
# Builds DRIMO and starts it. With --free (first argument) it builds and starts the program
# outside lab mode, in its own build folder, with the File menu and the Editor/Assembler/Loader.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
preset_args=()
build=build/default
if [ "${1:-}" = "--free" ]; then
  shift
  build=build/free
  preset_args=(-B "$build" -DDRIMO_LAB_MODE=OFF)
fi
cmake --preset default "${preset_args[@]}" -DDRIMO_BUILD_TESTS=OFF -DDRIMO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target drimo -j"$(nproc)"
exec "./$build/src/gui/drimo" "$@"
