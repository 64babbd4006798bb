#!/usr/bin/env bash
# Checks the formatting, builds the test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-test/, warnings as errors), runs
# clang-tidy over src/ and the suite with CTest; then runs the tests that use
# threads under ThreadSanitizer and each fuzz target for a minute. Exits
# non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

tools/ensure_packages.sh g++ cmake make qt6-base-dev libgtest-dev libgmock-dev python3 python3-mutagen binutils \
  help2man desktop-file-utils appstream dosfstools
tools/check_engine_layers.py

# Set before building: the build lists each test program's tests by running
# it, and the widget tests need a platform without a display for that too.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

tools/check_format.sh

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTAGVALE_SANITIZE=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-test --parallel "$(nproc)"
# Needs the build's compile commands and the headers the build generates.
tools/tidy.sh build-test

(cd build-test && ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@")

tools/desktop_check.sh build-test/tagvale
tools/tsan_tests.sh
tools/fuzz_smoke.sh
