/*
 * Keeps one QDomDocument behind a mutex and moves it between closed, open in memory and open on
 * disk. OpenSettingsDocument has to succeed first, since saving, reading and changing go through
 * RequireOpen, which throws while the state is Closed. RequireOpen and SaveLocked take no lock
 * themselves: their callers hold the mutex, which is not recursive.
 */
#include "settings/settings_document.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <exception>

#include "settings/settings_xml.h"

namespace tagvale {

SettingsDocument::SettingsDocument(QString settingsPath) : settingsPath_(std::move(settingsPath)) {}

// Takes no lock: the path is const, and OpenSettingsDocument calls this while it holds the mutex,
// so locking here would deadlock.
bool SettingsDocument::SettingsFileExists() const {
  return QFileInfo::exists(settingsPath_);
}

bool SettingsDocument::OpenSettingsDocument() {
  const std::lock_guard lock(mutex_);
  // Reset before anything can fail, so a failed reopening ends as Closed and not with the previous
  // document.
  document_ = QDomDocument();
  state_ = DocumentState::Closed;
  openFailureMessage_.clear();

  if (SettingsFileExists()) {
    try {
      QFile file(settingsPath_);
      if (!file.open(QIODevice::ReadOnly)) throw SettingsError(file.errorString());
      document_ = ReadSettingsXml(file.readAll());
      // readAll has no way to report a failed read, so a partial text that still parsed is caught
      // here, after document_ was set; the handler therefore clears it again.
      if (file.error() != QFileDevice::NoError) throw SettingsError(file.errorString());
    } catch (const std::exception&) {
      document_ = QDomDocument();
      openFailureMessage_ = kUnableToLoadMessage;
      return false;
    }
    state_ = DocumentState::OpenOnDisk;
    return true;
  }

  try {
    document_.appendChild(document_.createElement("ID3Updater"));
  } catch (const std::exception&) {
    document_ = QDomDocument();
    openFailureMessage_ = kUnableToCreateMessage;
    return false;
  }
  state_ = DocumentState::OpenNotOnDisk;
  return true;
}

QString SettingsDocument::OpenFailureMessage() const {
  const std::lock_guard lock(mutex_);
  return openFailureMessage_;
}

void SettingsDocument::SaveSettingsDocument() {
  const std::lock_guard lock(mutex_);
  RequireOpen();
  SaveLocked();
}

DocumentState SettingsDocument::State() const {
  const std::lock_guard lock(mutex_);
  return state_;
}

void SettingsDocument::RequireOpen() const {
  if (state_ == DocumentState::Closed) throw SettingsError(kNoActiveDocumentMessage);
}

void SettingsDocument::SaveLocked() {
  // QSaveFile writes beside the file and renames it over the old one, so a
  // crash leaves the old file whole. Its commit still renames after a short
  // write (a full disk), so every byte is checked as written before it.
  QSaveFile file(settingsPath_);
  const auto fail = [&](const QString& reason) {
    return SettingsError(
        QStringLiteral("Cannot write the settings file \"%1\": %2").arg(settingsPath_, reason));
  };
  const QByteArray bytes = WriteSettingsXml(document_);
  const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
                       file.flush() && file.error() == QFileDevice::NoError;
  if (!written) {
    const QString reason = file.errorString();
    file.cancelWriting();
    throw fail(reason);
  }
  if (!file.commit()) throw fail(file.errorString());
  // Reached after a successful commit alone; a failed first save leaves the state at
  // OpenNotOnDisk.
  state_ = DocumentState::OpenOnDisk;
}

}  // namespace tagvale
