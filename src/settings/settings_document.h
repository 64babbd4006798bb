// The settings document: the one in-memory copy of "DI3DedUrizezi.xml", its
// life cycle (closed, open but not yet on disk, open and on disk) and the lock
// that lets the dialogs and the run's worker thread use it at once.
#pragma once

#include <QDomDocument>
#include <QString>
#include <mutex>

#include "settings/settings_error.h"

namespace tagvale {

inline constexpr char kUnableToLoadMessage[] = "Unable to load DI3DedUrizezi.";
inline constexpr char kUnableToCreateMessage[] = "Unable to create DI3DedUrizezi";
inline constexpr char kNoActiveDocumentMessage[] = "No active document";

enum class DocumentState { Closed, OpenNotOnDisk, OpenOnDisk };

class SettingsDocument {
 public:
  explicit SettingsDocument(QString settingsPath);
  SettingsDocument(const SettingsDocument&) = delete;
  SettingsDocument& operator=(const SettingsDocument&) = delete;

  const QString& SettingsPath() const { return settingsPath_; }
  bool SettingsFileExists() const;

  // Loads the settings file, or creates the default document (the root
  // `ID3Updater` alone) in memory when there is none; nothing is written.
  // Returns true when the document is open. On false the document stays
  // closed, the file is left untouched, and OpenFailureMessage() tells why.
  bool OpenSettingsDocument();
  QString OpenFailureMessage() const;

  // Writes the whole document to the settings path in one step: a failed write
  // leaves the old file whole and the document unchanged in memory.
  // Throws SettingsError when the document is closed or the write fails.
  void SaveSettingsDocument();

  DocumentState State() const;

  // Runs `read(root)` under the lock. Throws SettingsError when closed.
  template <class Reader>
  auto Read(Reader&& read) const {
    const std::lock_guard lock(mutex_);
    RequireOpen();
    return read(document_.documentElement());
  }

  // Runs `change(document, root)` under the lock, then saves the document.
  // Throws SettingsError when closed or when the save fails. A change that
  // throws or whose save fails is taken back: the document stays as the file
  // has it, so trying again does not apply the change twice.
  template <class Changer>
  void Change(Changer&& change) {
    const std::lock_guard lock(mutex_);
    RequireOpen();
    const QDomDocument before = document_.cloneNode(true).toDocument();
    try {
      QDomElement root = document_.documentElement();
      change(document_, root);
      SaveLocked();
    } catch (...) {
      document_ = before;
      throw;
    }
  }

 private:
  void RequireOpen() const;
  void SaveLocked();

  const QString settingsPath_;
  mutable std::mutex mutex_;
  QDomDocument document_;
  DocumentState state_ = DocumentState::Closed;
  QString openFailureMessage_;
};

}  // namespace tagvale
