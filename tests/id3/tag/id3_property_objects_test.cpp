// The tag component's property objects of the frames that are not text
// frames: Web, UserDefinedText, UserDefinedWeb, InvolvedPeople, Owner,
// Popularimeter and PlayCounter.
#include <gtest/gtest.h>

#include <functional>

#include "../frames/id3_frame_dump.h"
#include "../id3_test_tags.h"
#include "id3/tag/id3_tag.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

class ID3PropertyObjectsTest : public ::testing::Test {
 protected:
  void Open(const Bytes& bytes) {
    tagvale::test::WriteFileBytes(path_, bytes);
    tag_.SetFileName(path_.string());
    tag_.OpenTag();
  }
  std::vector<std::string> Frames() const {
    std::vector<std::string> frames;
    for (const auto& frame : tag_.Frames())
      frames.push_back(frame->FrameName() + " " + Dump(*frame));
    return frames;
  }

  tagvale::test::TempDir dir_;
  std::filesystem::path path_ = dir_ / "song.mp3";
  ID3Tag tag_;
};

// Ties a frame ID to the getter and setter of its property, as member pointers, so that one loop
// can drive the whole table.
struct WebProperty {
  ID3FrameID id;
  std::string (ID3Web::*get)() const;
  void (ID3Web::*set)(const std::string&);
};

// A row added here also changes the frame count that the test of written web links expects.
const WebProperty kWebProperties[] = {
    {fiWWWArtist, &ID3Web::Artist, &ID3Web::SetArtist},
    {fiWWWAudioFile, &ID3Web::AudioFile, &ID3Web::SetAudioFile},
    {fiWWWAudioSource, &ID3Web::AudioSource, &ID3Web::SetAudioSource},
    {fiWWWCommercialInfo, &ID3Web::CommercialInfo, &ID3Web::SetCommercialInfo},
    {fiWWWCopyright, &ID3Web::Copyright, &ID3Web::SetCopyright},
    {fiWWWPayment, &ID3Web::Payment, &ID3Web::SetPayment},
    {fiWWWPublisher, &ID3Web::Publisher, &ID3Web::SetPublisher},
    {fiWWWRadioPage, &ID3Web::RadioPage, &ID3Web::SetRadioPage},
};

// On a closed component the setters do nothing and raise no error, and the getters give empty
// strings, zeros or an index of -1.
TEST_F(ID3PropertyObjectsTest, AClosedComponentReadsEmptyValuesAndIgnoresWrites) {
  tagvale::test::WriteFileBytes(path_, Audio());
  tag_.SetFileName(path_.string());
  for (const WebProperty& property : kWebProperties) {
    (tag_.Web().*property.set)("http://a/");
    EXPECT_EQ((tag_.Web().*property.get)(), "");
  }
  EXPECT_EQ(tag_.UserDefinedText().ItemIndex(), -1);
  EXPECT_EQ(tag_.UserDefinedText().ItemCount(), 0);
  tag_.UserDefinedText().SetValue("v");
  EXPECT_EQ(tag_.UserDefinedText().Value(), "");
  EXPECT_EQ(tag_.UserDefinedWeb().ItemIndex(), -1);
  tag_.UserDefinedWeb().SetURL("http://a/");
  EXPECT_EQ(tag_.UserDefinedWeb().URL(), "");
  tag_.InvolvedPeople().SetJob("Mixer");
  EXPECT_EQ(tag_.InvolvedPeople().ItemCount(), 0);
  EXPECT_EQ(tag_.InvolvedPeople().Job(), "");
  tag_.Owner().SetSeller("Shop");
  tag_.Owner().SetDatePurchased(ID3DateTime{2007, 2, 28});
  EXPECT_EQ(tag_.Owner().Seller(), "");
  EXPECT_TRUE(tag_.Owner().DatePurchased().IsZero());
  tag_.Popularimeter().SetRating(5);
  tag_.Popularimeter().SetCounter(5);
  EXPECT_EQ(tag_.Popularimeter().Rating(), 0);
  EXPECT_EQ(tag_.Popularimeter().Counter(), 0u);
  tag_.SetPlayCounter(5);
  EXPECT_EQ(tag_.PlayCounter(), 0u);
  tag_.Images().Infos().SetCoverFront("Cover");
  EXPECT_EQ(tag_.Images().Infos().CoverFront(), "");
  // Opening a file without a tag must show no frames, which proves that none of the writes above
  // was held back and applied later.
  tag_.OpenTag();
  EXPECT_EQ(tag_.FrameCount(), 0);
}

TEST_F(ID3PropertyObjectsTest, AWebLinkWrittenAddsItsFrameOnceAndThenChangesIt) {
  Open(Audio());
  for (const WebProperty& property : kWebProperties) {
    SCOPED_TRACE(FrameIDToText(property.id, 4));
    (tag_.Web().*property.set)("http://a/");
    (tag_.Web().*property.set)("http://b/");
    EXPECT_EQ((tag_.Web().*property.get)(), "http://b/");
    // The second write has to find the frame added by the first; if it added another, the count
    // would be 2.
    EXPECT_EQ(tag_.Frames().CountFramesOf(property.id), 1);
  }
  // One frame for each of the eight rows of kWebProperties.
  EXPECT_EQ(tag_.FrameCount(), 8);
}

// UserDefinedText and UserDefinedWeb show the frame at ItemIndex.
struct IndexedCase {
  // Wraps what differs between the two objects, so that the index rules are tested once for both:
  // access to the object, its value, its setter and the bytes of a stored frame.
  const char* name;
  std::function<ID3IndexedFrames&(ID3Tag&)> object;
  std::function<std::string(ID3Tag&)> value;
  std::function<void(ID3Tag&, const std::string&)> setValue;
  std::function<Bytes(const char*)> frame;
};

// The lambdas for `object` spell out a reference as return type. Without it they would return by
// value, and an index set on the copy would not reach the tag. The frame bodies are the encoding
// byte 0, the description "D", a NUL and the value.
const IndexedCase kIndexedCases[] = {
    {"UserDefinedText", [](ID3Tag& t) -> ID3IndexedFrames& { return t.UserDefinedText(); },
     [](ID3Tag& t) { return t.UserDefinedText().Value(); },
     [](ID3Tag& t, const std::string& v) { t.UserDefinedText().SetValue(v); },
     [](const char* value) { return Frame23("TXXX", B("\0D\0") + B(std::string_view(value))); }},
    {"UserDefinedWeb", [](ID3Tag& t) -> ID3IndexedFrames& { return t.UserDefinedWeb(); },
     [](ID3Tag& t) { return t.UserDefinedWeb().URL(); },
     [](ID3Tag& t, const std::string& v) { t.UserDefinedWeb().SetURL(v); },
     [](const char* url) { return Frame23("WXXX", B("\0D\0") + B(std::string_view(url))); }},
};

TEST_F(ID3PropertyObjectsTest, AnIndexBeyondTheFramesIsLoweredToTheLast) {
  for (const IndexedCase& c : kIndexedCases) {
    SCOPED_TRACE(c.name);
    Open(Tag(3, 0, c.frame("one") + c.frame("two") + c.frame("three"), 50) + Audio());
    ID3IndexedFrames& object = c.object(tag_);
    EXPECT_EQ(object.ItemCount(), 3);
    // Three frames have the indexes 0 to 2, so 5 is lowered to 2.
    object.SetItemIndex(5);
    EXPECT_EQ(object.ItemIndex(), 2);
    EXPECT_EQ(c.value(tag_), "three");
    object.SetItemIndex(1);
    // Writes go to the frame at the current index, here the second, and not to the first or the
    // last.
    c.setValue(tag_, "deux");
    EXPECT_EQ(c.value(tag_), "deux");
    tag_.CloseTag();
  }
}

TEST_F(ID3PropertyObjectsTest, WithoutFramesOrWithANegativeIndexNothingIsReadOrWritten) {
  for (const IndexedCase& c : kIndexedCases) {
    SCOPED_TRACE(c.name);
    Open(Audio());
    ID3IndexedFrames& object = c.object(tag_);
    EXPECT_EQ(object.ItemIndex(), -1);
    EXPECT_EQ(c.value(tag_), "");
    // Unlike the web links, an indexed object adds no frame when there is none to write to.
    c.setValue(tag_, "x");
    EXPECT_EQ(tag_.FrameCount(), 0);
    tag_.CloseTag();

    Open(Tag(3, 0, c.frame("one"), 50) + Audio());
    object.SetItemIndex(-3);
    // A negative index is kept as given; only the upper end is adjusted. It selects no frame, so
    // reading gives an empty string.
    EXPECT_EQ(object.ItemIndex(), -3);
    EXPECT_EQ(c.value(tag_), "");
    c.setValue(tag_, "x");
    // Returning to index 0 shows "one", so the write at index -3 did not fall on the first frame.
    object.SetItemIndex(0);
    EXPECT_EQ(c.value(tag_), "one");
    tag_.CloseTag();
  }
  Open(Tag(3, 0, Frame23("TXXX", B("\0Mood\0Calm")), 50) + Audio());
  EXPECT_EQ(tag_.UserDefinedText().Description(), "Mood");
  // Changes the description alone; the value "Calm" stays in the same frame.
  tag_.UserDefinedText().SetDescription("Feel");
  EXPECT_EQ(Frames(), std::vector<std::string>{"TXXX desc=Feel|value=Calm"});
}

TEST_F(ID3PropertyObjectsTest, InvolvedPeopleChangeTheEntryAtTheirIndex) {
  // The frame holds pairs of strings. Person gives the first string of a pair and Job the second,
  // so the first entry reads "Mixer" and "Ann".
  Open(Tag(3, 0, Frame23("IPLS", B("\0Mixer\0Ann\0Producer\0Bob\0")), 50) + Audio());
  ID3Ipl& people = tag_.InvolvedPeople();
  EXPECT_EQ(people.ItemCount(), 2);
  EXPECT_EQ(people.Person(), "Mixer");
  EXPECT_EQ(people.Job(), "Ann");
  people.SetJob("Bob");
  EXPECT_EQ(Frames(), std::vector<std::string>{"IPLS list=Mixer=Bob,Producer=Bob"});
  // With two entries the last index is 1, so 7 is lowered to it and the next write changes the
  // "Producer" entry.
  people.SetItemIndex(7);
  EXPECT_EQ(people.ItemIndex(), 1);
  people.SetPerson("Engineer");
  EXPECT_EQ(Frames(), std::vector<std::string>{"IPLS list=Mixer=Bob,Engineer=Bob"});
  people.SetItemIndex(-1);
  EXPECT_EQ(people.Person(), "");
  // At index -1 the write is dropped, and the list below is the same as before.
  people.SetPerson("Nobody");
  EXPECT_EQ(Frames(), std::vector<std::string>{"IPLS list=Mixer=Bob,Engineer=Bob"});
}

TEST_F(ID3PropertyObjectsTest, InvolvedPeopleNeverAddAnEntry) {
  Open(Audio());
  tag_.InvolvedPeople().SetItemIndex(0);
  tag_.InvolvedPeople().SetPerson("Mixer");
  // The tag now has an IPLS frame, but its list is empty: the write did not create the entry at
  // index 0.
  EXPECT_EQ(Frames(), std::vector<std::string>{"IPLS list="});
  // ID3v2.4 no longer has IPLS, so the save is held to version 2.3. The frame without entries is
  // purged by it.
  tag_.SetWriteVersionPolicy(vp2_3);
  tag_.SaveTag();
  EXPECT_EQ(tag_.FrameCount(), 0);
}

TEST_F(ID3PropertyObjectsTest, OwnerPopularimeterAndPlayCounterUseTheFirstFrameOrAddOne) {
  // A POPM body is the address, a NUL, one rating byte and here a four-byte counter, high byte
  // first. The properties show the first of the two frames, and the second must come through
  // unchanged.
  Open(Tag(3, 0,
           Frame23("POPM", B("a@b\0\x05\0\0\0\x01")) + Frame23("POPM", B("c@d\0\x06\0\0\0\x02")),
           50) +
       Audio());
  EXPECT_EQ(tag_.Popularimeter().EMailAddress(), "a@b");
  EXPECT_EQ(tag_.Popularimeter().Rating(), 5);
  EXPECT_EQ(tag_.Popularimeter().Counter(), 1u);
  // 0x1FF is 511, more than the one rating byte can hold; the frame ends up with 255.
  tag_.Popularimeter().SetRating(0x1FF);
  tag_.Popularimeter().SetCounter(9);
  // This first write adds the OWNE frame. The date and the seller then go into the same frame, and
  // PCNT follows it, as new frames are put at the end.
  tag_.Owner().SetPrice("USD1");
  tag_.Owner().SetDatePurchased(ID3DateTime{2007, 2, 28});
  tag_.Owner().SetSeller("Shop");
  tag_.SetPlayCounter(3);
  EXPECT_EQ(Frames(),
            (std::vector<std::string>{
                "POPM email=a@b|rating=255|counter=9", "POPM email=c@d|rating=6|counter=2",
                "OWNE price=USD1|date=2007-2-28|seller=Shop", "PCNT counter=3"}));
  tag_.SaveTag();
  tag_.CloseTag();
  tag_.OpenTag();
  EXPECT_EQ(tag_.Owner().Price(), "USD1");
  EXPECT_EQ(tag_.Owner().DatePurchased(), (ID3DateTime{2007, 2, 28}));
  EXPECT_EQ(tag_.Owner().Seller(), "Shop");
  EXPECT_EQ(tag_.PlayCounter(), 3u);
}

}  // namespace
}  // namespace tagvale::id3
