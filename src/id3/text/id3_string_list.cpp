/*
 * Keeps an 8-bit and a wide list of the same items in step, and copies items between lists of
 * different encodings. A change on one side is converted into the other, and then the owner is
 * told.
 */
#include "id3/text/id3_string_list.h"

#include "id3/text/id3_text_codec.h"
#include "id3/text/id3_text_string.h"

namespace tagvale::id3 {

namespace {

std::vector<std::u16string> ToWide(const std::vector<std::string>& items) {
  std::vector<std::u16string> wide;
  wide.reserve(items.size());
  for (const std::string& item : items) wide.push_back(Utf8ToUtf16(item));
  return wide;
}

std::vector<std::string> ToAnsi(const std::vector<std::u16string>& items) {
  std::vector<std::string> ansi;
  ansi.reserve(items.size());
  for (const std::u16string& item : items) ansi.push_back(Utf16ToUtf8(item));
  return ansi;
}

}  // namespace

ID3MirroredLists::ID3MirroredLists(const ID3MirroredLists& other) {
  *this = other;
  // The hooks capture `this`, so a copy needs its own; the assignment above brings over the items
  // alone.
  Connect();
}

// Leaves the hooks and onChange_ of this object as they are and tells nobody.
ID3MirroredLists& ID3MirroredLists::operator=(const ID3MirroredLists& other) {
  ansi_.AssignSilently(other.ansi_.Items());
  wide_.AssignSilently(other.wide_.Items());
  return *this;
}

void ID3MirroredLists::AssignSilently(std::vector<std::string> items) {
  // The wide side goes first, because the next line moves the items away.
  wide_.AssignSilently(ToWide(items));
  ansi_.AssignSilently(std::move(items));
}

void ID3MirroredLists::Connect() {
  ansi_.SetOnChange([this] {
    // The silent form keeps the two hooks from calling each other without end. It runs before
    // onChange_, so the owner finds both lists equal.
    wide_.AssignSilently(ToWide(ansi_.Items()));
    if (onChange_) onChange_();
  });
  wide_.SetOnChange([this] {
    ansi_.AssignSilently(ToAnsi(wide_.Items()));
    if (onChange_) onChange_();
  });
}

// Appends to the target without clearing it. The encodings choose which list of each pair is used.
void ConvertList(const ID3StringList& source, const ID3WideStringList& sourceW,
                 ID3Encoding sourceEncoding, ID3StringList& target, ID3WideStringList& targetW,
                 ID3Encoding targetEncoding) {
  CheckEncoding(sourceEncoding);
  CheckEncoding(targetEncoding);
  bool sourceWide = sourceEncoding != ienISO_8859_1;
  bool targetWide = targetEncoding != ienISO_8859_1;
  if (!sourceWide && !targetWide) {
    // Iterates over a copy, since Add may reallocate the very list being read when source and
    // target are one.
    for (const auto& item : std::vector<std::string>(source.Items())) target.Add(item);
  } else if (!sourceWide && targetWide) {
    for (const auto& item : source) targetW.Add(Utf8ToUtf16(item));
  } else if (sourceWide && !targetWide) {
    for (const auto& item : sourceW) target.Add(Utf16ToUtf8(item));
  } else {
    for (const auto& item : std::vector<std::u16string>(sourceW.Items())) targetW.Add(item);
  }
}

}  // namespace tagvale::id3
