// The one function the tray program's module tagvale-tray.so offers to
// `tagvale`, which loads the module only to start the tray program: a plain C
// function, so that nothing but its name and signature ties the two together.
#pragma once

extern "C" {

// Runs the tray program until "Shut Down" and returns its exit code. `dataDir`
// is the --data-dir value in UTF-8, empty when none was given. `argc` and
// `argv` are main()'s: the application object keeps referring to them.
int tagvale_run_tray_program(int* argc, char** argv, const char* dataDir);
}

namespace tagvale {

using TrayProgramEntry = decltype(&tagvale_run_tray_program);
inline constexpr char kTrayProgramEntryName[] = "tagvale_run_tray_program";
inline constexpr char kTrayModuleFileName[] = "tagvale-tray.so";

}  // namespace tagvale
