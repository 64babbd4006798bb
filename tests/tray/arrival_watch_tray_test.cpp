// The tray program's switch "Tag new files as they arrive": off unless the
// INI file says otherwise, kept there beside the welcome page's switch, and
// the watch follows it at once. A run the watch started shows no start
// balloon, and its alert only when it changed something.
#include <gtest/gtest.h>

#include <QAction>
#include <optional>

#include "../watch/watch_fixture.h"
#include "tray/arrival_watch_tray.h"
#include "tray/system_tray.h"

namespace tagvale::test {
namespace {

class ArrivalWatchTrayTest : public CollectionRunFixture {
 protected:
  ArrivalWatchTrayTest() {
    QObject::connect(&run_, &TagUpdateRun::Started,
                     [this] { showedStart_ = arrivals_->ShowsStart(); });
    QObject::connect(&run_, &TagUpdateRun::Finished, [this](const RunReport& report) {
      showedFinish_ = arrivals_->ShowsFinish(report);
    });
  }

  QString IniPath() const { return QPath(dataDir_ / "Tagvale.INI"); }

  void WriteIni(const std::string& text) {
    WriteFileBytes(dataDir_ / "Tagvale.INI", ToBytes(text));
  }
  std::string Ini() const {
    const Bytes bytes = ReadFileBytes(dataDir_ / "Tagvale.INI");
    return std::string(bytes.begin(), bytes.end());
  }

  // The tray program's start: the switch read, the watch set once the loop runs.
  void Start() {
    arrivals_.emplace(tray_, run_, store_, IniPath(), QPath(dataDir_ / kSettingsFileName), kQuiet);
    QCoreApplication::processEvents();
  }
  QAction* Switch() { return tray_.Menu().TagOnArrivalAction(); }

  // Whether a file landing now is tagged by a run of the watch.
  bool LandingIsTagged(const std::string& name) {
    WriteFileBytes(Folder() / name, Episode());
    const bool tagged =
        WaitUntil([&] { return !run_.IsRunning() && IsTagged(Folder() / name); }, kQuiet * 6);
    Pass(kQuiet * 2);
    return tagged;
  }

  SystemTray tray_;
  std::optional<ArrivalWatchTray> arrivals_;
  bool showedStart_ = false, showedFinish_ = false;
};

TEST_F(ArrivalWatchTrayTest, TheSwitchIsOffUntilTurnedOnAndKeptBesideTheWelcomeSwitch) {
  WriteIni("[Welcome]\nDont Show=1\n");
  Start();
  ASSERT_TRUE(Switch()->isCheckable());
  EXPECT_FALSE(Switch()->isChecked());
  EXPECT_FALSE(LandingIsTagged("while off.mp3"));
  EXPECT_EQ(runs_, 0);

  Switch()->trigger();
  EXPECT_EQ(Ini(), "[Schedule]\nTag On Arrival=1\n\n[Welcome]\nDont Show=1\n");
  EXPECT_TRUE(LandingIsTagged("while on.mp3"));

  Switch()->trigger();
  EXPECT_EQ(Ini(), "[Schedule]\nTag On Arrival=0\n\n[Welcome]\nDont Show=1\n");
  const int runs = runs_;
  EXPECT_FALSE(LandingIsTagged("off again.mp3"));
  EXPECT_EQ(runs_, runs);
}

TEST_F(ArrivalWatchTrayTest, TheStoredSwitchWatchesFromTheStart) {
  WriteIni("[Schedule]\nTag On Arrival=1\n");
  Start();
  EXPECT_TRUE(Switch()->isChecked());
  EXPECT_TRUE(LandingIsTagged("episode.mp3"));
}

TEST_F(ArrivalWatchTrayTest, AWatchedRunTellsOnlyWhatItChanged) {
  WriteIni("[Schedule]\nTag On Arrival=1\n");
  Start();
  ASSERT_TRUE(LandingIsTagged("episode.mp3"));
  EXPECT_FALSE(showedStart_);
  EXPECT_TRUE(showedFinish_) << "it wrote a file";

  // A file whose tag is right already: the run writes nothing.
  const Bytes right = ReadFileBytes(Folder() / "episode.mp3");
  WriteFileBytes(Folder() / "copy.mp3", right);
  ASSERT_TRUE(WaitUntil([&] { return runs_ == 2 && !run_.IsRunning(); }));
  EXPECT_EQ(ReadFileBytes(Folder() / "copy.mp3"), right);
  EXPECT_FALSE(showedStart_);
  EXPECT_FALSE(showedFinish_) << "it changed nothing";

  // A run the user asked for tells everything.
  ASSERT_EQ(run_.Start(), TagUpdateRun::StartResult::Started);
  EXPECT_TRUE(showedStart_);
  ASSERT_TRUE(WaitUntil([&] { return !run_.IsRunning(); }));
  EXPECT_TRUE(showedFinish_);
}

}  // namespace
}  // namespace tagvale::test
