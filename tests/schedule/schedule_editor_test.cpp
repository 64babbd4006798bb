// From each stored schedule, each event of the user, then "&Save": what the
// controls show, which rows the frequency shows, whether saving is possible
// and the `Global` element it leaves in the file. Driven without widgets.
#include "schedule/schedule_editor.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "../settings/settings_fixture.h"

namespace tagvale {
namespace {

// The order is shared: each value, cast to int, is the index of its label in `kFromNames` and of
// its XML in `kStored`. A value added or moved here must be added or moved in both arrays too, or
// a case would load one schedule and be reported under the name of another.
enum class From { NoFile, Daily, Weekly, LowerCaseDaily, Monthly };
// `Hourly`, `Daily` and `Weekly` must stay next to each other and in the order of the frequency
// list, because `Apply` turns them into item numbers by subtraction. The values also index
// `kEventNames`.
enum class Event { None, Hourly, Daily, Weekly, Friday, NoWeekday, Quarter };

const char* const kFromNames[] = {"no settings file", "Daily", "Weekly", "\"daily\"", "Monthly"};
const char* const kEventNames[] = {"nothing",       "Hourly chosen", "Daily chosen",
                                   "Weekly chosen", "Friday chosen", "weekday emptied",
                                   "06:15 typed"};

// Each stored `Global`, as the program writes it.
const char* const kStored[] = {
    nullptr,
    "<Global><ScheduledFrequency>Daily</ScheduledFrequency><Every>09:30:00 PM</Every></Global>",
    "<Global><ScheduledFrequency>Weekly</ScheduledFrequency><Every>07:00:00 AM</Every>"
    "<Weekday>Thursday</Weekday></Global>",
    "<Global><ScheduledFrequency>daily</ScheduledFrequency><Every>09:30:00 PM</Every></Global>",
    "<Global><ScheduledFrequency>Monthly</ScheduledFrequency><MonthName>Brumaire</MonthName>"
    "<Day>15</Day><Every>01:00:00 AM</Every></Global>",
};

// The rows shown: "-" while no frequency is chosen and the layout stays.
constexpr char kNoRows[] = "-";
constexpr char kHourlyRows[] = "";
constexpr char kDailyRows[] = "hour";
constexpr char kWeeklyRows[] = "week hour";

// An hourly schedule stores the number 1 in `Every` and not a time, so this one text is expected
// whatever time was stored before.
constexpr char kHourlySaved[] =
    "<Global><ScheduledFrequency>Hourly</ScheduledFrequency><Every>1</Every></Global>";
constexpr char kDailyMidnight[] =
    "<Global><ScheduledFrequency>Daily</ScheduledFrequency><Every>12:00:00 AM</Every></Global>";
constexpr char kDailyEvening[] =
    "<Global><ScheduledFrequency>Daily</ScheduledFrequency><Every>09:30:00 PM</Every></Global>";
constexpr char kDailyQuarter[] =
    "<Global><ScheduledFrequency>Daily</ScheduledFrequency><Every>06:15:00 AM</Every></Global>";
constexpr char kThursday[] =
    "<Global><ScheduledFrequency>Weekly</ScheduledFrequency><Every>07:00:00 AM</Every>"
    "<Weekday>Thursday</Weekday></Global>";

// One row of the table: the stored schedule and the event that go in, then what the editor must
// report. `saved` has two uses, since a null also means that `CanSave()` and `Save()` must return
// false.
struct Case {
  From from;
  Event event;
  const char* frequency;  // as the list shows it
  const char* time;
  const char* rows;
  // The `Global` after "&Save"; nullptr when saving is not possible.
  const char* saved;
};

// The full product of five stored schedules and seven events, 35 rows. Choosing another frequency
// drops the stored time and weekday: Weekly chosen over a stored Daily shows 00:00 and has no
// weekday, so it cannot be saved, while Weekly chosen over the stored Weekly keeps 07:00 and
// Thursday. A weekday event counts only under Weekly, so Friday chosen over a stored Daily still
// saves the same Daily element.
const Case kCases[] = {
    {From::NoFile, Event::None, "", "00:00", kNoRows, nullptr},
    {From::NoFile, Event::Hourly, "Hourly", "00:00", kHourlyRows, kHourlySaved},
    {From::NoFile, Event::Daily, "Daily", "00:00", kDailyRows, kDailyMidnight},
    {From::NoFile, Event::Weekly, "Weekly", "00:00", kWeeklyRows, nullptr},
    {From::NoFile, Event::Friday, "", "00:00", kNoRows, nullptr},
    {From::NoFile, Event::NoWeekday, "", "00:00", kNoRows, nullptr},
    {From::NoFile, Event::Quarter, "", "06:15", kNoRows, nullptr},

    {From::Daily, Event::None, "Daily", "21:30", kDailyRows, kDailyEvening},
    {From::Daily, Event::Hourly, "Hourly", "00:00", kHourlyRows, kHourlySaved},
    {From::Daily, Event::Daily, "Daily", "21:30", kDailyRows, kDailyEvening},
    {From::Daily, Event::Weekly, "Weekly", "00:00", kWeeklyRows, nullptr},
    {From::Daily, Event::Friday, "Daily", "21:30", kDailyRows, kDailyEvening},
    {From::Daily, Event::NoWeekday, "Daily", "21:30", kDailyRows, kDailyEvening},
    {From::Daily, Event::Quarter, "Daily", "06:15", kDailyRows, kDailyQuarter},

    {From::Weekly, Event::None, "Weekly", "07:00", kWeeklyRows, kThursday},
    {From::Weekly, Event::Hourly, "Hourly", "00:00", kHourlyRows, kHourlySaved},
    {From::Weekly, Event::Daily, "Daily", "00:00", kDailyRows, kDailyMidnight},
    {From::Weekly, Event::Weekly, "Weekly", "07:00", kWeeklyRows, kThursday},
    {From::Weekly, Event::Friday, "Weekly", "07:00", kWeeklyRows,
     "<Global><ScheduledFrequency>Weekly</ScheduledFrequency><Every>07:00:00 AM</Every>"
     "<Weekday>Friday</Weekday></Global>"},
    {From::Weekly, Event::NoWeekday, "Weekly", "07:00", kWeeklyRows, nullptr},
    {From::Weekly, Event::Quarter, "Weekly", "06:15", kWeeklyRows,
     "<Global><ScheduledFrequency>Weekly</ScheduledFrequency><Every>06:15:00 AM</Every>"
     "<Weekday>Thursday</Weekday></Global>"},

    // The item is chosen ignoring letter case, but only the exact stored
    // text brings the stored time back.
    {From::LowerCaseDaily, Event::None, "Daily", "21:30", kDailyRows, kDailyEvening},
    {From::LowerCaseDaily, Event::Hourly, "Hourly", "00:00", kHourlyRows, kHourlySaved},
    {From::LowerCaseDaily, Event::Daily, "Daily", "00:00", kDailyRows, kDailyMidnight},
    {From::LowerCaseDaily, Event::Weekly, "Weekly", "00:00", kWeeklyRows, nullptr},
    {From::LowerCaseDaily, Event::Friday, "Daily", "21:30", kDailyRows, kDailyEvening},
    {From::LowerCaseDaily, Event::NoWeekday, "Daily", "21:30", kDailyRows, kDailyEvening},
    {From::LowerCaseDaily, Event::Quarter, "Daily", "06:15", kDailyRows, kDailyQuarter},

    // A frequency that is no item is shown as it is and cannot be saved.
    {From::Monthly, Event::None, "Monthly", "01:00", kNoRows, nullptr},
    {From::Monthly, Event::Hourly, "Hourly", "00:00", kHourlyRows, kHourlySaved},
    {From::Monthly, Event::Daily, "Daily", "00:00", kDailyRows, kDailyMidnight},
    {From::Monthly, Event::Weekly, "Weekly", "00:00", kWeeklyRows, nullptr},
    {From::Monthly, Event::Friday, "Monthly", "01:00", kNoRows, nullptr},
    {From::Monthly, Event::NoWeekday, "Monthly", "01:00", kNoRows, nullptr},
    {From::Monthly, Event::Quarter, "Monthly", "06:15", kNoRows, nullptr},
};

// Turns the optional rows into text so that one comparison covers three states: no value gives
// "-", a value with both flags off joins an empty list, and a value with flags on names its rows,
// week before hour.
std::string RowsText(const std::optional<ScheduleRows>& rows) {
  if (!rows) return kNoRows;
  QStringList shown;
  if (rows->Week) shown << "week";
  if (rows->Hour) shown << "hour";
  return shown.join(' ').toStdString();
}

void Apply(ScheduleEditor& editor, Event event) {
  switch (event) {
    case Event::None:
      break;
    case Event::Hourly:
    case Event::Daily:
    case Event::Weekly:
      // The list items count from 0 while `Event::Hourly` is 1, so `Weekly` gives 3 - 1 = 2, the
      // third item.
      editor.ChooseFrequency(static_cast<int>(event) - static_cast<int>(Event::Hourly));
      break;
    case Event::Friday:
      editor.ChooseWeekday("Friday");
      break;
    case Event::NoWeekday:
      editor.ChooseWeekday("");
      break;
    case Event::Quarter:
      editor.ChangeEvery(QTime(6, 15));
      break;
  }
}

TEST(ScheduleEditorTest, EachEventFromEachStoredSchedule) {
  // 5 stored schedules times 7 events must give 35 rows. A new value in either enum, once named in
  // its array, fails here until its rows are added.
  ASSERT_EQ(std::size(kCases), std::size(kFromNames) * std::size(kEventNames));
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("from ") + kFromNames[static_cast<int>(c.from)] + ", " +
                 kEventNames[static_cast<int>(c.event)]);
    test::SettingsFixture settings;
    // `From::NoFile` has a null entry: nothing is written, and opening the document must still
    // succeed without a file.
    if (const char* stored = kStored[static_cast<int>(c.from)]) {
      settings.WriteFile(std::string(test::kDeclaration) + "<ID3Updater>" + stored +
                         "</ID3Updater>");
    }
    ASSERT_TRUE(settings.document->OpenSettingsDocument());
    ScheduleEditor editor(*settings.store);
    Apply(editor, c.event);

    EXPECT_EQ(editor.Frequency(), c.frequency);
    EXPECT_EQ(editor.Every().toString("HH:mm"), c.time);
    EXPECT_EQ(RowsText(editor.Rows()), c.rows);
    EXPECT_EQ(editor.CanSave(), c.saved != nullptr);
    // Read before `Save()` so that a refused save can be compared with it. A file that does not
    // exist counts as empty text, here and after the save, which lets the rows without a settings
    // file use the same check.
    const std::string before =
        std::filesystem::exists(settings.FilePath()) ? settings.ReadFile() : "";
    // `Save()` must agree with `CanSave()`: a schedule that cannot be saved gives false here and
    // does not throw.
    EXPECT_EQ(editor.Save(), c.saved != nullptr);
    if (c.saved != nullptr) {
      EXPECT_EQ(settings.GlobalXml(), c.saved);
    } else {
      EXPECT_EQ(std::filesystem::exists(settings.FilePath()) ? settings.ReadFile() : "", before);
    }
  }
}

// The month and day have no visible row: what is stored goes back unchanged,
// a day that is no number as the first, one out of range as the nearest.
TEST(ScheduleEditorTest, TheHiddenMonthAndDayArePassedBack) {
  const struct {
    const char* day;
    int saved;
  } cases[] = {{"15", 15}, {"", 1}, {"soon", 1}, {"0", 1}, {"99", 31}, {"31", 31}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    test::SettingsFixture settings;
    settings.WriteFile(std::string(test::kDeclaration) +
                       "<ID3Updater><Global><ScheduledFrequency>Monthly</ScheduledFrequency>"
                       "<MonthName>Brumaire</MonthName><Day>" +
                       c.day + "</Day><Every>01:00:00 AM</Every></Global></ID3Updater>");
    ASSERT_TRUE(settings.document->OpenSettingsDocument());
    ScheduleEditor editor(*settings.store);
    editor.ChooseFrequency(static_cast<int>(ScheduleKind::Daily));
    // The record is checked and not the file, because a Daily schedule is written without month
    // and day elements and their loss would not show there.
    const ScheduleRecord saved = editor.ToSave();
    EXPECT_EQ(saved.ScheduledFrequency, "Daily");
    EXPECT_EQ(saved.Every, QTime(0, 0));
    EXPECT_EQ(saved.Weekday, "");
    EXPECT_EQ(saved.MonthName, "Brumaire");
    EXPECT_EQ(saved.Day, c.saved);
  }
}

TEST(ScheduleEditorTest, AFailedSaveLeavesTheEditorAsItWasForTheNextTry) {
  test::SettingsFixture settings;  // the document is never opened: every save fails
  ScheduleEditor editor(*settings.store);
  // Hourly is used because it needs neither a time nor a weekday before it can be saved.
  editor.ChooseFrequency(static_cast<int>(ScheduleKind::Hourly));
  EXPECT_THROW(editor.Save(), SettingsError);
  EXPECT_EQ(editor.Frequency(), "Hourly");
  EXPECT_TRUE(editor.CanSave());

  // Opening the document removes the cause of the failure. The same editor then saves without the
  // frequency being chosen again, which shows that the exception did not cost it the choice.
  ASSERT_TRUE(settings.document->OpenSettingsDocument());
  EXPECT_TRUE(editor.Save());
  EXPECT_EQ(settings.GlobalXml(), kHourlySaved);
}

}  // namespace
}  // namespace tagvale
