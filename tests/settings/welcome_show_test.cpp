// The welcome page's switch in the INI file: what each stored text reads as,
// and the exact text written.
#include "settings/welcome_show.h"

#include <gtest/gtest.h>

#include "settings/settings_error.h"
#include "settings/web_addresses.h"
#include "test_files.h"

namespace tagvale {
namespace {

namespace fs = std::filesystem;

class WelcomeShowTest : public testing::Test {
 protected:
  fs::path File() const { return dir_ / "tagvale.INI"; }
  QString Path() const { return QString::fromStdString(File().string()); }
  void Write(const std::string& text) { test::WriteFileBytes(File(), test::ToBytes(text)); }
  std::string Read() const {
    const test::Bytes bytes = test::ReadFileBytes(File());
    return std::string(bytes.begin(), bytes.end());
  }

  test::TempDir dir_;
};

TEST_F(WelcomeShowTest, ReadsAWholeNumberOtherThanZeroAsTrueAndEverythingElseAsFalse) {
  const struct {
    const char* file;  // null: no file
    bool dontShow;
  } cases[] = {
      {"[Welcome]\nDont Show=1\n", true},
      {"[Welcome]\nDont Show=0\n", false},
      {"[Welcome]\nDont Show=yes\n", false},
      {"[Welcome]\nDont Show=true\n", false},
      {"[Welcome]\nDont Show=2\n", true},
      {"[Welcome]\nDont Show=-1\n", true},
      {"[Welcome]\r\nDont Show = 1 \r\n", true},
      {"[Welcome]\nDont Show=\n", false},
      {"[Welcome]\nDont%20Show=1\n", false},  // the key as Qt's own INI format writes it
      {"[Other]\nDont Show=1\n", false},
      {"\xff\xfe\x00garbage", false},
      {nullptr, false},
  };
  // Each case in a file of its own: QSettings reads a file again only when
  // its size or time changed, and two quick writes of one size can share a
  // time stamp.
  int index = 0;
  for (const auto& c : cases) {
    const fs::path file = dir_ / ("tagvale" + std::to_string(++index) + ".INI");
    if (c.file) test::WriteFileBytes(file, test::ToBytes(c.file));
    EXPECT_EQ(WelcomeShow(QString::fromStdString(file.string())).ReadDontShow(), c.dontShow)
        << (c.file ? c.file : "no file");
  }

  // A folder where the file should be cannot be read.
  fs::remove(File());
  fs::create_directories(File());
  EXPECT_FALSE(WelcomeShow(Path()).ReadDontShow());
}

TEST_F(WelcomeShowTest, WritesTheKeyWithItsBlankAndKeepsTheOtherSettings) {
  WelcomeShow store(Path());
  store.WriteDontShow(true);
  EXPECT_EQ(Read(), "[Welcome]\nDont Show=1\n");
  EXPECT_TRUE(store.ReadDontShow());

  Write("[Addresses]\nHelp=https://example.org/help\n\n[Welcome]\nDont Show=1\n");
  store.WriteDontShow(false);
  EXPECT_EQ(Read(), "[Addresses]\nHelp=https://example.org/help\n\n[Welcome]\nDont Show=0\n");
  EXPECT_FALSE(store.ReadDontShow());
}

TEST_F(WelcomeShowTest, AFileThatCannotBeWrittenIsAnError) {
  test::WriteFileBytes(dir_ / "file", test::ToBytes("x"));
  WelcomeShow store(QString::fromStdString((dir_ / "file" / "tagvale.INI").string()));
  EXPECT_THROW(store.WriteDontShow(true), SettingsError);
}

TEST_F(WelcomeShowTest, AddressesAreTakenOnlyWhenTheyAreWebAddresses) {
  const struct {
    const char* stored;
    const char* taken;
  } cases[] = {
      {"https://example.org/tagvale/help.html", "https://example.org/tagvale/help.html"},
      {"http://example.org:8080/help", "http://example.org:8080/help"},
      {"HTTPS://example.org/", "https://example.org/"},
      {"file:///etc/passwd", ""},
      {"/usr/bin/xterm", ""},
      {"javascript:alert(1)", ""},
      {"ftp://example.org/help", ""},
      {"http://", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    Write(std::string("[Addresses]\nHelp=") + c.stored + "\nWelcome=" + c.stored + "\n");
    EXPECT_EQ(ReadWebAddress(Path(), kHelpAddressKey).toString(), c.taken) << c.stored;
    EXPECT_EQ(ReadWebAddress(Path(), kWelcomeAddressKey).toString(), c.taken) << c.stored;
  }
}

}  // namespace
}  // namespace tagvale
