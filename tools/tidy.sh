#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over every source in src/ with
# the compile commands of a build; any finding fails the check.
#   tools/tidy.sh [BUILD_DIR]   a configured and built build folder (build-test);
#                               the build makes the generated headers the sources include
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}

tools/ensure_packages.sh clang-tidy-14 python3

# Every .cpp under src/ the build compiles (the generated ones live in the
# build folder and are left out); findings in the headers under src/ count too.
# .clang-tidy makes every finding an error, so any fails the run. The sources
# include the headers of a folder through its link in the build's
# include_roots/ (cmake/IncludeRoot.cmake): the header filter takes both paths.
if ! tools/tidy_units.py "$build" "$PWD/src/.*\\.cpp" "($PWD/src|/include_roots/[a-z0-9_]+)/" > "$build"/tidy.log 2>&1; then
  head -n 200 "$build"/tidy.log >&2
  echo "tidy: findings above (all of them in $build/tidy.log)" >&2
  exit 1
fi
echo "tidy: no finding in src/"
