// A list of involved people: IPLS (IPL in ID3v2.2) up to ID3v2.3, TIPL and
// TMCL in ID3v2.4. Each entry is one text "name=value" (a job and the
// person, or an instrument and the musician); in the frame body name and
// value are two strings. `List` and `ListW` hold the same entries in 8-bit
// (UTF-8) and wide form; a change of either changes the frame.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "id3/id3_frame.h"
#include "id3/text/id3_string_list.h"
#include "id3/text/id3_string_pair.h"

namespace tagvale::id3 {

class ID3DoubleListFrame : public ID3FrameBase<ID3DoubleListFrame, ID3Frame> {
 public:
  static constexpr char kClassName[] = "ID3DoubleListFrame";

  ID3DoubleListFrame(ID3FrameOwner* controller, ID3FrameID id);

  ID3StringList& List() { return list_; }
  const ID3StringList& List() const { return list_; }
  ID3WideStringList& ListW() { return listW_; }
  const ID3WideStringList& ListW() const { return listW_; }

  // An entry's name is the text before its first "=", its value the text
  // after it; without "=" all of it is the name.
  static std::pair<std::string, std::string> SplitEntry(const std::string& entry);

  // IsBlank: no entry, or one empty entry.
  ID3_FRAME_BODY_OVERRIDES;
  // One per tag and identifier.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;
  bool ValidateFrame(FrameCheckAction action) override;
  bool TextsFitLatin1() const override;

 private:
  void ListChanged();
  void ListWChanged();
  // The name and the value of every entry, in the frame's encoding.
  std::vector<ID3StringPair> EntryTexts() const;

  ID3StringList list_;
  ID3WideStringList listW_;
};

}  // namespace tagvale::id3
