#!/usr/bin/env bash
# Builds the test programs whose code runs on more than one thread with
# ThreadSanitizer (in build-tsan/) and runs them: the run's worker and its
# lock, the settings lock, the tray program's run and timer, the dialogs
# that start a run, the welcome page's fetch, and the commands the tests
# start as processes. Any report fails the check.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/ensure_packages.sh g++ cmake make qt6-base-dev libgtest-dev libgmock-dev

programs=(test_run test_settings test_schedule test_cli test_tray)

export QT_QPA_PLATFORM=offscreen
# Reports go on past the first, so that one run shows them all; a report
# makes the program exit with 66. Processes the tests start inherit this.
export TSAN_OPTIONS="suppressions=$PWD/tools/tsan.supp second_deadlock_stack=1 history_size=4"

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DTAGVALE_TSAN=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-tsan --parallel "$(nproc)" --target "${programs[@]}"

# The welcome page's fetch runs on Qt's own network thread, and Qt and GLib
# are not built with ThreadSanitizer: it cannot see the atomics by which they
# hand buffers between that thread and the main thread and reports every
# hand-over, in Qt's code alone (the dialog's code runs on the main thread).
# Those reports name no frame a suppression could tell from the rest of Qt,
# so that one test is left out here; the suite runs it under ASan. The same
# holds for three more groups whose second thread is Qt's, never ours:
# - the desktop notifications' and the tray icon's tests talk D-Bus (a peer
#   connection, the session bus for a StatusNotifierItem host) that Qt
#   serves on its own D-Bus thread (QtDBus and libdbus hand messages and
#   posted events over with atomics and locks of their own);
# - the collections dialog's keyboard tests (accessibility on, synthetic
#   keys) make Qt start its own thread pool and free there what Qt Gui
#   allocated on the main thread: every frame of those reports is Qt's;
# - the folder picker's test opens a QFileDialog, which starts Qt's own
#   file-information thread and frees there what Qt allocated on the main
#   thread.
declare -A skipped=(
  [test_tray]=WelcomeDialogTest.FetchesAWebPageWithoutWaitingAndRefusesOneThatIsTooLarge:NotificationAlertTest.*:SystemTrayTest.*:CollectionsDialogKeyboardTest.*:ProgramWindowsTest.MessageBoxesAndTheFolderPickerCarryTheProgramsIcon
)

failed=()
for program in "${programs[@]}"; do
  echo "tsan_tests: $program"
  build-tsan/tests/"$program" --gtest_brief=1 --gtest_filter="-${skipped[$program]:-}" ||
    failed+=("$program")
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "tsan_tests: failed: ${failed[*]}" >&2
  exit 1
fi
echo "tsan_tests: no report"
