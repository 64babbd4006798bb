// What makes a later frame of an identifier a duplicate of an earlier one,
// and the index that finds the earlier frame of each in one pass over the
// tag.
#pragma once

#include <string>
#include <unordered_map>

#include "id3/id3_frame_ids.h"
#include "id3/text/id3_text_string.h"

namespace tagvale::id3 {

class ID3Frame;

// Two frames of one identifier are duplicates when their Fields are equal
// (language, picture type, e-mail address, ...) and so are their Texts (a
// description): exactly when both texts are held in ISO-8859-1, without
// regard to letter case otherwise. A frame kept once per tag has an empty key.
struct ID3DuplicateKey {
  std::string Fields;
  std::u16string Text;
  bool Latin1 = true;
};

bool SameDuplicateKey(const ID3DuplicateKey& a, const ID3DuplicateKey& b);

// The key of `fields` alone.
ID3DuplicateKey FieldsDuplicateKey(std::string fields);
// The key of `fields` and a text held for `encoding`.
ID3DuplicateKey TextDuplicateKey(std::string fields, const ID3TextString& text,
                                 ID3Encoding encoding);

// Frames are grouped by identifier, fields and case-folded text, so that
// each frame is matched with the earlier ones of its group only: a tag of
// thousands of frames of one identifier takes time in proportion to their
// number, not its square.
class ID3DuplicateIndex {
 public:
  // The earlier frame that `frame` (of `id`, with `key`) duplicates; nullptr
  // when none, and `frame` is then one that later frames may duplicate.
  ID3Frame* EarlierOf(ID3Frame* frame, ID3FrameID id, const ID3DuplicateKey& key);

 private:
  struct Group {
    ID3Frame* first = nullptr;
    // A frame whose text is wide matches every frame of its group, so it is
    // kept only when it came first.
    ID3Frame* wide = nullptr;
    std::unordered_map<std::u16string, ID3Frame*> latin1;  // by exact text
  };

  std::unordered_map<std::string, Group> groups_;
};

}  // namespace tagvale::id3
