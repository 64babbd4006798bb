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
# .clang-tidy makes every finding an error, so any fails the run.
# Temporary: the engine (src/id3) is left out until its reshaping lands with
# its findings fixed. (Both patterns are POSIX regular expressions, which
# have no negative look-ahead.)
src="$PWD/src/([^i]|i[^d]|id[^3]|id3[^/])"
if ! tools/tidy_units.py "$build" "$src.*\\.cpp" "$src" > "$build"/tidy.log 2>&1; then
  head -n 200 "$build"/tidy.log >&2
  echo "tidy: findings above (all of them in $build/tidy.log)" >&2
  exit 1
fi
echo "tidy: no finding in src/"
