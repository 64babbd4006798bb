// Opens a settings file made of arbitrary bytes, asks every read operation
// of the collection and schedule store, saves the document, opens the saved
// file again and asks the same: the same answers. Settings errors are
// expected answers to bad input. A finding is a crash, a sanitizer report,
// any other exception, a saved file that does not open, or answers that
// differ after the save.
#include <unistd.h>

#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "settings/collection_store.h"
#include "settings/settings_document.h"

namespace {

using namespace tagvale;

const std::string& SettingsFile() {
  static const std::string path = [] {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tagvale-fuzz-settings-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return (folder / "DI3DedUrizezi.xml").string();
  }();
  return path;
}

// Every answer of the store's read operations, as one list of texts.
QStringList Answers(CollectionStore& store) {
  QStringList answers;
  const StoredSchedule schedule = store.Schedule();
  answers << schedule.ScheduledFrequency << schedule.Every << schedule.Weekday << schedule.MonthName
          << schedule.Day << QString::number(static_cast<int>(store.FrequencyKind()));
  for (const CollectionRecord& record : store.Collections()) {
    answers << record.PodcastName << record.MP3Folder << record.MP3ArtistReplacement
            << record.MP3AlbumReplacement << record.SettingError << QString::number(record.Position)
            << QString("%1%2%3%4%5")
                   .arg(record.OverrideMP3Artist)
                   .arg(record.OverrideMP3Album)
                   .arg(record.OverrideMP3Title)
                   .arg(record.PrefixMP3TitleWithDate)
                   .arg(record.ResortTrackNo);
  }
  return answers;
}

// The answers for the settings file as it is; nullopt when it does not open.
std::optional<QStringList> OpenAndAsk(bool saveAfterwards) {
  SettingsDocument document(QString::fromStdString(SettingsFile()));
  if (!document.OpenSettingsDocument()) return std::nullopt;
  CollectionStore store(document);
  std::optional<QStringList> answers;
  try {
    answers = Answers(store);
  } catch (const SettingsError&) {
    answers = QStringList{"(settings error)"};
  }
  if (saveAfterwards) document.SaveSettingsDocument();
  return answers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(SettingsFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::optional<QStringList> before;
  try {
    before = OpenAndAsk(true);
  } catch (const SettingsError&) {
    return 0;  // the save failed: nothing to compare
  }
  if (!before) return 0;
  // A document the program saved opens again and answers the same.
  const std::optional<QStringList> after = OpenAndAsk(false);
  if (!after || *after != *before) std::abort();
  return 0;
}
