#!/usr/bin/env bash
# Builds Tagvale (Release, in build/) and runs it with the given arguments.
#   ./run.sh            the tray program
#   ./run.sh --demo     a demo collection of generated files, one run, tags before and after
set -euo pipefail
cd "$(dirname "$0")"

tools/ensure_packages.sh g++ cmake make qt6-base-dev libgtest-dev libgmock-dev

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAGVALE_TESTS=OFF >/dev/null
cmake --build build --parallel "$(nproc)" >/dev/null

if [[ "${1:-}" == "--demo" ]]; then
  exec tools/demo.sh build
fi
exec build/tagvale "$@"
