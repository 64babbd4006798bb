// The tag component's text properties (Texts): one property per text frame
// identifier, typed by the class of its frame. Reads find the frame and give
// the empty value when there is none; a list read on an open tag creates the
// frame, so that changes of the list reach the tag. Writes find or create
// the frame; on a closed tag they are ignored.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "id3/id3_frame_ids.h"
#include "id3/tag/id3_persistent.h"
#include "id3/tag/id3_text_properties.h"
#include "id3/text/id3_date_time.h"
#include "id3/text/id3_string_list.h"

namespace tagvale::id3 {

// The kind of value of a text property, after the class of its frame.
enum class ID3TextKind {
  String,     // ID3TextFrame
  List,       // ID3SimpleListFrame
  Number,     // ID3NumberFrame
  Timestamp,  // ID3TimestampFrame
};

struct ID3TextProperty {
  ID3FrameID ID;
  const char* Name;
  ID3TextKind Kind;
};

// Every text property, in the order the component publishes them.
std::span<const ID3TextProperty> TextProperties();
// The property of `id`; nullptr when `id` has none.
const ID3TextProperty* TextPropertyOf(ID3FrameID id);

#define TAGVALE_ID3_String_ACCESSORS(Name)   \
  std::string Name() const {                 \
    return GetString(fi##Name);              \
  }                                          \
  void Set##Name(const std::string& value) { \
    SetString(fi##Name, value);              \
  }
#define TAGVALE_ID3_List_ACCESSORS(Name)                  \
  ID3StringList& Name() {                                 \
    return GetList(fi##Name);                             \
  }                                                       \
  void Set##Name(const std::vector<std::string>& items) { \
    SetList(fi##Name, items);                             \
  }
#define TAGVALE_ID3_Number_ACCESSORS(Name) \
  std::uint32_t Name() const {             \
    return GetNumber(fi##Name);            \
  }                                        \
  void Set##Name(std::uint32_t value) {    \
    SetNumber(fi##Name, value);            \
  }
#define TAGVALE_ID3_Timestamp_ACCESSORS(Name) \
  ID3DateTime Name() const {                  \
    return GetTimestamp(fi##Name);            \
  }                                           \
  void Set##Name(const ID3DateTime& value) {  \
    SetTimestamp(fi##Name, value);            \
  }
#define TAGVALE_ID3_TEXT_ACCESSORS(Kind, Name) TAGVALE_ID3_##Kind##_ACCESSORS(Name)

class ID3Text : public ID3Persistent {
 public:
  explicit ID3Text(ID3Tag& tag) : ID3Persistent(tag) {}

  // Album(), SetAlbum(), LeadArtist(), SetLeadArtist(), Year(), ... one pair
  // per row of the property table.
  TAGVALE_ID3_TEXT_PROPERTIES(TAGVALE_ID3_TEXT_ACCESSORS)

  // The accessors behind the properties, by frame identifier.
  // The frame's text, or the empty text.
  std::string GetString(ID3FrameID id) const;
  void SetString(ID3FrameID id, const std::string& value);
  // The frame's own item list (created empty when missing) while the tag is
  // open; otherwise an empty list whose changes go nowhere.
  ID3StringList& GetList(ID3FrameID id);
  void SetList(ID3FrameID id, const std::vector<std::string>& items);
  // The frame's value, or 0.
  std::uint32_t GetNumber(ID3FrameID id) const;
  void SetNumber(ID3FrameID id, std::uint32_t value);
  // The frame's value, or the zero date.
  ID3DateTime GetTimestamp(ID3FrameID id) const;
  void SetTimestamp(ID3FrameID id, const ID3DateTime& value);

 private:
  // Answers list reads while the tag is not open.
  ID3StringList closedList_;
};

#undef TAGVALE_ID3_TEXT_ACCESSORS
#undef TAGVALE_ID3_String_ACCESSORS
#undef TAGVALE_ID3_List_ACCESSORS
#undef TAGVALE_ID3_Number_ACCESSORS
#undef TAGVALE_ID3_Timestamp_ACCESSORS

}  // namespace tagvale::id3
