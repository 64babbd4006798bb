#!/usr/bin/env bash
# Builds the tests with coverage (in build-coverage/), runs them and prints
# the line and branch coverage of src/ per folder. A figure to see where
# tests are thin, not a gate: failing tests are reported, the figures still
# printed. Branches a throw makes and those the compiler cannot reach are
# not counted.
#   tools/coverage.sh [CTEST_ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."

tools/ensure_packages.sh g++ cmake make qt6-base-dev libgtest-dev libgmock-dev python3 python3-mutagen \
  binutils help2man desktop-file-utils appstream gcovr

export QT_QPA_PLATFORM=offscreen
cmake -S . -B build-coverage -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=--coverage \
  -DCMAKE_EXE_LINKER_FLAGS=--coverage -DCMAKE_SHARED_LINKER_FLAGS=--coverage \
  -DCMAKE_MODULE_LINKER_FLAGS=--coverage
cmake --build build-coverage --parallel "$(nproc)"
find build-coverage -name '*.gcda' -delete
(cd build-coverage && ctest --parallel "$(nproc)" --timeout 600 "$@") ||
  echo "coverage: some tests failed; the figures count what ran" >&2

gcovr --root . --filter 'src/' --exclude-throw-branches --exclude-unreachable-branches \
  -j "$(nproc)" --json-summary build-coverage/coverage.json build-coverage >/dev/null
python3 - build-coverage/coverage.json <<'PY'
import collections, json, sys

totals = collections.defaultdict(lambda: [0, 0, 0, 0])
for entry in json.load(open(sys.argv[1]))["files"]:
    parts = entry["filename"].split("/")
    # A header is named by the link its includes went through:
    # build-coverage/include_roots/<library>/<folder>/... is src/<folder>/...
    if "include_roots" in parts:
        parts = ["src"] + parts[parts.index("include_roots") + 2:]
    folder = "/".join(parts[:2]) if len(parts) > 2 else parts[0]
    for key, index in (("line_total", 0), ("line_covered", 1), ("branch_total", 2), ("branch_covered", 3)):
        totals[folder][index] += entry[key]
        totals["all of src"][index] += entry[key]

def percent(covered, total):
    return f"{100.0 * covered / total:5.1f}%" if total else "    -"

print(f"{'folder':<16} {'lines':>7} {'covered':>8} {'branches':>9} {'covered':>8}")
for folder in sorted(totals, key=lambda name: (name == "all of src", name)):
    lines, lines_hit, branches, branches_hit = totals[folder]
    print(f"{folder:<16} {lines:>7} {percent(lines_hit, lines):>8} {branches:>9} "
          f"{percent(branches_hit, branches):>8}")
PY
