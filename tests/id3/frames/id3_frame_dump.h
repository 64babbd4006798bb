// The fields of a frame of any kind that is not a text frame as one line,
// "name=value|name=value|...", so that tests compare what a frame holds in
// one expectation. Binary data is shown as hexadecimal bytes.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "id3/frames/id3_audio_encryption_frame.h"
#include "id3/frames/id3_binary_frame.h"
#include "id3/frames/id3_content_frame.h"
#include "id3/frames/id3_double_list_frame.h"
#include "id3/frames/id3_general_obj_frame.h"
#include "id3/frames/id3_ownership_frame.h"
#include "id3/frames/id3_picture_frame.h"
#include "id3/frames/id3_play_counter_frame.h"
#include "id3/frames/id3_popularimeter_frame.h"
#include "id3/frames/id3_terms_of_use_frame.h"
#include "id3/frames/id3_url_frame.h"
#include "id3/frames/id3_url_user_frame.h"
#include "id3/frames/id3_user_frame.h"

namespace tagvale::id3::testing {

// Gives two lower-case digits per byte without separators, so 0x6E becomes "6e". No bytes give an
// empty string.
inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t byte : bytes) {
    // The high half goes first. Both halves lie between 0 and 15, so the index stays within the
    // digits.
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0xF]);
  }
  return hex;
}

// Tries one class after another. Pictures, general objects and audio encryption write their own
// fields with a closing "|" and go on to the data at the end, while the other kinds return at
// once. A dynamic_cast also matches derived classes, so a new class that derives from one tested
// here needs its branch before that of its base. A frame that matches nothing gives an empty
// string.
inline std::string Dump(const ID3Frame& frame) {
  std::ostringstream out;
  if (const auto* f = dynamic_cast<const ID3PictureFrame*>(&frame)) {
    // The conversion to int makes the stream print a number, where a byte-sized type would come
    // out as a character.
    out << "mime=" << f->MIMEType() << "|type=" << int{f->PictureType()}
        << "|desc=" << f->Description() << "|url=" << f->URL() << "|";
  } else if (const auto* f = dynamic_cast<const ID3GeneralObjFrame*>(&frame)) {
    out << "mime=" << f->MIMEType() << "|file=" << f->FileName()
        << "|desc=" << f->ContentDescription() << "|";
  } else if (const auto* f = dynamic_cast<const ID3AudioEncryptionFrame*>(&frame)) {
    out << "owner=" << f->OwnerID() << "|start=" << f->PreviewStart()
        << "|length=" << f->PreviewLength() << "|";
  } else if (const auto* f = dynamic_cast<const ID3ContentFrame*>(&frame)) {
    return "lang=" + f->Language() + "|desc=" + f->Description() + "|text=" + f->Text();
  } else if (const auto* f = dynamic_cast<const ID3TermsOfUseFrame*>(&frame)) {
    return "lang=" + f->Language() + "|text=" + f->Text();
  } else if (const auto* f = dynamic_cast<const ID3UserFrame*>(&frame)) {
    out << "desc=" << f->Description() << "|value=" << f->Value();
    // Further values repeat the label, as in "desc=Key|value=A|value=B", so a lost or added value
    // changes the line.
    for (const std::string& value : f->FurtherValues()) out << "|value=" << value;
    return out.str();
  } else if (const auto* f = dynamic_cast<const ID3URLFrame*>(&frame)) {
    return "url=" + f->URL();
  } else if (const auto* f = dynamic_cast<const ID3URLUserFrame*>(&frame)) {
    return "desc=" + f->Description() + "|url=" + f->URL();
  } else if (const auto* f = dynamic_cast<const ID3DoubleListFrame*>(&frame)) {
    out << "list=";
    // The comma goes before every entry but the first. Entries already read "name=value", which
    // gives lines such as "list=Mixer=Ann,Producer=Bob".
    for (int i = 0; i < f->List().Count(); ++i) out << (i > 0 ? "," : "") << f->List()[i];
    return out.str();
  } else if (const auto* f = dynamic_cast<const ID3OwnershipFrame*>(&frame)) {
    const ID3DateTime& date = f->DateOfPurch();
    // Month and day are printed without leading zeros: a stored 20070228 shows as 2007-2-28.
    out << "price=" << f->PricePayed() << "|date=" << date.Year << "-" << date.Month << "-"
        << date.Day << "|seller=" << f->Seller();
    return out.str();
  } else if (const auto* f = dynamic_cast<const ID3PlayCounterFrame*>(&frame)) {
    // Uses the full value because Counter() stops at 0xFFFFFFFF and would hide differences above
    // it.
    out << "counter=" << f->FullCounter();
    return out.str();
  } else if (const auto* f = dynamic_cast<const ID3PopularimeterFrame*>(&frame)) {
    out << "email=" << f->EMailAddress() << "|rating=" << int{f->Rating()}
        << "|counter=" << f->FullCounter();
    return out.str();
  }
  // Completes the line of the three kinds above that carry data, and is the whole line for a plain
  // binary frame, for example "data=01020304".
  if (const auto* f = dynamic_cast<const ID3BinaryFrame*>(&frame)) out << "data=" << Hex(f->Data());
  return out.str();
}

}  // namespace tagvale::id3::testing
