/*
 * Holds the table of text properties and the typed get and set pairs that the header's generated
 * accessors call. The kind in a property's row picks the pair, so the frame class named in each
 * pair must be the class of that identifier's frame. Setters test Active() before they look for a
 * frame.
 */
#include "id3/tag/id3_text.h"

#include <algorithm>

#include "id3/frames/id3_number_frame.h"
#include "id3/frames/id3_simple_list_frame.h"
#include "id3/frames/id3_text_frame.h"
#include "id3/frames/id3_timestamp_frame.h"
#include "id3/tag/id3_frame_access.h"
#include "id3/tag/id3_tag.h"

namespace tagvale::id3 {

namespace {

// A row such as (String, Album) becomes {fiAlbum, "Album", ID3TextKind::String}, in the order of
// the struct's fields.
constexpr ID3TextProperty kTextProperties[] = {
#define TAGVALE_ID3_TEXT_PROPERTY_ROW(Kind, Name) {fi##Name, #Name, ID3TextKind::Kind},
    TAGVALE_ID3_TEXT_PROPERTIES(TAGVALE_ID3_TEXT_PROPERTY_ROW)
#undef TAGVALE_ID3_TEXT_PROPERTY_ROW
};

}  // namespace

std::span<const ID3TextProperty> TextProperties() {
  return kTextProperties;
}

// Searches row by row, since the rows follow the names and not the identifiers. The pointer refers
// to the static table and stays valid.
const ID3TextProperty* TextPropertyOf(ID3FrameID id) {
  const auto* it =
      std::find_if(std::begin(kTextProperties), std::end(kTextProperties),
                   [id](const ID3TextProperty& property) { return property.ID == id; });
  return it == std::end(kTextProperties) ? nullptr : &*it;
}

std::string ID3Text::GetString(ID3FrameID id) const {
  ID3TextFrame* frame = FindFrameAs<ID3TextFrame>(&Tag(), id);
  return frame ? frame->Text() : std::string();
}

void ID3Text::SetString(ID3FrameID id, const std::string& value) {
  // Has to come first: the next call would add a frame.
  if (!Tag().Active()) return;
  FindOrAddFrameAs<ID3TextFrame>(&Tag(), id)->SetText(value);
}

ID3StringList& ID3Text::GetList(ID3FrameID id) {
  if (!Tag().Active()) {
    // One list serves every identifier, so items a caller added to it earlier are dropped here.
    closedList_.Clear();
    return closedList_;
  }
  return FindOrAddFrameAs<ID3SimpleListFrame>(&Tag(), id)->List();
}

void ID3Text::SetList(ID3FrameID id, const std::vector<std::string>& items) {
  if (!Tag().Active()) return;
  // Assign replaces the whole list and reports a change even when the items are the same.
  FindOrAddFrameAs<ID3SimpleListFrame>(&Tag(), id)->List().Assign(items);
}

std::uint32_t ID3Text::GetNumber(ID3FrameID id) const {
  ID3NumberFrame* frame = FindFrameAs<ID3NumberFrame>(&Tag(), id);
  // A missing frame and a frame holding 0 read alike.
  return frame ? frame->Value() : 0;
}

void ID3Text::SetNumber(ID3FrameID id, std::uint32_t value) {
  if (!Tag().Active()) return;
  FindOrAddFrameAs<ID3NumberFrame>(&Tag(), id)->SetValue(value);
}

ID3DateTime ID3Text::GetTimestamp(ID3FrameID id) const {
  ID3TimestampFrame* frame = FindFrameAs<ID3TimestampFrame>(&Tag(), id);
  return frame ? frame->Value() : ID3DateTime();
}

void ID3Text::SetTimestamp(ID3FrameID id, const ID3DateTime& value) {
  if (!Tag().Active()) return;
  FindOrAddFrameAs<ID3TimestampFrame>(&Tag(), id)->SetValue(value);
}

}  // namespace tagvale::id3
