// The tray program's main window without a display: the start-up order, the
// menu and its commands, the run's start and finish steps and their hand-over
// with the schedule timer, and shutting down during a run.
#include "tray/main_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QLockFile>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <vector>

#include "../run/fake_run_tag.h"
#include "../settings/settings_fixture.h"
#include "base/app_folder.h"
#include "base/field_value.h"
#include "run/id3_run_tag.h"
#include "tagged_mp3_maker.h"
#include "test_files.h"
#include "tray/widgets/message_box.h"

namespace tagvale {
namespace {

namespace fs = std::filesystem;

QString QPath(const fs::path& path) {
  return QString::fromStdString(path.string());
}

// The podcasts text is inserted as raw XML, so an empty string gives a file that has a schedule
// but no collections.
std::string SettingsWith(const std::string& frequency, const std::string& podcasts) {
  return std::string(test::kDeclaration) + "<ID3Updater><Global><ScheduledFrequency>" + frequency +
         "</ScheduledFrequency><Every>1</Every></Global>" + podcasts + "</ID3Updater>";
}

// Drives a real MainWindow with recorded dialogs, a fake clock and a hooked message box. Tests
// write the INI and settings files first, then call Start, because the start-up steps depend on
// them. The temporary folder and the fake tag files are declared before the window, so they are
// destroyed after it and still exist while it shuts down.
class MainWindowTest : public testing::Test {
 protected:
  // The hook is set before any window exists, so boxes shown during the start are caught. Each
  // goes into boxes_ for its contents and into events_ for its order among the dialogs.
  MainWindowTest() {
    SetMessageBoxHook([this](const MessageBoxRequest& request) {
      boxes_.push_back(request);
      events_.push_back("box " + request.caption.toStdString());
      return QMessageBox::Ok;
    });
  }
  ~MainWindowTest() override { SetMessageBoxHook({}); }

  fs::path SettingsPath() const { return dir_ / "DI3DedUrizezi.xml"; }
  QString IniPath() const { return QPath(dir_ / "tagvale.INI"); }
  void WriteSettings(const std::string& xml) {
    test::WriteFileBytes(SettingsPath(), test::ToBytes(xml));
  }
  void WriteIni(const std::string& text) {
    test::WriteFileBytes(dir_ / "tagvale.INI", test::ToBytes(text));
  }
  // Returns the path to put into a podcast entry. Every file starts with the album "Old album", so
  // a later read can tell whether a run has reached it. With 0 files only the folder is made.
  std::string Folder(const std::string& name, int files) {
    fs::create_directories(dir_ / name);
    for (int i = 0; i < files; ++i) {
      corpus::WriteMp3File(dir_ / name / ("Episode " + std::to_string(i) + ".mp3"),
                           corpus::MakeTag(3, {{"TALB", "Old album"}}, 64), 4000);
    }
    return (dir_ / name).string();
  }

  // Dialogs that record their opening (and the schedule timer's interval
  // at the welcome page) instead of showing anything.
  MainWindow::Dialogs Recorders() {
    MainWindow::Dialogs dialogs;
    dialogs.welcomePage = [this](WelcomeShow&, const QUrl&) {
      events_.push_back("welcome");
      // Read while the page is still open, since by the time Start returns the interval may
      // already have been set from the settings.
      intervalAtWelcome_ = window_->Schedule().Timer().interval();
      if (duringWelcome_) duringWelcome_();
    };
    dialogs.scheduleDialog = [this](CollectionStore&) {
      events_.push_back("schedule");
      if (duringSchedule_) duringSchedule_();
    };
    dialogs.collectionsDialog = [this](CollectionStore&) { events_.push_back("collections"); };
    dialogs.openUrl = [this](const QUrl& url) { opened_.push_back(url); };
    return dialogs;
  }

  // Creates the window and lets the event loop run its steps 5 and 6.
  void Start(TagUpdateRun::TagFactory tags = {}) {
    // Every tag object made here works on the same files_, so the saves of all runs in a test add
    // up there.
    if (!tags) tags = [this] { return std::make_unique<test::FakeRunTag>(files_); };
    // The clock reads now_ at each call, so a test moves the window's time by assigning to now_,
    // even while a dialog is open.
    window_ = std::make_unique<MainWindow>(MainWindow::Setup{QPath(dir_.path()) + "/", IniPath(),
                                                             std::move(tags), Recorders(),
                                                             [this] { return now_; }});
    // The dialogs open from here and not from the constructor. The recorders use window_, which is
    // assigned only once construction has ended.
    QCoreApplication::processEvents();
  }

  TrayMenu& Menu() { return window_->Tray().Menu(); }

  void WaitForRun() {
    QEventLoop loop;
    // Connected before the running check, so that a finish cannot slip in between. If no run is
    // going on, the loop is skipped and the call returns at once. After 60 seconds the loop gives
    // up and the assertion below fails instead of the test hanging.
    QObject::connect(&window_->Run(), &TagUpdateRun::Finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (window_->Run().IsRunning()) loop.exec();
    ASSERT_FALSE(window_->Run().IsRunning());
  }

  test::TempDir dir_;
  test::FakeTagFiles files_;
  std::unique_ptr<MainWindow> window_;
  std::vector<std::string> events_;
  std::vector<MessageBoxRequest> boxes_;
  std::vector<QUrl> opened_;
  int intervalAtWelcome_ = 0;
  std::function<void()> duringWelcome_, duringSchedule_;
  QDateTime now_{QDate(2024, 3, 15), QTime(7, 29, 55)};  // a Friday
};

// Two independent conditions make four cases: the welcome page opens unless the INI switches it
// off, and the schedule dialog opens only when there is no settings file.
TEST_F(MainWindowTest, StartsWithTheWelcomePageThenTheFirstStartScheduleDialog) {
  const struct {
    const char* what;
    const char* ini;
    bool settingsFile;
    std::vector<std::string> events;
  } cases[] = {
      {"first start", "", false, {"welcome", "schedule"}},
      {"welcome switched off", "[Welcome]\nDont Show=1\n", false, {"schedule"}},
      {"settings file there", "[Welcome]\nDont Show=0\n", true, {"welcome"}},
      {"both", "[Welcome]\nDont Show=1\n", true, {}},
  };
  for (const auto& c : cases) {
    // All cases share one folder, so a settings file left by the case before would hide a first
    // start.
    fs::remove(SettingsPath());
    if (c.settingsFile) WriteSettings(SettingsWith("Hourly", ""));
    WriteIni(c.ini);
    events_.clear();
    Start();
    EXPECT_EQ(events_, c.events) << c.what;
    EXPECT_TRUE(boxes_.empty()) << c.what;
    EXPECT_EQ(window_->Tray().Window()->StatusText(), "Tagvale Staterd") << c.what;
    // Destroys this window before the next one is built; assigning a new one in Start would create
    // it while the old one still existed.
    window_.reset();
  }
}

TEST_F(MainWindowTest, SetsTheScheduleTimerUpAfterTheDialogsOfTheStart) {
  WriteSettings(SettingsWith("Hourly", ""));
  Start();
  // The page sees the one-second interval although the file says Hourly; the hourly one is set
  // only after the start's dialogs.
  EXPECT_EQ(intervalAtWelcome_, ScheduleEvaluation::kSecondIntervalMs);  // as created
  EXPECT_TRUE(window_->Schedule().Timer().isActive());
  EXPECT_EQ(window_->Schedule().Timer().interval(), ScheduleEvaluation::kHourlyIntervalMs);
}

TEST_F(MainWindowTest, ADueTickWhileTheWelcomePageIsOpenStartsItsRun) {
  WriteSettings(SettingsWith("Hourly", test::PodcastXml("Show", Folder("show", 1), "A", "True")));
  bool runningDuringWelcome = false;
  duringWelcome_ = [&] {
    // The tick is called directly, so the test does not have to wait for the timer.
    window_->Schedule().Tick();
    runningDuringWelcome = window_->Run().IsRunning();
  };
  Start();
  EXPECT_TRUE(runningDuringWelcome);
  WaitForRun();
  // One file and one save: the rest of the start did not run the collection a second time.
  EXPECT_EQ(files_.saved.size(), 1);
  EXPECT_TRUE(window_->Schedule().Timer().isActive());
}

TEST_F(MainWindowTest, AWelcomePageOpenForTenSecondsSeesOneScheduledRunOfEveryFrequency) {
  // The due time is written with the program's own formatting, so the text has the form the
  // schedule compares with.
  const QString dueTime =
      VariantToText(FormatFieldValue(QDateTime(QDate(2024, 3, 15), QTime(7, 30, 0)), fvmTime));
  const struct {
    std::string frequency, every, weekday;
  } cases[] = {
      {"Hourly", "1", ""},
      {"Daily", dueTime.toStdString(), ""},
      {"Weekly", dueTime.toStdString(), "Friday"},
  };
  const std::string podcast = test::PodcastXml("Show", Folder("show", 1), "A", "True");
  for (const auto& c : cases) {
    WriteSettings(std::string(test::kDeclaration) + "<ID3Updater><Global><ScheduledFrequency>" +
                  c.frequency + "</ScheduledFrequency><Every>" + c.every + "</Every><Weekday>" +
                  c.weekday + "</Weekday></Global>" + podcast + "</ID3Updater>");
    // The first simulated second is 7:29:56, so the fifth is the due 7:30:00 and the tenth is
    // 7:30:05. The daily and weekly cases therefore get ticks before, at and after their time.
    now_ = QDateTime(QDate(2024, 3, 15), QTime(7, 29, 55));
    int runs = 0;
    // Ticks as the timer would: every second while its interval is one
    // second, none in these ten seconds while it is an hour. Each run ends
    // (finish step included) before the next second.
    duringWelcome_ = [&] {
      // Connected inside the page's callback because the window does not exist before Start, and
      // the runs to be counted are over when Start returns.
      QObject::connect(&window_->Run(), &TagUpdateRun::Started, [&runs] { ++runs; });
      const QTimer& timer = window_->Schedule().Timer();
      for (int second = 0; second < 10; ++second) {
        now_ = now_.addSecs(1);
        if (timer.isActive() && timer.interval() == ScheduleEvaluation::kSecondIntervalMs) {
          window_->Schedule().Tick();
        }
        WaitForRun();
      }
    };
    Start();
    EXPECT_EQ(runs, 1) << c.frequency;
    EXPECT_TRUE(window_->Schedule().Timer().isActive()) << c.frequency;
    window_.reset();
  }
}

TEST_F(MainWindowTest, SettingsThatCannotBeLoadedSkipTheScheduleStepAndStayUntouched) {
  // The elements are never closed, so the file exists but cannot be parsed.
  WriteSettings("<ID3Updater><Podcast>");
  const test::Bytes before = test::ReadFileBytes(SettingsPath());
  Start();
  // The error comes before the welcome page, and no schedule dialog follows: a damaged file is not
  // treated as a first start.
  EXPECT_EQ(events_, std::vector<std::string>({"box Tagvale", "welcome"}));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Unable to load DI3DedUrizezi.");
  EXPECT_EQ(boxes_[0].kind, MessageKind::Error);
  // With no schedule loaded, the timer keeps the interval it was created with.
  EXPECT_EQ(window_->Schedule().Timer().interval(), ScheduleEvaluation::kSecondIntervalMs);

  // Every command that needs the document reports that none is open.
  Menu().RunNowAction()->trigger();
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].caption, "Tagvale");
  EXPECT_EQ(boxes_[1].text, "No active document.");
  // The window is destroyed before the comparison, so that a save on the way out would be noticed
  // too.
  window_.reset();
  EXPECT_EQ(test::ReadFileBytes(SettingsPath()), before);
}

TEST_F(MainWindowTest, ShutDownWhileAStartDialogIsOpenSkipsTheRestOfTheStart) {
  // There is no settings file here, so without the shut-down the schedule dialog would come next.
  duringWelcome_ = [this] { Menu().ShutDownAction()->trigger(); };
  Start();
  EXPECT_EQ(events_, std::vector<std::string>({"welcome"}));
}

TEST_F(MainWindowTest, MenuHasTheItemsInOrderWithTheVersionDisabled) {
  Start();
  QStringList captions;
  for (const QAction* action : Menu().actions()) {
    captions.append(action->isSeparator() ? "-" : action->text());
    // One comparison covers both directions: the version entry must be disabled and every other
    // entry, separators included, enabled.
    EXPECT_EQ(action->isEnabled(), action != Menu().VersionAction())
        << action->text().toStdString();
  }
  // The expected version is built from the same constant and formatter, so a new version number
  // needs no change here.
  EXPECT_EQ(captions, QStringList({"Schedule", "Tag new files as they arrive", "MP3 Collections",
                                   "Run Now", "Help", "-", "Shut Down", "-",
                                   "Version " + FormatVersionText(TAGVALE_VERSION_TEXT)}));
}

TEST_F(MainWindowTest, MenuCommandsOpenTheirDialogsOneAtATime) {
  WriteIni("[Welcome]\nDont Show=1\n");
  WriteSettings(SettingsWith("Hourly", ""));
  Start();
  Menu().CollectionsAction()->trigger();
  Menu().ScheduleAction()->trigger();
  EXPECT_EQ(events_, std::vector<std::string>({"collections", "schedule"}));

  // While the schedule dialog is open, the other commands open nothing.
  events_.clear();
  // The commands are triggered from inside the open dialog. If the schedule command were let
  // through, it would call this function again without end. Run Now has no collections to work on
  // here, and its warning box must stay away as well, since it would be recorded in events_.
  duringSchedule_ = [this] {
    Menu().CollectionsAction()->trigger();
    Menu().ScheduleAction()->trigger();
    Menu().RunNowAction()->trigger();
  };
  Menu().ScheduleAction()->trigger();
  EXPECT_EQ(events_, std::vector<std::string>({"schedule"}));
}

TEST_F(MainWindowTest, RunNowWhileADialogIsOpenStartsARun) {
  WriteIni("[Welcome]\nDont Show=1\n");
  WriteSettings(SettingsWith("Daily", test::PodcastXml("Show", Folder("show", 1), "A", "True")));
  Start();
  bool running = false;
  // Unlike in the test before, there is a collection to process, so an open dialog must not hold
  // the run back.
  duringSchedule_ = [&] {
    Menu().RunNowAction()->trigger();
    running = window_->Run().IsRunning();
  };
  Menu().ScheduleAction()->trigger();
  EXPECT_TRUE(running);
  WaitForRun();
  EXPECT_EQ(files_.saved.size(), 1);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MainWindowTest, HelpOpensAWebAddressFromTheIniOrTheBundledPage) {
  const fs::path cache = dir_ / "cache";
  // Sends the copy of the bundled page into the temporary folder instead of the user's own cache.
  qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(cache.string()));
  // A file address is not accepted from the INI, so the first Help command has to fall back on the
  // bundled page.
  WriteIni("[Welcome]\nDont Show=1\n[Addresses]\nHelp=file:///etc/passwd\n");
  Start();
  Menu().HelpAction()->trigger();
  // Rewritten while the window is open: the address must be read at each command, not once at the
  // start.
  WriteIni("[Addresses]\nHelp=https://example.org/tagvale/help\n");
  Menu().HelpAction()->trigger();
  qunsetenv("XDG_CACHE_HOME");

  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_TRUE(opened_[0].isLocalFile()) << opened_[0].toString().toStdString();
  EXPECT_NE(opened_[0].toLocalFile(), "/etc/passwd");
  // Reading the page back proves that it was really written before its address was handed out.
  const test::Bytes page = test::ReadFileBytes(opened_[0].toLocalFile().toStdString());
  EXPECT_NE(std::string(page.begin(), page.end()).find("<h2>The command line</h2>"),
            std::string::npos);
  EXPECT_EQ(opened_[1], QUrl("https://example.org/tagvale/help"));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MainWindowTest, RunNowWithoutCollectionsWarnsForEverySettingsFileTheProgramWrites) {
  const struct {
    const char* what;
    std::string xml;  // empty: no file
  } cases[] = {
      {"no file", ""},
      {"schedule only", SettingsWith("Daily", "")},
  };
  WriteIni("[Welcome]\nDont Show=1\n");
  for (const auto& c : cases) {
    fs::remove(SettingsPath());
    if (!c.xml.empty()) WriteSettings(c.xml);
    // The hook keeps adding to the list, so the count below needs an empty one for each case.
    boxes_.clear();
    Start();
    Menu().RunNowAction()->trigger();
    ASSERT_EQ(boxes_.size(), 1u) << c.what;
    EXPECT_EQ(boxes_[0].caption, "No Collection found");
    EXPECT_EQ(boxes_[0].text,
              "You can not run it until you have created some MP3 Collection entries");
    EXPECT_EQ(boxes_[0].kind, MessageKind::Warning);
    EXPECT_FALSE(window_->Run().IsRunning()) << c.what;
    window_.reset();
  }
}

TEST_F(MainWindowTest, ASecondRunNowDuringARunStartsNothingAndTheAlertReportsTheRun) {
  WriteIni("[Welcome]\nDont Show=1\n");
  WriteSettings(SettingsWith("Daily", test::PodcastXml("Show", Folder("show", 2), "A", "True")));
  // The worker signals opened when it reaches the first file and then waits for release. That
  // makes "during a run" certain and independent of timing.
  QSemaphore opened, release;
  // Only the first file waits; the worker reads the callback for every file,
  // so it is not changed while the run goes on.
  std::atomic<bool> first{true};
  files_.onOpen = [&](const QString&) {
    // exchange returns the old value: true for the first file, which goes on to wait, and false
    // for the second, which passes straight through.
    if (!first.exchange(false)) return;
    opened.release();
    release.acquire();
  };
  Start();
  int started = 0;
  QObject::connect(&window_->Run(), &TagUpdateRun::Started, [&] { ++started; });

  Menu().RunNowAction()->trigger();
  opened.acquire();  // the worker is tagging the first file
  EXPECT_EQ(window_->Tray().Window()->StatusText(), "Tagvale Processing now, please wait...");
  Menu().RunNowAction()->trigger();
  EXPECT_EQ(started, 1);
  // Must come before WaitForRun, or the worker would stay blocked until the wait gives up.
  release.release();
  WaitForRun();

  EXPECT_EQ(started, 1);
  EXPECT_EQ(files_.saved.size(), 2);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(window_->Tray().Window()->StatusText(), "");  // the balloon is hidden
  ASSERT_EQ(window_->Alerts().Alerts().size(), 1u);
  const DesktopAlert& alert = *window_->Alerts().Alerts()[0];
  // The elapsed time differs from run to run, so only its form is checked.
  EXPECT_TRUE(QRegularExpression("^Tagvale Processed Time elapsed \\d\\d:\\d\\d:\\d\\d$")
                  .match(alert.Header())
                  .hasMatch())
      << alert.Header().toStdString();
  EXPECT_EQ(alert.Lines(),
            QStringList({"Tagvale Processing completed.", "Info of Processed:",
                         QString("2 file(s) in folder %1 for MP3 Collection \"Show\"")
                             .arg(QPath(dir_ / "show"))}));
}

TEST_F(MainWindowTest, ARunThatEndsInAnErrorShowsItThenTheAlertAndTurnsTheTimerOn) {
  WriteIni("[Welcome]\nDont Show=1\n");
  const std::string folder = Folder("show", 0);
  // It is the only entry in the folder: its name matches a music file, but opening it as one
  // fails, which ends the run in an error.
  fs::create_directories(dir_ / "show" / "x.mp3");  // a folder named like a file
  WriteSettings(SettingsWith("Hourly", test::PodcastXml("Show", folder, "A", "True")));
  Start();
  // A start value that cannot be taken for the expected 0, so the check below also shows that the
  // hook ran.
  size_t alertsAtBox = 99;
  SetMessageBoxHook([&](const MessageBoxRequest& request) {
    boxes_.push_back(request);
    alertsAtBox = window_->Alerts().Alerts().size();
    return QMessageBox::Ok;
  });
  window_->Schedule().Tick();  // the hourly tick asks for a run
  // The timer is off for as long as the run lasts; the finish step turns it on again, after an
  // error too.
  EXPECT_FALSE(window_->Schedule().Timer().isActive());
  WaitForRun();

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Application Error");
  EXPECT_EQ(boxes_[0].text, QPath(dir_ / "show" / "x.mp3") + ": cannot open the file");
  EXPECT_EQ(boxes_[0].kind, MessageKind::Error);
  EXPECT_EQ(alertsAtBox, 0u);  // the box comes first
  EXPECT_EQ(window_->Alerts().Alerts().size(), 1u);
  EXPECT_TRUE(window_->Schedule().Timer().isActive());
  EXPECT_EQ(window_->Schedule().Timer().interval(), ScheduleEvaluation::kHourlyIntervalMs);
}

TEST_F(MainWindowTest, ATagFactoryThatThrowsStillEndsInTheFinishStep) {
  WriteIni("[Welcome]\nDont Show=1\n");
  WriteSettings(SettingsWith("Hourly", test::PodcastXml("Show", Folder("show", 1))));
  // The failure comes from making the tag object, before any file is touched. It must take the
  // same way out as an error in a file, or the timer would stay off and no scheduled run would
  // follow.
  Start([]() -> std::unique_ptr<RunTag> { throw std::runtime_error("no tag engine"); });
  window_->Schedule().Tick();
  WaitForRun();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Application Error");
  EXPECT_EQ(boxes_[0].text, "no tag engine");
  EXPECT_TRUE(window_->Schedule().Timer().isActive());
}

TEST_F(MainWindowTest, ATickThatMeetsAnotherProcesssRunLeavesTheTimerOn) {
  WriteIni("[Welcome]\nDont Show=1\n");
  WriteSettings(SettingsWith("Hourly", test::PodcastXml("Show", Folder("show", 1))));
  Start();
  // A second QLockFile on the same path is refused even within one process, so this object can
  // play the other program.
  QLockFile otherProcess(QPath(dir_ / kRunLockFileName));
  ASSERT_TRUE(otherProcess.tryLock(0));
  int started = 0;
  QObject::connect(&window_->Run(), &TagUpdateRun::Started, [&] { ++started; });

  window_->Schedule().Tick();
  EXPECT_EQ(started, 0);
  // No run starts, so no finish step will come to turn the timer on again. The tick must therefore
  // leave it running.
  EXPECT_TRUE(window_->Schedule().Timer().isActive());
  EXPECT_EQ(window_->Schedule().Timer().interval(), ScheduleEvaluation::kHourlyIntervalMs);
  Menu().RunNowAction()->trigger();  // dropped without a sign
  EXPECT_EQ(started, 0);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MainWindowTest, ShutDownDuringARunWaitsForTheWorkerAndLeavesEveryFileWhole) {
  WriteIni("[Welcome]\nDont Show=1\n");
  // Enough files that the shut-down is likely to fall in the middle of the run; the checks below
  // hold wherever it falls.
  constexpr int kFiles = 40;
  const std::string folder = Folder("show", kFiles);
  std::vector<test::Bytes> audio;
  for (int i = 0; i < kFiles; ++i) {
    const fs::path file = fs::path(folder) / ("Episode " + std::to_string(i) + ".mp3");
    const test::Bytes bytes = test::ReadFileBytes(file);
    // Keeps only what follows the tag. The tag's size changes when it is rewritten, so the audio
    // is cut out by the size read from each file.
    audio.emplace_back(bytes.begin() + corpus::ReadTagOf(file).size, bytes.end());
  }
  // A long album name makes every tag grow: each file is rewritten whole.
  const std::string album(300, 'n');
  std::string podcast = test::PodcastXml("Show", folder, "A", "True");
  // The search includes the "<" to find the name at the end of an element's text, but only the
  // five letters are replaced. If the name were missing, replace would throw instead of leaving
  // the test without a longer tag.
  podcast.replace(podcast.find("Album<"), 5, album);
  WriteSettings(SettingsWith("Daily", podcast));
  // Uses the real tag code instead of the fake, because the files on disk are what is being
  // checked.
  Start(&MakeId3RunTag);
  Menu().RunNowAction()->trigger();
  ASSERT_TRUE(window_->Run().IsRunning());
  Menu().ShutDownAction()->trigger();
  window_.reset();  // releases the run first, which waits for its worker

  for (int i = 0; i < kFiles; ++i) {
    const fs::path file = fs::path(folder) / ("Episode " + std::to_string(i) + ".mp3");
    const corpus::ReadTag tag = corpus::ReadTagOf(file);
    ASSERT_NE(tag.majorVersion, 0) << file;
    const auto albumFrame = std::find_if(tag.frames.begin(), tag.frames.end(),
                                         [](const auto& frame) { return frame.first == "TALB"; });
    ASSERT_NE(albumFrame, tag.frames.end()) << file;
    // Files the worker reached have the new name and the others still the old one; anything else
    // would be a half-finished write.
    EXPECT_TRUE(albumFrame->second == "Old album" || albumFrame->second == album) << file;
    const test::Bytes bytes = test::ReadFileBytes(file);
    EXPECT_EQ(test::Bytes(bytes.begin() + tag.size, bytes.end()), audio[i]) << file;
  }
  // The run's lock must be given up as well, so that it does not stand in the way of a later run.
  EXPECT_FALSE(fs::exists(dir_ / kRunLockFileName));
}

}  // namespace
}  // namespace tagvale
