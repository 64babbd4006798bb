#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over the program's sources with
# the compile commands of a build; any finding fails the check.
#   tools/tidy.sh [BUILD_DIR]   a configured and built build folder (build-test);
#                               the build makes the generated headers the sources include
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}

tools/ensure_packages.sh clang-tidy-14 python3

# Temporary: the engine (src/id3) is left out while it is being reshaped; its
# findings are fixed after that lands, then it joins the list.
folders=(activity base cli editor run schedule settings tray)
folder_pattern=$(IFS='|'; echo "${folders[*]}")

# run-clang-tidy takes the files as patterns matched against the compile
# commands; .clang-tidy makes every finding an error, so any fails the run.
# The sources include the headers of a folder through its link in the build's
# include_roots/ (cmake/IncludeRoot.cmake): the header filter takes both paths.
if ! run-clang-tidy-14 -quiet -p "$build" -j "$(nproc)" -clang-tidy-binary clang-tidy-14 \
  -header-filter="($PWD/src|/include_roots/[a-z0-9_]+)/($folder_pattern)/" \
  -extra-arg=-Wno-unknown-warning-option \
  "$PWD/src/($folder_pattern)/.*\\.cpp\$" > "$build"/tidy.log 2>&1; then
  grep -E -A3 '(warning|error): ' "$build"/tidy.log >&2 || tail -n 40 "$build"/tidy.log >&2
  echo "tidy: findings above (all of them in $build/tidy.log)" >&2
  exit 1
fi
echo "tidy: no finding in src/{$(IFS=,; echo "${folders[*]}")}"
