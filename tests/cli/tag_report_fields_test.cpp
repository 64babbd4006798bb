// `tagvale tags show` describes the frames that are not text frames with
// their decoded fields, each named as its frame kind names it.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "../id3/id3_test_tags.h"
#include "cli/tag_report.h"
#include "cli/tag_report_formats.h"
#include "test_files.h"

namespace tagvale {
namespace {

using namespace id3::testing;

// Puts the identifier, the kind and the decoded fields side by side in one object. Objects compare
// by key, so the order of the fields does not matter, but a missing or an extra field makes them
// differ.
QJsonObject ObjectOf(const FrameReport& frame) {
  QJsonObject object{{"id", frame.id}, {"kind", frame.kind}};
  for (const auto& [name, value] : frame.fields) object.insert(name, value);
  return object;
}

TEST(TagReportFieldsTest, EveryOtherKindShowsItsDecodedFields) {
  // The frames stand in the same order as the expected objects below. Some literals are split so
  // that an escape ends where it should: the C of "Cover" would be read as a hex digit after \x03,
  // and the 2 of the date as an octal digit after \0.
  const Bytes frames =
      Frame23("APIC", B("\0image/png\0\x03"
                        "Cover\0\x89PNG")) +
      Frame23("APIC", B("\0-->\0\x04\0http://example.com/b.jpg")) +
      Frame23("GEOB", B("\0text/plain\0a.txt\0Notes\0hello")) +
      Frame23("AENC", B("owner\0\0\x01\0\x02info")) + Frame23("COMM", B("\0engD\0one\0two")) +
      Frame23("USER", B("\0engTerms")) + Frame23("TXXX", B("\0Key\0Value")) +
      Frame23("WOAR", B("http://a/")) + Frame23("WXXX", B("\0Home\0http://h/")) +
      Frame23("IPLS", B("\0Mixer\0Ann\0")) +
      Frame23("OWNE", B("\0USD9\0"
                        "20070228Shop")) +
      Frame23("PCNT", B("\x01\0\0\0\x02")) + Frame23("POPM", B("a@b\0\xC8\0\0\0\x05"));
  // ReadTagReport takes a path, so the tag is first written to a real file, followed by audio.
  tagvale::test::TempDir dir;
  tagvale::test::WriteFileBytes(dir / "a.mp3", Tag(3, 0, frames, 20) + Audio());
  const TagReport report = ReadTagReport(QByteArray::fromStdString((dir / "a.mp3").string()));
  // Some values are worked out from the bytes. The five counter bytes 01 00 00 00 02 give
  // 0x100000002, which does not fit in 32 bits, and the rating byte C8 gives 200. A picture of
  // type "-->" holds a link in place of image data, so it has a url and a dataSize of 0.
  const QJsonObject expected[] = {
      {{"id", "APIC"},
       {"kind", "picture"},
       {"mimeType", "image/png"},
       {"pictureType", 3},
       {"description", "Cover"},
       {"dataSize", 4}},
      {{"id", "APIC"},
       {"kind", "picture"},
       {"mimeType", "-->"},
       {"pictureType", 4},
       {"description", ""},
       {"url", "http://example.com/b.jpg"},
       {"dataSize", 0}},
      {{"id", "GEOB"},
       {"kind", "object"},
       {"mimeType", "text/plain"},
       {"fileName", "a.txt"},
       {"description", "Notes"},
       {"dataSize", 5}},
      {{"id", "AENC"},
       {"kind", "encryption"},
       {"owner", "owner"},
       {"previewStart", 1},
       {"previewLength", 2},
       {"dataSize", 4}},
      {{"id", "COMM"},
       {"kind", "content"},
       {"language", "eng"},
       {"description", "D"},
       {"text", "one"},
       {"values", QJsonArray{"one", "two"}}},
      {{"id", "USER"}, {"kind", "terms"}, {"language", "eng"}, {"text", "Terms"}},
      {{"id", "TXXX"}, {"kind", "usertext"}, {"description", "Key"}, {"value", "Value"}},
      {{"id", "WOAR"}, {"kind", "link"}, {"url", "http://a/"}},
      {{"id", "WXXX"}, {"kind", "userlink"}, {"description", "Home"}, {"url", "http://h/"}},
      {{"id", "IPLS"}, {"kind", "people"}, {"entries", QJsonArray{QJsonArray{"Mixer", "Ann"}}}},
      {{"id", "OWNE"},
       {"kind", "ownership"},
       {"price", "USD9"},
       {"date", "2007-02-28"},
       {"seller", "Shop"}},
      {{"id", "PCNT"}, {"kind", "counter"}, {"counter", qint64{0x100000002}}},
      {{"id", "POPM"},
       {"kind", "popularimeter"},
       {"email", "a@b"},
       {"rating", 200},
       {"counter", 5}},
  };
  // The sizes must agree before the loop, which uses one index for both lists.
  ASSERT_EQ(report.frames.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(ObjectOf(report.frames[i]), expected[i]) << i;
  }
  // The text form is checked on one frame that has both sorts of value: texts are quoted and
  // numbers are not.
  EXPECT_TRUE(TagReportText(report).contains(
      "  POPM (popularimeter) email=\"a@b\" rating=200 counter=5\n"));
}

}  // namespace
}  // namespace tagvale
