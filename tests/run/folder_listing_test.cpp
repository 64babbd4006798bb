/*
 * Fills temporary folders with real files, folders, links and a pipe, then checks which entries
 * the listing visits and which name, attribute word and time it gives them. ListMp3Entries
 * collects the visits of ForEachMp3Entry into sorted records, so the expectations do not hang on
 * the order in which the file system returns names. AttributesOf then picks one record by its
 * shown name. The attribute filter is tested apart, on plain numbers, and a last test ties the
 * times listed to those LastWriteMsecs reads by path.
 */
#include "run/folder_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <filesystem>

#include "test_files.h"

namespace tagvale {
namespace {

namespace fs = std::filesystem;

QString Q(const fs::path& path) {
  return QString::fromStdString(path.string());
}

// An entry as visited, kept.
struct Listed {
  QString name;
  QByteArray nativeName;
  quint32 attributes;
  QDateTime lastWriteTime;
};

// The visited entries, sorted by the name as shown, then by its bytes.
std::vector<Listed> ListMp3Entries(const QString& folder) {
  std::vector<Listed> entries;
  ForEachMp3Entry(folder, [&](const FolderEntry& entry) {
    // The name's bytes are copied with their explicit length, so the record owns them and stays
    // valid after the visit.
    entries.push_back(
        {entry.Name(),
         QByteArray(entry.nativeName.data(), static_cast<qsizetype>(entry.nativeName.size())),
         entry.attributes, entry.LastWriteTime()});
  });
  // Names compare by character code, so capitals come before small letters: ".hidden.mp3",
  // "B.MP3", "a.mp3". The bytes break ties between names that are shown alike.
  std::sort(entries.begin(), entries.end(), [](const Listed& a, const Listed& b) {
    return a.name != b.name ? a.name < b.name : a.nativeName < b.nativeName;
  });
  return entries;
}

// A name not listed gives 0xFFFFFFFF, a word no test here expects, so a missing entry fails the
// comparison instead of passing as one without attributes.
quint32 AttributesOf(const std::vector<Listed>& entries, const QString& name) {
  for (const Listed& entry : entries) {
    if (entry.name == name) return entry.attributes;
  }
  return 0xFFFFFFFF;
}

TEST(FolderListingTest, ListsMp3EntriesInAnyLetterCaseWithTheirAttributeWord) {
  test::TempDir dir;
  test::WriteFileBytes(dir / "a.mp3", test::ToBytes("x"));
  test::WriteFileBytes(dir / "B.MP3", test::ToBytes("x"));
  test::WriteFileBytes(dir / ".hidden.mp3", test::ToBytes("x"));
  test::WriteFileBytes(dir / "locked.Mp3", test::ToBytes("x"));
  // The write bits go only after the content is written; the read bits stay as they were.
  fs::permissions(dir / "locked.Mp3",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  test::WriteFileBytes(dir / "notes.txt", test::ToBytes("x"));
  test::WriteFileBytes(dir / "a.mp3.bak", test::ToBytes("x"));
  fs::create_directory(dir / "folder.mp3");
  // Links count as what they point to: link.mp3 is expected with a file's word and dirlink.mp3
  // with a folder's. The dangling link has no target and the pipe is neither file nor folder, so
  // both are absent from the expected names despite their extension.
  fs::create_symlink(dir / "a.mp3", dir / "link.mp3");
  fs::create_symlink(dir / "folder.mp3", dir / "dirlink.mp3");
  fs::create_symlink(dir / "missing", dir / "dangling.mp3");
  ASSERT_EQ(mkfifo((dir / "pipe.mp3").c_str(), 0600), 0);

  const std::vector<Listed> entries = ListMp3Entries(Q(dir.path()));
  QStringList names;
  for (const Listed& entry : entries) names << entry.name;
  EXPECT_EQ(names, QStringList({".hidden.mp3", "B.MP3", "a.mp3", "dirlink.mp3", "folder.mp3",
                                "link.mp3", "locked.Mp3"}));

  const bool root = geteuid() == 0;  // root may write to any file
  EXPECT_EQ(AttributesOf(entries, "a.mp3"), faArchive);
  EXPECT_EQ(AttributesOf(entries, "B.MP3"), faArchive);
  // A hidden file is listed with its bit set, though PassesAttributeFilter would turn this word
  // down. Listing and filtering are separate steps, and a caller that wants the filter must apply
  // it.
  EXPECT_EQ(AttributesOf(entries, ".hidden.mp3"), faArchive | faHidden);
  EXPECT_EQ(AttributesOf(entries, "locked.Mp3"), root ? faArchive : faArchive | faReadOnly);
  EXPECT_EQ(AttributesOf(entries, "folder.mp3"), faDirectory);
  EXPECT_EQ(AttributesOf(entries, "link.mp3"), faArchive);
  EXPECT_EQ(AttributesOf(entries, "dirlink.mp3"), faDirectory);
}

// The owner's bits decide for the owner, as the system decides: a file only
// its group may write is read-only to its owner.
TEST(FolderListingTest, ReadOnlyFollowsTheBitsThatApplyToTheUser) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write to any file";
  test::TempDir dir;
  struct Case {
    const char* name;
    fs::perms perms;
    quint32 attributes;
  };
  const Case cases[] = {
      {"group-writes.mp3", fs::perms::owner_read | fs::perms::group_write, faArchive | faReadOnly},
      {"owner-writes.mp3", fs::perms::owner_read | fs::perms::owner_write, faArchive},
  };
  for (const Case& c : cases) {
    test::WriteFileBytes(dir / c.name, test::ToBytes("x"));
    // Replaces the whole mode, so the umask plays no part. It must follow the write, since an
    // owner without the write bit could not open the file for writing.
    fs::permissions(dir / c.name, c.perms);
  }
  const std::vector<Listed> entries = ListMp3Entries(Q(dir.path()));
  for (const Case& c : cases) EXPECT_EQ(AttributesOf(entries, c.name), c.attributes) << c.name;
}

// None of the three may throw, since an exception would fail the test: a folder that is not there
// is treated like one with no entries.
TEST(FolderListingTest, MissingOrEmptyFolderGivesNothing) {
  test::TempDir dir;
  EXPECT_TRUE(ListMp3Entries(Q(dir / "missing")).empty());
  EXPECT_TRUE(ListMp3Entries(Q(dir.path())).empty());
  EXPECT_TRUE(ListMp3Entries("").empty());
}

TEST(FolderListingTest, CarriesTheLastWriteTime) {
  test::TempDir dir;
  test::WriteFileBytes(dir / "a.mp3", test::ToBytes("x"));
  // A time in whole seconds survives file systems that store no fractions, so it can be compared
  // for equality.
  const QDateTime when(QDate(2008, 2, 12), QTime(13, 14, 15));
  QFile file(Q(dir / "a.mp3"));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
  file.close();
  const std::vector<Listed> entries = ListMp3Entries(Q(dir.path()));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].lastWriteTime, when);
}

TEST(FolderListingTest, AttributeFilterPassesOnlyTheScannedBits) {
  struct Case {
    quint32 attributes;
    bool passes;
  };
  // One bit outside the scanned set is enough to fail: the archive bit passes alone, yet archive
  // with hidden does not. A test for any wanted bit being present would wrongly let that pair
  // through.
  const Case cases[] = {
      {faArchive, true},
      {faArchive | faReadOnly, true},
      {faDirectory, true},
      {0x04 | 0x08 | 0x40, true},  // system, volume label, device
      {faArchive | faHidden, false},
      {0x80, false},    // normal
      {0x800, false},   // compressed
      {0x2000, false},  // not content-indexed
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PassesAttributeFilter(c.attributes), c.passes) << std::hex << c.attributes;
  }
}

// A name need not be valid UTF-8: it is listed with its bytes, and shown
// with what cannot be shown replaced. Two names that show alike are two
// entries.
TEST(FolderListingTest, ListsNamesThatAreNotValidTextByTheirBytes) {
  test::TempDir dir;
  // 0xE9 and 0xE8 followed by a dot are not valid UTF-8, so each turns into the replacement
  // character U+FFFD (EF BF BD) when shown.
  for (const char* name : {"caf\xE9.mp3", "caf\xE8.mp3", "plain.mp3"}) {
    test::WriteFileBytes(dir.path() / name, test::ToBytes("x"));
  }
  const std::vector<Listed> entries = ListMp3Entries(Q(dir.path()));
  ASSERT_EQ(entries.size(), 3u);
  // Both names show as the same text, so only the byte order puts E8 before E9.
  EXPECT_EQ(entries[0].nativeName, QByteArray("caf\xE8.mp3"));
  EXPECT_EQ(entries[1].nativeName, QByteArray("caf\xE9.mp3"));
  EXPECT_EQ(entries[0].name, QString::fromUtf8("caf\xEF\xBF\xBD.mp3"));
  EXPECT_EQ(entries[1].name, entries[0].name);
  EXPECT_EQ(entries[2].name, "plain.mp3");
  EXPECT_EQ(entries[2].nativeName, "plain.mp3");
  // The path is joined from native bytes. Built from the shown name, it would hold the replacement
  // character and lead to no file.
  const std::optional<qint64> time =
      LastWriteMsecs(QFile::encodeName(Q(dir.path())) + "/" + entries[1].nativeName);
  ASSERT_TRUE(time.has_value());
  EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(*time, Qt::UTC), entries[1].lastWriteTime);
  EXPECT_FALSE(LastWriteMsecs(QFile::encodeName(Q(dir / "missing.mp3"))).has_value());
}

}  // namespace
}  // namespace tagvale
