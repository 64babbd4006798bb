/*
 * Builds activity log files byte by byte, loads them with ActivityLog::Load, and checks the items
 * that come out or the warning on standard error. Text and Le encode values, Name and Item wrap
 * them, File adds the marker and the end byte, and the fixture writes the result into its
 * temporary folder. VariantCases feeds both the value test and the truncation test, so a type
 * added there is also cut short at every length.
 */
#include "activity/activity_log.h"

#include <gtest/gtest.h>

#include <cstring>

#include "test_files.h"

namespace tagvale {
namespace {

using test::Bytes;

// Takes `left` by value and extends that copy, so joining onto a shared constant such as
// kCollection leaves the constant unchanged.
Bytes operator+(Bytes left, const Bytes& right) {
  left.insert(left.end(), right.begin(), right.end());
  return left;
}

Bytes Text(const std::string& text) {
  return test::ToBytes(text);
}

// A property name: its length byte, then its characters.
Bytes Name(const std::string& name) {
  // The length is cast to one byte, so a name must stay within 255 characters; "Folder" gives 6
  // and then its six letters.
  return Bytes{static_cast<std::uint8_t>(name.size())} + Text(name);
}

// Low byte first: Le(0x1234, 2) gives 0x34, 0x12. `size` is at most 8, as a shift by 64 bits is
// undefined. Negative numbers wrap to their two's complement.
Bytes Le(std::uint64_t value, int size) {
  Bytes bytes;
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  return bytes;
}

Bytes DoubleBytes(double value) {
  std::uint64_t bits = 0;
  // Copies the bit pattern, not the number, so that Le can write it low byte first on any host.
  std::memcpy(&bits, &value, sizeof bits);
  return Le(bits, 8);
}

const Bytes kCollection{14};
const Bytes kListStart{1};
const Bytes kEnd{0};
const Bytes kTrue{9};

// The collection marker, the items, and the collection's end byte.
Bytes File(const std::vector<Bytes>& items) {
  Bytes file = kCollection;
  for (const Bytes& item : items) file = file + item;
  return file + kEnd;
}

// An item: the list start, its properties and its end byte.
Bytes Item(const Bytes& properties) {
  return kListStart + properties + kEnd;
}

// Must stay below kListStart, kEnd and kTrue: constants of one file are initialised in order, and
// this one is built from them. In {6, 4}, 6 marks a short text and 4 is its length.
const Bytes kRockItem =
    Item(Name("MP3Collection") + Bytes{6, 4} + Text("Rock") + Name("OverrideID3TagArtist") + kTrue);

class ActivityLogTest : public testing::Test {
 protected:
  QString Write(const Bytes& bytes) {
    test::WriteFileBytes(temp / "Tagvale.dat", bytes);
    return Path();
  }
  QString Path() const { return QString::fromStdString((temp / "Tagvale.dat").string()); }

  // Loads and returns the warning written to standard error.
  std::string LoadCapturingWarning(const Bytes& bytes, bool& loaded) {
    const QString path = Write(bytes);
    // Capturing starts just before Load and ends right after it, so the text returned holds only
    // what Load printed.
    testing::internal::CaptureStderr();
    loaded = log.Load(path);
    return testing::internal::GetCapturedStderr();
  }

  test::TempDir temp;
  ActivityLog log;
};

ActivityLogItem RockItem() {
  ActivityLogItem item;
  item.MP3Collection = "Rock";
  item.OverrideID3TagArtist = true;
  return item;
}

TEST_F(ActivityLogTest, OneItemLoadsOneRecordWithTheOtherValuesEmpty) {
  bool loaded = false;
  EXPECT_EQ(LoadCapturingWarning(File({kRockItem}), loaded), "");
  EXPECT_TRUE(loaded);
  ASSERT_EQ(log.Items().size(), 1u);
  EXPECT_EQ(log.Items()[0], RockItem());
  EXPECT_TRUE(IsEmpty(log.Items()[0].OverrideID3TagAlbum));
  EXPECT_TRUE(log.Items()[0].Folder.isEmpty());
}

TEST_F(ActivityLogTest, AnOrderNumberBeforeAnItemChangesNothing) {
  // No number, then one of one, two and four bytes: 7, 0x1234 and 2147483647. Both items of a file
  // carry the same number, so repeated numbers are covered too.
  const Bytes orderNumbers[] = {{}, {2, 7}, {3, 0x34, 0x12}, {4, 0xFF, 0xFF, 0xFF, 0x7F}};
  for (const Bytes& order : orderNumbers) {
    ASSERT_TRUE(log.Load(Write(File({order + kRockItem, order + kRockItem}))));
    ASSERT_EQ(log.Items().size(), 2u) << order.size();
    EXPECT_EQ(log.Items()[0], RockItem());
    EXPECT_EQ(log.Items()[1], RockItem());
  }
}

TEST_F(ActivityLogTest, MarkerAndEndByteOnlyOrNoFileGiveAnEmptyStore) {
  // Loads an item first, so that the empty store below shows that Load drops earlier items.
  ASSERT_TRUE(log.Load(Write(File({kRockItem}))));
  ASSERT_EQ(log.Items().size(), 1u);

  bool loaded = false;
  EXPECT_EQ(LoadCapturingWarning(File({}), loaded), "");
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(log.Items().empty());

  ASSERT_TRUE(log.Load(Write(File({kRockItem}))));
  // A missing file counts as a successful load of nothing: true, no warning, and the item just
  // loaded is gone.
  std::filesystem::remove(temp / "Tagvale.dat");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(log.Load(Path()));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(log.Items().empty());
}

// One value of every type the loader accepts, on a variant property, with the value expected.
struct ValueCase {
  const char* name;
  Bytes stored;
  Variant expected;
};

std::vector<ValueCase> VariantCases() {
  const QString text = QString::fromUtf8("Caf\xc3\xa9 \xf0\x9f\x8e\xb5");
  const Bytes utf8 = Text(text.toStdString());
  Bytes utf16;
  // Goes through UTF-16 units, not characters. The last character takes two units, so the stored
  // count is 7 here, while the UTF-8 form counts 10 bytes.
  for (const QChar ch : text) utf16 = utf16 + Le(ch.unicode(), 2);
  // Worked values: the extended 0xA000000000000000 is 1.25, its exponent word 0xC001 is a minus
  // sign and 0x4001 - 0x3FFF = 2, so -1.25 * 4 = -5. Currency is stored times 10000, so 123456
  // reads as 12.3456. A date counts days from 30 December 1899, with the half day as noon.
  return {
      {"short text", Bytes{6, 4} + Text("Rock"), QString("Rock")},
      {"long text", Bytes{12} + Le(4, 4) + Text("Rock"), QString("Rock")},
      {"UTF-16 text", Bytes{18} + Le(text.size(), 4) + utf16, text},
      {"UTF-8 text", Bytes{20} + Le(utf8.size(), 4) + utf8, text},
      {"false", Bytes{8}, false},
      {"true", Bytes{9}, true},
      {"null", Bytes{0}, VariantNull{}},
      {"unassigned", Bytes{13}, VariantEmpty{}},
      {"int8", Bytes{2, 0xFB}, qint64(-5)},
      {"int16", Bytes{3} + Le(static_cast<std::uint16_t>(-300), 2), qint64(-300)},
      {"int32", Bytes{4} + Le(100000, 4), qint64(100000)},
      {"int64", Bytes{19} + Le(1ull << 40, 8), qint64(1) << 40},
      {"extended", Bytes{5} + Le(0xC000000000000000ull, 8) + Bytes{0xFF, 0x3F}, 1.5},
      {"negative extended", Bytes{5} + Le(0xA000000000000000ull, 8) + Bytes{0x01, 0xC0}, -5.0},
      {"single", Bytes{15} + Le(0x40200000, 4), 2.5},
      {"double", Bytes{21} + DoubleBytes(-0.125), -0.125},
      {"currency", Bytes{16} + Le(123456, 8), 12.3456},
      {"date", Bytes{17} + DoubleBytes(39490.5), QDateTime(QDate(2008, 2, 12), QTime(12, 0))},
  };
}

TEST_F(ActivityLogTest, EveryValueTypeOfTheFormatReads) {
  for (const ValueCase& c : VariantCases()) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(log.Load(Write(File({Item(Name("OverrideID3TagTitle") + c.stored)}))));
    ASSERT_EQ(log.Items().size(), 1u);
    // Compares the type held as well as the value, so integers of every stored width must come out
    // as qint64.
    EXPECT_EQ(log.Items()[0].OverrideID3TagTitle, c.expected);
    if (std::holds_alternative<QString>(c.expected)) {
      // Texts of every form suit a text property too.
      ASSERT_TRUE(log.Load(Write(File({Item(Name("MP3FileName") + c.stored)}))));
      EXPECT_EQ(Variant(log.Items()[0].MP3FileName), c.expected);
    }
  }
}

TEST_F(ActivityLogTest, AllPropertiesReadAndNamesMatchInAnyLetterCase) {
  const Bytes item =
      Item(Name("mp3collection") + Bytes{6, 1} + Text("C") + Name("Folder") + Bytes{6, 1} +
           Text("F") + Name("OverrideID3TagArtist") + Bytes{8} + Name("ReplaceID3TagArtist") +
           Bytes{6, 2} + Text("RA") + Name("OverrideID3TagAlbum") + Bytes{9} +
           Name("ReplaceID3TagAlbum") + Bytes{6, 2} + Text("RB") + Name("OverrideID3TagTitle") +
           Bytes{9} + Name("OVERRIDEID3TAGTITLEPREFIX") + Bytes{8} + Name("MP3FileName") +
           Bytes{6, 5} + Text("a.mp3"));
  ASSERT_TRUE(log.Load(Write(File({item}))));
  ASSERT_EQ(log.Items().size(), 1u);
  // Filled by position. Each text differs from the others, so a value that lands in the wrong text
  // property shows.
  const ActivityLogItem expected{"C", "F", false, "RA", true, "RB", true, false, "a.mp3"};
  EXPECT_EQ(log.Items()[0], expected);
}

TEST_F(ActivityLogTest, ATruncatedOrDamagedFileGivesAnEmptyStoreAndAWarning) {
  // Every value type in one file, then cut short at every length.
  Bytes properties;
  for (const ValueCase& c : VariantCases())
    properties = properties + Name("OverrideID3TagTitle") + c.stored;
  const Bytes whole = File({Bytes{2, 1} + Item(properties), kRockItem});
  // The uncut file must load, or the failures below could come from one of its values instead of
  // the cut.
  ASSERT_TRUE(log.Load(Write(whole)));
  ASSERT_EQ(log.Items().size(), 2u);
  // Length 0 is an empty file, which is damage, unlike a missing one. The longest cut lacks only
  // the collection's end byte.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    // Refills the store each time, so that finding it empty shows the failed load cleared it.
    ASSERT_TRUE(log.Load(Write(File({kRockItem}))));
    bool loaded = true;
    const std::string warning =
        LoadCapturingWarning(Bytes(whole.begin(), whole.begin() + length), loaded);
    EXPECT_FALSE(loaded) << length;
    EXPECT_TRUE(log.Items().empty()) << length;
    EXPECT_NE(warning.find("Tagvale.dat"), std::string::npos) << length;
  }

  // Each entry breaks one rule. The lengths probe the limits: 0xFFFFFFFF is -1 as a signed 32-bit
  // number, and 0x40000000 UTF-16 units are 2^31 bytes, one more than such a number can hold.
  const std::pair<const char*, Bytes> damaged[] = {
      {"unknown property", File({Item(Name("Colour") + Bytes{6, 1} + Text("x"))})},
      {"Boolean in a text", File({Item(Name("MP3FileName") + kTrue)})},
      {"integer in a text", File({Item(Name("Folder") + Bytes{2, 1})})},
      {"identifier value", File({Item(Name("OverrideID3TagTitle") + Bytes{7, 1} + Text("x"))})},
      {"binary value", File({Item(Name("OverrideID3TagTitle") + Bytes{10} + Le(1, 4) + Bytes{0})})},
      {"no list start", File({Bytes{6} + kRockItem})},
      {"order number without item", File({Bytes{2, 1, 0}})},
      {"huge length", File({Item(Name("Folder") + Bytes{12} + Le(0x7FFFFFFF, 4))})},
      {"negative length", File({Item(Name("Folder") + Bytes{20} + Le(0xFFFFFFFF, 4))})},
      {"huge UTF-16 count",
       File({Item(Name("Folder") + Bytes{18} + Le(0x40000000, 4) + Text("ab"))})},
      {"date beyond any calendar",
       File({Item(Name("OverrideID3TagTitle") + Bytes{17} + DoubleBytes(1e300))})},
      {"missing end bytes", kCollection + kRockItem},
  };
  for (const auto& [name, bytes] : damaged) {
    // Starts as true, so that the false expected below can only come from Load.
    bool loaded = true;
    const std::string warning = LoadCapturingWarning(bytes, loaded);
    EXPECT_FALSE(loaded) << name;
    EXPECT_TRUE(log.Items().empty()) << name;
    EXPECT_NE(warning.find("cannot be read"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace tagvale
