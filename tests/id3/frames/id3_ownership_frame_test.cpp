/*
 * Checks how an ownership frame splits its body into price, purchase date and seller, and how it
 * writes them back. The body is an encoding byte, a price ended by a zero byte, eight date digits
 * and the seller. Odd bodies are read, saved and read again to show that unusable dates keep their
 * bytes, while later tests change the date or seller first.
 */
#include "id3/frames/id3_ownership_frame.h"

#include <gtest/gtest.h>

#include "id3_saved_tag.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

TEST(ID3OwnershipFrameTest, PurchaseDatesReadAsDatesOrAsTheSellersText) {
  struct Case {
    const char* what;
    Bytes body;
    std::string fields;
  };
  // Eight digits are taken as the date field even if no such day exists: "20070230Shop" gives no
  // date and the seller "Shop". With "2007022XShop" the eighth character is no digit, so the whole
  // text becomes the seller.
  const Case cases[] = {
      {"a date",
       B("\0USD9\0"
         "20070228Shop"),
       "price=USD9|date=2007-2-28|seller=Shop"},
      {"no eight digits",
       B("\0USD9\0"
         "2007022XShop"),
       "price=USD9|date=0-0-0|seller=2007022XShop"},
      {"a day that does not exist",
       B("\0USD9\0"
         "20070230Shop"),
       "price=USD9|date=0-0-0|seller=Shop"},
      {"the date written for none",
       B("\0USD9\0"
         "18991230Shop"),
       "price=USD9|date=0-0-0|seller=Shop"},
      {"a body ending after the price", B("\0USD9\0"), "price=USD9|date=0-0-0|seller="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SavedTag saved = SaveAgain(3, Frame23("OWNE", c.body));
    EXPECT_EQ(saved.frames, std::vector<std::string>{"OWNE " + c.fields});
    // Bytes that hold no date are kept where the date belongs.
    EXPECT_EQ(saved.firstFrame, Frame23("OWNE", c.body));
  }
}

TEST(ID3OwnershipFrameTest, ADateSetIsWrittenAndNoDateAsTheDayBeforeTheFirst) {
  TaggedFile file(Tag(3, 0,
                      Frame23("OWNE", B("\0USD9\0"
                                        "20070230Shop")),
                      100) +
                  Audio());
  file.Open();
  auto* owner = file.FrameAt<ID3OwnershipFrame>(0);
  // A new date replaces the kept "20070230", which would otherwise be written again.
  owner->SetDateOfPurch(ID3DateTime{2008, 3, 1, 0, 0, 0});
  file.controller.SaveTag();
  EXPECT_EQ(FirstFrameBytes(file.FileBytes()), Frame23("OWNE", B("\0USD9\0"
                                                                 "20080301Shop")));

  // An empty date is written as 18991230, which reads back as no date.
  owner->SetDateOfPurch(ID3DateTime{});
  file.controller.SaveTag();
  EXPECT_EQ(FirstFrameBytes(file.FileBytes()), Frame23("OWNE", B("\0USD9\0"
                                                                 "18991230Shop")));
}

// A seller set on a frame read without a date cannot be taken for one.
TEST(ID3OwnershipFrameTest, ANewSellerNeverReadsAsADate) {
  TaggedFile file(Tag(3, 0, Frame23("OWNE", B("\0USD9\0Shop")), 100) + Audio());
  file.Open();
  // Written straight after the price, this seller would read back as the date 2007-2-28 and the
  // seller " Shop".
  file.FrameAt<ID3OwnershipFrame>(0)->SetSeller("20070228 Shop");
  file.controller.SaveTag();
  file.Reopen();
  EXPECT_EQ(Dump(*file.FrameAt(0)), "price=USD9|date=0-0-0|seller=20070228 Shop");
}

TEST(ID3OwnershipFrameTest, BlankWithoutPriceSellerAndDate) {
  // Blank frames do not survive a save. The digits 18991230 count as no date, so they do not keep
  // a frame alive, but a real date does so even without price and seller.
  EXPECT_TRUE(SaveAgain(3, Frame23("OWNE", B("\0\0"))).frames.empty());
  EXPECT_TRUE(SaveAgain(3, Frame23("OWNE", B("\0\0"
                                             "18991230")))
                  .frames.empty());
  EXPECT_FALSE(SaveAgain(3, Frame23("OWNE", B("\0\0"
                                              "20070228")))
                   .frames.empty());
}

}  // namespace
}  // namespace tagvale::id3
