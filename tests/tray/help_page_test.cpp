// Help on a desktop that may have no browser to start: the page's place is
// named to the user instead of nothing happening; and a help page that
// cannot be written is reported.
#include "tray/help_page.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "scoped_environment.h"
#include "test_files.h"
#include "widget_driver.h"

namespace tagvale {
namespace {

TEST(HelpPageTest, AnAddressNoBrowserCanOpenIsNamedInAMessage) {
  const struct {
    const char* what;
    QUrl address;
    bool opens;
    QString named;  // empty: no message
  } cases[] = {
      {"opened", QUrl::fromLocalFile("/home/anna/.cache/Tagvale/help/index.html"), true, ""},
      {"a local page", QUrl::fromLocalFile("/home/anna/.cache/Tagvale/help/index.html"), false,
       "/home/anna/.cache/Tagvale/help/index.html"},
      {"a web page", QUrl("https://example.org/tagvale/help"), false,
       "https://example.org/tagvale/help"},
  };
  for (const auto& c : cases) {
    test::RecordedMessageBoxes boxes;
    std::vector<QUrl> asked;
    OpenHelpPage(c.address, [&](const QUrl& address) {
      asked.push_back(address);
      return c.opens;
    });
    // Comparing whole vectors also proves that the opener is asked exactly once, with no second
    // attempt after it reports failure.
    EXPECT_EQ(asked, std::vector<QUrl>({c.address})) << c.what;
    if (c.named.isEmpty()) {
      EXPECT_TRUE(boxes.shown.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(boxes.shown.size(), 1u) << c.what;
    EXPECT_EQ(boxes.shown[0].caption, "Tagvale");
    EXPECT_EQ(boxes.shown[0].kind, MessageKind::Information);
    // Only the end of the text is fixed. A local page must appear as a plain path, a web page as
    // its full address.
    EXPECT_TRUE(boxes.shown[0].text.endsWith(": " + c.named)) << boxes.shown[0].text.toStdString();
  }
}

TEST(HelpPageTest, ACopyOfTheBundledPageThatCannotBeWrittenIsAnErrorNamingItsPath) {
  test::TempDir dir;
  // A regular file where a folder is expected makes creating anything below it fail, whatever
  // rights the user running the test has.
  test::WriteFileBytes(dir / "cache", test::ToBytes("a file where the cache folder would be"));
  const test::ScopedEnvironment cache("XDG_CACHE_HOME", (dir / "cache").string());
  // The data folders are pointed into the temporary folder too, so nothing installed on the
  // machine can affect the result.
  const test::ScopedEnvironment data("XDG_DATA_HOME", (dir / "data").string());
  const test::ScopedEnvironment system("XDG_DATA_DIRS", (dir / "none").string());
  try {
    // This INI file is never created, so it can supply no web address and the bundled page has to
    // be copied.
    HelpAddress(QString::fromStdString((dir / "tagvale.INI").string()));
    // Reached only if nothing was thrown; without it a silent success would pass the test.
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("The help page cannot be written to " + (dir / "cache").string()),
              std::string::npos)
        << message;
  }
}

}  // namespace
}  // namespace tagvale
