// The data folder: where the settings file, the activity file and the INI file
// live. Chosen once at start, before any other thread exists.
#pragma once

#include <QString>

namespace tagvale {

inline constexpr char kSettingsFileName[] = "DI3DedUrizezi.xml";
inline constexpr char kActivityFileName[] = "Tagvale.dat";
// What the last run knew of the files it left right.
inline constexpr char kRunStateFileName[] = "Tagvale.run.state";

class DataFolder {
 public:
  // The folder to use: `requested` (the --data-dir argument) when not empty;
  // else `programFolder` when it already holds the settings file (a portable
  // copy); else `configFolder`.
  static QString Choose(const QString& requested, const QString& programFolder,
                        const QString& configFolder);

  // Chooses with the program folder and the user's configuration folder,
  // creates the chosen folder when missing and makes it the data folder.
  // Returns false when the folder cannot be created.
  static bool Select(const QString& requested);

  // Makes `folder` the data folder (absolute, ending with "/").
  static void Set(const QString& folder);

  // The data folder, ending with "/"; the program folder until one is set.
  static QString Path();

  static QString SettingsPath() { return Path() + kSettingsFileName; }
  static QString ActivityPath() { return Path() + kActivityFileName; }
  // "<executable base name>.INI".
  static QString IniPath();
};

}  // namespace tagvale
