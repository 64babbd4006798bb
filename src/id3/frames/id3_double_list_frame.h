// A list of involved people: IPLS (IPL in ID3v2.2) up to ID3v2.3, TIPL and
// TMCL in ID3v2.4: the encoding byte and the entries (ID3NameValueList).
// `List` holds the entries in 8-bit (UTF-8) form and `ListW` shows them as
// wide text; a change through either changes the frame.
#pragma once

#include <string>
#include <utility>

#include "id3/frames/id3_field_frame.h"
#include "id3/frames/id3_name_value_list.h"

namespace tagvale::id3 {

class ID3DoubleListFrame : public ID3FieldFrame<ID3DoubleListFrame, ID3Frame> {
 public:
  static constexpr char kClassName[] = "ID3DoubleListFrame";

  ID3DoubleListFrame(ID3FrameOwner* controller, ID3FrameID id);

  static constexpr auto Fields() {
    return std::tuple{kEncodingByte, Named("entries", &ID3DoubleListFrame::entries_)};
  }

  ID3StringList& List() { return entries_.Entries; }
  const ID3StringList& List() const { return entries_.Entries; }
  ID3WideList ListW() { return ID3WideList(entries_.Entries); }
  ID3ConstWideList ListW() const { return ID3ConstWideList(entries_.Entries); }

  static std::pair<std::string, std::string> SplitEntry(const std::string& entry) {
    return ID3NameValueList::SplitEntry(entry);
  }

  // One per tag and identifier.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;

 private:
  ID3NameValueList entries_;
};

}  // namespace tagvale::id3
