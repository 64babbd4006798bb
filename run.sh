#!/usr/bin/env bash
# Builds Tagvale (Release, in build/) and runs it with the given arguments.
#   ./run.sh            the tray program
#   ./run.sh --demo     a demo collection of generated files, one run, tags before and after
#   ./run.sh --package  the Debian package, made by CPack and checked
set -euo pipefail
cd "$(dirname "$0")"

packages=(g++ cmake make qt6-base-dev libgtest-dev libgmock-dev help2man)
# dpkg-shlibdeps computes the package's dependencies; CPack finds the programs
# for it with `file`.
[[ "${1:-}" == "--package" ]] && packages+=(dpkg-dev file)
tools/ensure_packages.sh "${packages[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAGVALE_TESTS=OFF >/dev/null
cmake --build build --parallel "$(nproc)" >/dev/null

if [[ "${1:-}" == "--demo" ]]; then
  exec tools/demo.sh build
fi
if [[ "${1:-}" == "--package" ]]; then
  exec tools/package.sh build
fi
exec build/tagvale "$@"
