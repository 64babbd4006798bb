#!/usr/bin/env bash
# Draws the schedule and collections dialogs in their main states into docs/,
# for the README. The pictures are the real dialogs, rendered offscreen by the
# DialogScreenshots tests of test_tray, which run only when
# TAGVALE_SCREENSHOT_DIR names the folder to write to. Uses the test build.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/ensure_packages.sh g++ cmake make qt6-base-dev libgtest-dev libgmock-dev fonts-dejavu-core

export QT_QPA_PLATFORM=offscreen
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTAGVALE_SANITIZE=ON >/dev/null
cmake --build build-test --parallel "$(nproc)" --target test_tray
TAGVALE_SCREENSHOT_DIR="$PWD/docs" build-test/tests/test_tray --gtest_filter='DialogScreenshots.*' \
  --gtest_brief=1
ls docs/*_dialog_*.png
