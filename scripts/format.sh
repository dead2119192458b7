#!/usr/bin/env bash
# Formats the C++ sources with the repository's .clang-format; --check only reports and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run --Werror "${files[@]}"
  echo "Formatting: ${#files[@]} files clean"
else
  clang-format -i "${files[@]}"
fi
