#!/usr/bin/env bash
# Checks that the C++ sources follow .clang-format: lists every line
# clang-format would change and exits non-zero if there is one.
#   tools/check_format.sh          check
#   tools/check_format.sh --fix    reformat the files in place instead
set -euo pipefail
cd "$(dirname "$0")/.."

tools/ensure_packages.sh clang-format-14
# The version is pinned: another clang-format reads the same style file a
# little differently.
format=clang-format-14

mapfile -t checked < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

if [[ "${1:-}" == "--fix" ]]; then
  "$format" -i "${checked[@]}"
  exit 0
fi
if ! "$format" --dry-run --Werror "${checked[@]}"; then
  echo "check_format: the files above differ from .clang-format; tools/check_format.sh --fix formats them" >&2
  exit 1
fi
echo "check_format: ${#checked[@]} files follow .clang-format"
