// One row per frame identifier that is not a text frame (those have their
// own table): a body as other taggers write it, the fields it reads as, and
// the same body written back in every version that has the frame. A test
// fails when an identifier has no row, so a kind added later cannot go
// untested.
#include <gtest/gtest.h>

#include "../id3_test_tags.h"
#include "id3/frames/id3_custom_text_frame.h"
#include "id3/frames/id3_frame_rules.h"
#include "id3/id3_frame_registry.h"
#include "id3_frame_dump.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

struct Row {
  ID3FrameID id;
  Bytes body;          // the ID3v2.3 and 2.4 body
  std::string fields;  // Dump() of the frame read
  Bytes body2_2 = {};  // the ID3v2.2 body where its layout differs
};

const Bytes kPng = B("\x89PNG\r\n\x1A\n\0\0\0\rIHDR");
const Bytes kOpaque = B("owner\0\x01\x02\x03");
const std::string kOpaqueFields = "data=" + Hex(kOpaque);

const std::vector<Row> kRows = {
    {fiAudioCrypto, B("owner\0\0\x01\0\x02info"), "owner=owner|start=1|length=2|data=696e666f"},
    {fiPicture,
     B("\0image/png\0\x03"
       "Cover\0") +
         kPng,
     "mime=image/png|type=3|desc=Cover|url=|data=" + Hex(kPng),
     B("\0PNG\x03"
       "Cover\0") +
         kPng},
    {fiAudioSeekPoint, kOpaque, kOpaqueFields},
    {fiComment, B("\0engDesc\0Nice"), "lang=eng|desc=Desc|text=Nice"},
    {fiCommercial, kOpaque, kOpaqueFields},
    {fiCryptoReg, kOpaque, kOpaqueFields},
    {fiEqualization2, kOpaque, kOpaqueFields},
    {fiEqualization, kOpaque, kOpaqueFields},
    {fiEventTiming, kOpaque, kOpaqueFields},
    {fiGeneralObject, B("\0text/plain\0a.txt\0Notes\0hello"),
     "mime=text/plain|file=a.txt|desc=Notes|data=68656c6c6f"},
    {fiGroupingReg, kOpaque, kOpaqueFields},
    {fiInvolvedPeople, B("\0Mixer\0Ann\0Producer\0Bob\0"), "list=Mixer=Ann,Producer=Bob"},
    {fiLinkedInfo, kOpaque, kOpaqueFields},
    {fiCDID, B("\x01\x02\x03\x04"), "data=01020304"},
    {fiMPEGLookup, kOpaque, kOpaqueFields},
    {fiOwnership,
     B("\0USD9.99\0"
       "20070228Shop"),
     "price=USD9.99|date=2007-2-28|seller=Shop"},
    {fiPrivate, kOpaque, kOpaqueFields},
    {fiPlayCounter, B("\0\0\x01\0"), "counter=256"},
    {fiPopularimeter, B("a@b.c\0\xC8\0\0\0\x05"), "email=a@b.c|rating=200|counter=5"},
    {fiPositionsync, kOpaque, kOpaqueFields},
    {fiBufferSize, kOpaque, kOpaqueFields},
    {fiVolumeAdj2, kOpaque, kOpaqueFields},
    {fiVolumeAdj, kOpaque, kOpaqueFields},
    {fiReverb, kOpaque, kOpaqueFields},
    {fiSeekFrame, kOpaque, kOpaqueFields},
    {fiSignature, kOpaque, kOpaqueFields},
    {fiSyncedLyrics, kOpaque, kOpaqueFields},
    {fiSyncedTempo, kOpaque, kOpaqueFields},
    {fiInvolvedPeople2, B("\0Mixer\0Ann\0"), "list=Mixer=Ann"},
    {fiMusicianCreditList, B("\0Guitar\0Carl\0Drums\0Dee\0"), "list=Guitar=Carl,Drums=Dee"},
    {fiUserText, B("\0Key\0Value"), "desc=Key|value=Value"},
    {fiUniqueFileID, kOpaque, kOpaqueFields},
    {fiTermsOfUse, B("\0engTerms"), "lang=eng|text=Terms"},
    {fiUnsyncedLyrics, B("\0engVerse\0La la"), "lang=eng|desc=Verse|text=La la"},
    {fiWWWCommercialInfo, B("http://shop.example/"), "url=http://shop.example/"},
    {fiWWWCopyright, B("http://example.com/c"), "url=http://example.com/c"},
    {fiWWWAudioFile, B("http://example.com/f"), "url=http://example.com/f"},
    {fiWWWArtist, B("http://example.com/a"), "url=http://example.com/a"},
    {fiWWWAudioSource, B("http://example.com/s"), "url=http://example.com/s"},
    {fiWWWRadioPage, B("http://radio.example/"), "url=http://radio.example/"},
    {fiWWWPayment, B("http://pay.example/"), "url=http://pay.example/"},
    {fiWWWPublisher, B("http://label.example/"), "url=http://label.example/"},
    {fiWWWUser, B("\0Home\0http://example.com/"), "desc=Home|url=http://example.com/"},
    {fiMetaCrypto, kOpaque, kOpaqueFields},
    {fiMetaCompression, kOpaque, kOpaqueFields},
};

bool IsTextFrameID(ID3FrameID id) {
  return FrameClassFor(id).InheritsFrom(ID3CustomTextFrame::Class());
}

const Row* RowOf(ID3FrameID id) {
  for (const Row& row : kRows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

TEST(ID3FrameRowsTest, EveryIdentifierThatIsNoTextFrameHasARow) {
  for (int i = fiUnknownFrame + 1; i < kFrameIDCount; ++i) {
    auto id = static_cast<ID3FrameID>(i);
    if (!IsTextFrameID(id)) {
      EXPECT_NE(RowOf(id), nullptr) << FrameIDToText(id, 4) << FrameIDToText(id, 3);
    }
  }
}

// The frame of a row in a tag of `major`, behind a blank title frame that
// a save purges, so that saving writes the tag anew.
struct RowTag {
  Bytes frame;
  Bytes tag;
};

RowTag TagOfRow(const Row& row, std::uint8_t major) {
  std::string name = FrameIDToText(row.id, major == 2 ? 3 : 4);
  const Bytes& body = major == 2 && !row.body2_2.empty() ? row.body2_2 : row.body;
  Bytes frame = major == 2   ? Frame22(name, body)
                : major == 3 ? Frame23(name, body)
                             : Frame24(name, body);
  Bytes blank = major == 2   ? Frame22("TT2", B("\0"))
                : major == 3 ? Frame23("TIT2", B("\0"))
                             : Frame24("TIT2", B("\0"));
  return {frame, Tag(major, 0, frame + blank, 100) + Audio()};
}

template <typename Check>
void ForEveryVersionOf(const Row& row, Check check) {
  for (std::uint8_t major : {2, 3, 4}) {
    auto version = static_cast<ID3Version>(major - 1);
    if (FrameIDToText(row.id, major == 2 ? 3 : 4).empty()) continue;
    if (!FrameAllowedIn(row.id, version)) continue;
    SCOPED_TRACE(FrameIDToText(row.id, 4) + " in ID3v2." + std::to_string(major));
    check(major);
  }
}

TEST(ID3FrameRowsTest, EveryRowReadsItsFieldsAndIsWrittenBackByteForByte) {
  for (const Row& row : kRows) {
    ForEveryVersionOf(row, [&](std::uint8_t major) {
      RowTag rowTag = TagOfRow(row, major);
      TaggedFile file(rowTag.tag);
      file.Open();
      ID3Frame* frame = file.FrameAt(0);
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(&frame->FrameClass(), &FrameClassFor(row.id));
      EXPECT_FALSE(frame->IsRaw());
      EXPECT_EQ(Dump(*frame), row.fields);
      EXPECT_TRUE(frame->ValidateFrame(fcaReport));
      file.controller.SaveTag();
      EXPECT_EQ(file.controller.Frames().Count(), 1);
      EXPECT_EQ(FirstFrameBytes(file.FileBytes()), rowTag.frame);
    });
  }
}

// The writer checks that a body has exactly DataSizeFor bytes, so a save in
// each encoding shows that the size follows the encoding; the fields come
// back the same from each.
TEST(ID3FrameRowsTest, EveryRowKeepsItsFieldsInEveryEncoding) {
  for (const Row& row : kRows) {
    ForEveryVersionOf(row, [&](std::uint8_t major) {
      for (ID3Encoding encoding : {ienISO_8859_1, ienUTF_16, ienUTF_16BE, ienUTF_8}) {
        SCOPED_TRACE(encoding);
        TaggedFile file(TagOfRow(row, major).tag);
        file.Open();
        file.FrameAt(0)->SetEncoding(encoding);
        file.controller.SaveTag();
        file.Reopen();
        EXPECT_EQ(Dump(*file.FrameAt(0)), row.fields);
      }
    });
  }
}

}  // namespace
}  // namespace tagvale::id3
