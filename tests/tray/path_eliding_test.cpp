// Lines with a folder path fitted into the alert's width: the path gives up
// its start, so that the folder's own name stays in sight.
#include "tray/widgets/path_eliding.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace tagvale {
namespace {

const QString kEllipsis(QChar(0x2026));

class PathElidingTest : public testing::Test {
 protected:
  int Width(const QString& text) const { return metrics_.horizontalAdvance(text); }

  QFontMetrics metrics_{QApplication::font()};
};

TEST_F(PathElidingTest, APathLosesItsStartAtASeparatorAndKeepsWhatFollows) {
  const QString deep = "/home/someone/Music/Podcasts/2024/Archive/Long Running Show";
  const QString statistics = "12 file(s) in folder " + deep + " for MP3 Collection \"Show\"";
  const QString warning =
      deep + "/Episode 12.mp3: left untouched, it is a MP4 file, not MPEG audio";
  const QString windows =
      "3 file(s) in folder C:\\Users\\someone\\Music\\Podcasts\\Long Running "
      "Show for MP3 Collection \"Show\"";
  const struct {
    const char* what;
    QString line;
    QString before;  // what the shown text begins with
    QString name;    // the last name of the path, which must stay
  } cases[] = {
      {"statistics line", statistics, "12 file(s) in folder " + kEllipsis, "/Long Running Show"},
      {"warning that begins with the path", warning, kEllipsis, "/Episode 12.mp3"},
      {"a drive and backslashes", windows, "3 file(s) in folder " + kEllipsis,
       "\\Long Running Show"},
  };
  for (const auto& c : cases) {
    // Room for the last name and what follows, not for the name before it.
    const QString expected = c.before + c.line.mid(c.line.lastIndexOf(c.name));
    const int width = Width(expected) + Width("/Archive") / 2;
    EXPECT_EQ(ElidePathStart(c.line, metrics_, width), expected) << c.what;
    // More room keeps more of the path, again from a separator on.
    const int widerWidth = width + Width("/Long Running Show");
    const QString wider = ElidePathStart(c.line, metrics_, widerWidth);
    EXPECT_LE(Width(wider), widerWidth) << c.what;
    EXPECT_GT(wider.size(), expected.size()) << c.what;
    EXPECT_TRUE(wider.startsWith(c.before + "/") || wider.startsWith(c.before + "\\"))
        << c.what << ": " << wider.toStdString();
  }
}

TEST_F(PathElidingTest, LinesThatFitOrHoldNoPathOrCannotKeepTheNameAreCutAtTheirEnd) {
  const QString name(200, 'n');
  const struct {
    const char* what;
    QString line;
    int width;
    QString shown;  // empty: cut at the end, as a plain elided text
  } cases[] = {
      {"fits", "1 file(s) in folder /music for MP3 Collection \"M\"", 100000,
       "1 file(s) in folder /music for MP3 Collection \"M\""},
      {"no path", "Tagvale Processing completed. " + name, 200, ""},
      {"a slash inside a word is no path", "AC/DC and more " + name, 200, ""},
  };
  for (const auto& c : cases) {
    const QString expected =
        c.shown.isEmpty() ? metrics_.elidedText(c.line, Qt::ElideRight, c.width) : c.shown;
    EXPECT_EQ(ElidePathStart(c.line, metrics_, c.width), expected) << c.what;
  }

  // A collection name too long for any cut: the folder's name is still shown
  // after the ellipsis, and the line is cut at its end.
  const QString line = "1 file(s) in folder /music/shows/Mine for MP3 Collection \"" + name + "\"";
  const int width = Width("1 file(s) in folder " + kEllipsis + "/Mine for MP3 Collection");
  const QString shown = ElidePathStart(line, metrics_, width);
  EXPECT_LE(Width(shown), width);
  EXPECT_TRUE(shown.startsWith("1 file(s) in folder " + kEllipsis + "/Mine for"))
      << shown.toStdString();
}

}  // namespace
}  // namespace tagvale
