// Loads a "Tagvale.dat" made of arbitrary bytes into the activity store, and
// loads it again. A file that cannot be read leaves the store empty; a
// finding is a crash, a sanitizer report, an exception that escapes the
// loader, a store that is not empty after a failed load, or two loads of the
// same file that differ.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QStringList>

#include "activity/activity_log.h"

namespace {

const QString& ActivityFile() {
  static const QString path =
      QString::fromStdString((std::filesystem::temp_directory_path() /
                              ("tagvale-fuzz-" + std::to_string(getpid()) + "-Tagvale.dat"))
                                 .string());
  return path;
}

// The records as text: a value's type and text, so that a NaN read twice
// (a double of the stream) compares equal to itself.
QStringList Described(const std::vector<tagvale::ActivityLogItem>& items) {
  QStringList lines;
  const auto value = [](const tagvale::Variant& variant) {
    return QString::number(variant.index()) + ":" + tagvale::VariantToText(variant);
  };
  for (const tagvale::ActivityLogItem& item : items) {
    lines << QStringList{item.MP3Collection,
                         item.Folder,
                         value(item.OverrideID3TagArtist),
                         item.ReplaceID3TagArtist,
                         value(item.OverrideID3TagAlbum),
                         item.ReplaceID3TagAlbum,
                         value(item.OverrideID3TagTitle),
                         value(item.OverrideID3TagTitlePrefix),
                         item.MP3FileName}
                 .join('|');
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(ActivityFile().toStdString(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  tagvale::ActivityLog first;
  const bool loaded = first.Load(ActivityFile());
  if (!loaded && !first.Items().empty()) std::abort();
  tagvale::ActivityLog second;
  if (second.Load(ActivityFile()) != loaded ||
      Described(second.Items()) != Described(first.Items())) {
    std::abort();
  }
  return 0;
}
