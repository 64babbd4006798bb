/*
 * Decides whether two frames of one identifier are duplicates and finds the earlier one. The index
 * groups keys by identifier, fields and case-folded text, and EarlierOf then applies within a
 * group the rule that SameDuplicateKey applies to a pair.
 */
#include "id3/id3_duplicate_key.h"

#include <utility>

namespace tagvale::id3 {

namespace {

// Identifier, fields and folded text in one string, each part preceded by
// its length so that no two keys run together.
std::string GroupName(ID3FrameID id, const ID3DuplicateKey& key) {
  const std::u16string folded = CaseFolded(key.Text);
  std::string name =
      std::to_string(id) + ':' + std::to_string(key.Fields.size()) + ':' + key.Fields + ':';
  // The text comes last, so it needs no length before it. Each unit gives two bytes, high byte
  // first.
  for (char16_t c : folded) {
    name.push_back(static_cast<char>(c >> 8));
    name.push_back(static_cast<char>(c & 0xFF));
  }
  return name;
}

}  // namespace

bool SameDuplicateKey(const ID3DuplicateKey& a, const ID3DuplicateKey& b) {
  if (a.Fields != b.Fields) return false;
  if (a.Latin1 && b.Latin1) return a.Text == b.Text;
  return CaseFolded(a.Text) == CaseFolded(b.Text);
}

ID3DuplicateKey FieldsDuplicateKey(std::string fields) {
  return ID3DuplicateKey{std::move(fields), {}, true};
}

ID3DuplicateKey TextDuplicateKey(std::string fields, const ID3TextString& text,
                                 ID3Encoding encoding) {
  return ID3DuplicateKey{std::move(fields), text.Wide(), encoding == ienISO_8859_1};
}

ID3Frame* ID3DuplicateIndex::EarlierOf(ID3Frame* frame, ID3FrameID id, const ID3DuplicateKey& key) {
  Group& group = groups_[GroupName(id, key)];
  ID3Frame* earlier = group.wide;
  // A wide key matches regardless of case, so the group's first frame will do. After Latin-1
  // "Cover" and "COVER", both kept, a wide "cover" yields the frame of "Cover".
  if (earlier == nullptr && !key.Latin1) earlier = group.first;
  if (earlier == nullptr && key.Latin1) {
    auto found = group.latin1.find(key.Text);
    if (found != group.latin1.end()) earlier = found->second;
  }
  if (earlier != nullptr) return earlier;
  if (key.Latin1) {
    group.latin1.emplace(key.Text, frame);
  } else {
    group.wide = frame;
  }
  if (group.first == nullptr) group.first = frame;
  return nullptr;
}

}  // namespace tagvale::id3
