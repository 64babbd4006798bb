#include "settings/settings_document.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <functional>

#include "settings_fixture.h"

namespace tagvale {
namespace {

using test::kDeclaration;
using test::PodcastXml;
using test::SettingsFixture;

TEST(SettingsDocumentTest, WithoutAFileTheDefaultDocumentStaysInMemoryUntilTheFirstSave) {
  SettingsFixture settings;
  ASSERT_TRUE(settings.document->OpenSettingsDocument());
  EXPECT_EQ(settings.document->State(), DocumentState::OpenNotOnDisk);
  EXPECT_TRUE(settings.document->OpenFailureMessage().isEmpty());
  EXPECT_FALSE(std::filesystem::exists(settings.FilePath()));

  EXPECT_TRUE(settings.store->GetPodcastList().isEmpty());
  EXPECT_EQ(settings.store->GetScheduledFrequency(), "");
  EXPECT_EQ(settings.store->GetFrequencyIndex(), ScheduleKind::None);
  EXPECT_FALSE(std::filesystem::exists(settings.FilePath()));

  settings.store->AddCollection("D:\\Music\\Jazz", "Jazz", "Artist", "Album", true, false, true,
                                false, true);
  EXPECT_EQ(settings.document->State(), DocumentState::OpenOnDisk);
  EXPECT_EQ(settings.ReadFile(),
            std::string(kDeclaration) +
                "<ID3Updater><Podcast><MP3Folder>D:\\Music\\Jazz</MP3Folder>"
                "<PodcastName>Jazz</PodcastName><MP3ArtistReplacement>Artist</MP3ArtistReplacement>"
                "<OverrideMP3Artist>True</OverrideMP3Artist>"
                "<MP3AlbumReplacement>Album</MP3AlbumReplacement>"
                "<OverrideMP3Title>False</OverrideMP3Title>"
                "<PrefixMP3TitleWithDate>True</PrefixMP3TitleWithDate>"
                "<ResortTrackNo>False</ResortTrackNo>"
                "<OverrideMP3Album>True</OverrideMP3Album></Podcast></ID3Updater>");
}

// Every operation, each run against a closed document.
const std::pair<const char*, std::function<void(CollectionStore&, SettingsDocument&)>>
    kOperations[] = {
        {"GetScheduledFrequency",
         [](CollectionStore& s, SettingsDocument&) { s.GetScheduledFrequency(); }},
        {"GetEvery", [](CollectionStore& s, SettingsDocument&) { s.GetEvery(); }},
        {"GetWeekday", [](CollectionStore& s, SettingsDocument&) { s.GetWeekday(); }},
        {"GetMonthName", [](CollectionStore& s, SettingsDocument&) { s.GetMonthName(); }},
        {"GetDay", [](CollectionStore& s, SettingsDocument&) { s.GetDay(); }},
        {"SaveSchedule",
         [](CollectionStore& s, SettingsDocument&) {
           s.SaveSchedule("Daily", QTime(9, 0), "", "", 1);
         }},
        {"AddCollection",
         [](CollectionStore& s, SettingsDocument&) {
           s.AddCollection("/m", "M", "", "", false, false, false, false, false);
         }},
        {"UpdatePodcast",
         [](CollectionStore& s, SettingsDocument&) {
           s.UpdatePodcast("/m", "M", "", "", false, false, false, false, false);
         }},
        {"GetPodcastList", [](CollectionStore& s, SettingsDocument&) { s.GetPodcastList(); }},
        {"Collections", [](CollectionStore& s, SettingsDocument&) { s.Collections(); }},
        {"FindPodcastSetting",
         [](CollectionStore& s, SettingsDocument&) {
           std::optional<QString> node;
           s.FindPodcastSetting("MP3Folder", "M", node);
         }},
        {"DeleteCollection",
         [](CollectionStore& s, SettingsDocument&) {
           s.DeleteCollection({1, "M", "/m"});
         }},
        {"SaveSettingsDocument",
         [](CollectionStore&, SettingsDocument& d) { d.SaveSettingsDocument(); }},
};

TEST(SettingsDocumentTest, AFileThatDoesNotLoadLeavesTheDocumentClosedAndTheFileAlone) {
  const std::string malformed[] = {
      "",
      std::string(kDeclaration),
      std::string(kDeclaration) + "<ID3Updater><Global>",
      std::string(kDeclaration) + "<ID3Updater><Podcast></Global></ID3Updater>",
      std::string(kDeclaration) + "<ID3Updater>" + PodcastXml("A & B", "/m") + "</ID3Updater>",
      std::string("\x00\x01\x02garbage\xff", 11) + kDeclaration,
      "<ID3Updater/><ID3Updater/>",
  };
  for (const std::string& content : malformed) {
    SCOPED_TRACE(content);
    SettingsFixture settings;
    settings.WriteFile(content);
    EXPECT_FALSE(settings.document->OpenSettingsDocument());
    EXPECT_EQ(settings.document->State(), DocumentState::Closed);
    EXPECT_EQ(settings.document->OpenFailureMessage(), "Unable to load DI3DedUrizezi.");
    EXPECT_EQ(settings.store->GetFrequencyIndex(), ScheduleKind::None);
    for (const auto& [name, operation] : kOperations) {
      try {
        operation(*settings.store, *settings.document);
        ADD_FAILURE() << name << " did not fail";
      } catch (const SettingsError& error) {
        EXPECT_STREQ(error.what(), "No active document") << name;
      }
    }
    EXPECT_EQ(settings.ReadFile(), content);
  }
}

TEST(SettingsDocumentTest, IndentedFileLoadsWithTheSamePositionsAsACompactOne) {
  SettingsFixture compact;
  compact.WriteFile(std::string(kDeclaration) +
                    "<ID3Updater><Global><ScheduledFrequency>Daily</ScheduledFrequency>"
                    "<Every>09:30:00 PM</Every></Global>" +
                    PodcastXml("Jazz", "/m/jazz", " ") + PodcastXml("Rock", "/m/rock") +
                    "</ID3Updater>");
  ASSERT_TRUE(compact.document->OpenSettingsDocument());

  SettingsFixture indented;
  indented.WriteFile(
      "<?xml version='1.0' encoding='UTF-8'?>\r\n"
      "<!-- written by hand -->\r\n"
      "<ID3Updater>\r\n"
      "  <Global>\r\n"
      "    <ScheduledFrequency>Daily</ScheduledFrequency>\r\n"
      "    <Every>09:30:00 PM</Every>\r\n"
      "  </Global>\r\n"
      "  <!-- collections -->\r\n"
      "  <Podcast>\r\n"
      "    <MP3Folder>/m/jazz</MP3Folder>\n"
      "    <PodcastName>Jazz</PodcastName>\n"
      "\t\t<MP3ArtistReplacement> </MP3ArtistReplacement>\n"
      "    <OverrideMP3Artist>False</OverrideMP3Artist>\n"
      "    <MP3AlbumReplacement>Album</MP3AlbumReplacement>\n"
      "    <OverrideMP3Title>False</OverrideMP3Title>\n"
      "    <PrefixMP3TitleWithDate>False</PrefixMP3TitleWithDate>\n"
      "    <ResortTrackNo>False</ResortTrackNo>\n"
      "    <OverrideMP3Album>False</OverrideMP3Album>\n"
      "  </Podcast>\n  " +
      PodcastXml("Rock", "/m/rock") + "\n</ID3Updater>\n");
  ASSERT_TRUE(indented.document->OpenSettingsDocument());

  EXPECT_EQ(indented.store->GetPodcastList(), QStringList({"Jazz;/m/jazz;1", "Rock;/m/rock;2"}));
  EXPECT_EQ(indented.store->GetPodcastList(), compact.store->GetPodcastList());
  EXPECT_EQ(indented.store->Collections(), compact.store->Collections());
  // A text of blanks alone is content, not layout.
  EXPECT_EQ(indented.store->Collections().front().MP3ArtistReplacement, " ");
  EXPECT_EQ(indented.store->GetEvery(), Variant(QString("09:30:00 PM")));

  // Deleting by a position counted without layout removes the right one.
  indented.store->DeleteCollection({1, "Jazz", "/m/jazz"});
  EXPECT_EQ(indented.store->GetPodcastList(), QStringList({"Rock;/m/rock;1"}));
  EXPECT_EQ(indented.ReadFile(), std::string(kDeclaration) +
                                     "<ID3Updater><Global><ScheduledFrequency>Daily"
                                     "</ScheduledFrequency><Every>09:30:00 PM</Every></Global>" +
                                     PodcastXml("Rock", "/m/rock") + "</ID3Updater>");
}

TEST(SettingsDocumentTest, MarkupCharactersAndAnyStorableTextRoundTrip) {
  const QString texts[] = {
      "Tom & Jerry <\"Live\"> 'at' the ]]> end",
      " ",
      "  leading and trailing  ",
      "tab\tline\nreturn\r\nend",
      QString::fromUtf8("Caf\xc3\xa9 \xe2\x99\xab \xf0\x9f\x8e\xb5 \xe4\xb8\xad"),
      "a;b;c",
      "",
  };
  SettingsFixture settings;
  ASSERT_TRUE(settings.document->OpenSettingsDocument());
  for (const QString& text : texts) {
    settings.store->AddCollection(text, text, text, text, true, false, true, false, true);
  }
  const std::string file = settings.ReadFile();
  EXPECT_NE(file.find("Tom &amp; Jerry &lt;\"Live\"> 'at' the ]]&gt; end"), std::string::npos);

  ASSERT_TRUE(settings.Restart());
  const std::vector<CollectionRecord> records = settings.store->Collections();
  ASSERT_EQ(records.size(), std::size(texts));
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(texts[i].toStdString());
    EXPECT_EQ(records[i].PodcastName, texts[i]);
    EXPECT_EQ(records[i].MP3Folder, texts[i]);
    EXPECT_EQ(records[i].MP3ArtistReplacement, texts[i]);
    EXPECT_EQ(records[i].MP3AlbumReplacement, texts[i]);
    EXPECT_TRUE(records[i].OverrideMP3Artist);
    EXPECT_FALSE(records[i].OverrideMP3Title);
    EXPECT_TRUE(records[i].SettingError.isEmpty()) << records[i].SettingError.toStdString();
  }
}

TEST(SettingsDocumentTest, ATextTheFileCannotHoldIsRefusedBeforeAnythingChanges) {
  SettingsFixture settings;
  settings.WriteFile(std::string(kDeclaration) + "<ID3Updater>" + PodcastXml("Jazz", "/m") +
                     "</ID3Updater>");
  ASSERT_TRUE(settings.document->OpenSettingsDocument());
  const std::string before = settings.ReadFile();
  const QString unstorable[] = {QString("bell") + QChar(7), QString("nul") + QChar(0),
                                QString(QChar(0xD800)) + "lone", QString(QChar(0xFFFF))};
  for (const QString& text : unstorable) {
    EXPECT_THROW(
        settings.store->AddCollection("/m", text, "", "", false, false, false, false, false),
        SettingsError);
    EXPECT_THROW(
        settings.store->UpdatePodcast("/m", "Jazz", text, "", false, false, false, false, false),
        SettingsError);
    EXPECT_THROW(settings.store->SaveSchedule("Weekly", QTime(1, 0), text, "", 1), SettingsError);
  }
  EXPECT_EQ(settings.ReadFile(), before);
  EXPECT_EQ(settings.store->GetPodcastList(), QStringList({"Jazz;/m;0"}));
  ASSERT_TRUE(settings.Restart());
}

// Makes every write to a regular file fail while it lives, root included.
class FileSizeLimit {
 public:
  FileSizeLimit() {
    getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    limit.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

// Makes the settings folder read-only while it lives (no hindrance to root).
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
  }
  ~ReadOnlyFolder() {
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  std::filesystem::path folder_;
};

TEST(SettingsDocumentTest, AFailedSaveKeepsTheOldFileWholeAndTheChangeInMemory) {
  enum class Hindrance { FullDisk, ReadOnlyFolder };
  for (const Hindrance hindrance : {Hindrance::FullDisk, Hindrance::ReadOnlyFolder}) {
    if (hindrance == Hindrance::ReadOnlyFolder && geteuid() == 0) continue;
    SettingsFixture settings;
    settings.WriteFile(std::string(kDeclaration) + "<ID3Updater>" + PodcastXml("Jazz", "/m") +
                       "</ID3Updater>");
    ASSERT_TRUE(settings.document->OpenSettingsDocument());
    const std::string before = settings.ReadFile();
    {
      std::optional<FileSizeLimit> fullDisk;
      std::optional<ReadOnlyFolder> readOnly;
      if (hindrance == Hindrance::FullDisk) fullDisk.emplace();
      if (hindrance == Hindrance::ReadOnlyFolder) readOnly.emplace(settings.temp.path());
      EXPECT_THROW(
          settings.store->AddCollection("/r", "Rock", "", "", false, false, false, false, false),
          SettingsError);
    }
    EXPECT_EQ(settings.ReadFile(), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(settings.temp.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "a temporary file was left behind";
    EXPECT_EQ(settings.store->GetPodcastList(), QStringList({"Jazz;/m;0", "Rock;/r;1"}));

    // The next save that succeeds writes the change made before.
    settings.store->SaveSchedule("Hourly", QTime(), "", "", 0);
    ASSERT_TRUE(settings.Restart());
    EXPECT_EQ(settings.store->GetPodcastList(), QStringList({"Jazz;/m;1", "Rock;/r;2"}));
  }
}

TEST(SettingsDocumentTest, AnIndependentXmlParserReadsTheSameValues) {
  const QString python = QStandardPaths::findExecutable("python3");
  if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";

  SettingsFixture settings;
  ASSERT_TRUE(settings.document->OpenSettingsDocument());
  settings.store->SaveSchedule("Weekly", QTime(19, 5, 9), "Thursday", "March", 15);
  settings.store->AddCollection("/music/a & b", "Tom & Jerry <live>", " ", "\"Q\" 'A'", true, false,
                                true, false, true);
  settings.store->AddCollection(QString::fromUtf8("/m/caf\xc3\xa9;x"),
                                QString::fromUtf8("\xf0\x9f\x8e\xb5"), "", "]]>", false, true,
                                false, true, false);

  // Every element of the root's children as [tag, [[child, text], ...]].
  const char* script =
      "import json, sys, xml.etree.ElementTree as ET\n"
      "root = ET.parse(sys.argv[1]).getroot()\n"
      "print(json.dumps([root.tag, [[c.tag, [[g.tag, g.text or ''] for g in c]] for c in "
      "root]]))\n";
  QProcess process;
  process.start(python, {"-c", script, settings.Path()});
  ASSERT_TRUE(process.waitForFinished(30000));
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const QJsonArray parsed = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
  ASSERT_EQ(parsed.at(0).toString(), "ID3Updater");
  const QJsonArray children = parsed.at(1).toArray();
  ASSERT_EQ(children.size(), 3);

  const QJsonArray global = children.at(0).toArray();
  EXPECT_EQ(global.at(0).toString(), "Global");
  EXPECT_EQ(global.at(1).toArray(),
            QJsonArray({QJsonArray{"ScheduledFrequency", "Weekly"},
                        QJsonArray{"Weekday", "Thursday"}, QJsonArray{"Every", "07:05:09 PM"}}));

  const std::vector<CollectionRecord> records = settings.store->Collections();
  ASSERT_EQ(records.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const CollectionRecord& record = records[i];
    const QJsonArray podcast = children.at(i + 1).toArray();
    EXPECT_EQ(podcast.at(0).toString(), "Podcast");
    const auto b = [](bool flag) { return flag ? "True" : "False"; };
    EXPECT_EQ(podcast.at(1).toArray(),
              QJsonArray({
                  QJsonArray{"MP3Folder", record.MP3Folder},
                  QJsonArray{"PodcastName", record.PodcastName},
                  QJsonArray{"MP3ArtistReplacement", record.MP3ArtistReplacement},
                  QJsonArray{"OverrideMP3Artist", b(record.OverrideMP3Artist)},
                  QJsonArray{"MP3AlbumReplacement", record.MP3AlbumReplacement},
                  QJsonArray{"OverrideMP3Title", b(record.OverrideMP3Title)},
                  QJsonArray{"PrefixMP3TitleWithDate", b(record.PrefixMP3TitleWithDate)},
                  QJsonArray{"ResortTrackNo", b(record.ResortTrackNo)},
                  QJsonArray{"OverrideMP3Album", b(record.OverrideMP3Album)},
              }));
  }
  EXPECT_EQ(records[0].PodcastName, "Tom & Jerry <live>");
  EXPECT_EQ(records[0].MP3ArtistReplacement, " ");
  EXPECT_EQ(records[1].MP3Folder, QString::fromUtf8("/m/caf\xc3\xa9;x"));
}

}  // namespace
}  // namespace tagvale
