// A settings document and its store over a file in a fresh temporary folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>
#include <string>

#include "settings/collection_store.h"
#include "settings/settings_document.h"
#include "test_files.h"

// Lets test failures show texts rather than bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace tagvale::test {

inline constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// One `Podcast` element as the program writes it; flags are "True"/"False".
inline std::string PodcastXml(const std::string& name, const std::string& folder,
                              const std::string& artist = "Artist",
                              const std::string& flags = "False") {
  return "<Podcast><MP3Folder>" + folder + "</MP3Folder><PodcastName>" + name +
         "</PodcastName><MP3ArtistReplacement>" + artist +
         "</MP3ArtistReplacement><OverrideMP3Artist>" + flags +
         "</OverrideMP3Artist><MP3AlbumReplacement>Album</MP3AlbumReplacement><OverrideMP3Title>" +
         flags + "</OverrideMP3Title><PrefixMP3TitleWithDate>" + flags +
         "</PrefixMP3TitleWithDate><ResortTrackNo>" + flags + "</ResortTrackNo><OverrideMP3Album>" +
         flags + "</OverrideMP3Album></Podcast>";
}

// The collections as "name;folder;position" entries, in document order.
inline QStringList CollectionList(CollectionStore& store) {
  QStringList entries;
  for (const CollectionRecord& record : store.Collections()) {
    entries.append(record.PodcastName + u';' + record.MP3Folder + u';' +
                   QString::number(record.Position));
  }
  return entries;
}

class SettingsFixture {
 public:
  SettingsFixture() { Reopen(); }

  std::filesystem::path FilePath() const { return temp / "DI3DedUrizezi.xml"; }
  QString Path() const { return QString::fromStdString(FilePath().string()); }

  void WriteFile(const std::string& content) { WriteFileBytes(FilePath(), ToBytes(content)); }
  std::string ReadFile() const {
    const Bytes bytes = ReadFileBytes(FilePath());
    return std::string(bytes.begin(), bytes.end());
  }
  // The file's <Global> element, the schedule as saved; empty when there is none.
  std::string GlobalXml() const {
    const std::string file = ReadFile();
    const auto start = file.find("<Global>");
    const auto end = file.find("</Global>");
    if (start == std::string::npos || end == std::string::npos) return {};
    return file.substr(start, end + 9 - start);
  }

  // A new document and store over the same file, not yet opened.
  void Reopen() {
    store.reset();
    document = std::make_unique<SettingsDocument>(Path());
    store = std::make_unique<CollectionStore>(*document);
  }
  // Reopens and opens: what a new start of the program sees.
  bool Restart() {
    Reopen();
    return document->OpenSettingsDocument();
  }

  TempDir temp;
  std::unique_ptr<SettingsDocument> document;
  std::unique_ptr<CollectionStore> store;
};

}  // namespace tagvale::test
