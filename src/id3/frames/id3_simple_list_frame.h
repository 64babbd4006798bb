// A frame holding a list of texts: TPE1,
// TCOM, TEXT, TOLY, TOPE ("/"-separated), TLAN (three-letter codes) and TCON
// (each item NUL-terminated). A list read as NUL-separated values keeps
// that separator; a "/"-separated one stays "/"-separated, and a new frame
// uses "/". `List` holds the items in 8-bit (UTF-8) form and `ListW` shows
// them as wide text; a change through either changes the frame.
#pragma once

#include <optional>

#include "id3/frames/id3_custom_text_frame.h"
#include "id3/text/id3_string_list.h"

namespace tagvale::id3 {

class ID3SimpleListFrame : public ID3FrameBase<ID3SimpleListFrame, ID3CustomTextFrame> {
 public:
  static constexpr char kClassName[] = "ID3SimpleListFrame";

  ID3SimpleListFrame(ID3FrameOwner* controller, ID3FrameID id);

  ID3StringList& List() { return list_; }
  const ID3StringList& List() const { return list_; }
  ID3WideList ListW() { return ID3WideList(list_); }
  ID3ConstWideList ListW() const { return ID3ConstWideList(list_); }
  // Whether the items are written as NUL-separated values.
  bool NulSeparated() const { return nulSeparated_; }

  // The items joined with the frame's separator ("/" for a "/" list and for
  // NUL-separated values, nothing for TLAN and TCON).
  ID3TextString GetTextString() const override;
  // The items of one text: split at "/", cut into three-character codes, or
  // the whole text as one item, by identifier.
  void SetTextString(const ID3TextString& text) override;

  // TLAN: every item a language code or XXX; "/" lists: no item holds "/".
  bool ValidateFrame(FrameCheckAction action) override;
  // The items of the duplicate that the list lacks are added; the list then
  // keeps its items NUL-separated, as values (TCON: NUL-terminated).
  void TakeValuesOf(std::span<const ID3Frame* const> duplicates) override;

 protected:
  void ForEachValue(const ValueAction& action) const override;
  void VisitTextString(const ValueAction& action) const override { action(JoinedText()); }
  void ReadValues(ID3Stream& stream) override;
  void SetValues(const std::vector<ID3TextString>& values) override;
  bool TerminatesEveryValue() const override;
  // The items.
  void ReportValues(ID3FieldReport& report, ID3FieldNames) const override;

 private:
  void StoreItems(std::vector<std::string> items);
  // The values read or copied: items of NUL-separated values or of TCON,
  // or one text split by the identifier's layout.
  void TakeItems(std::vector<std::string> items);
  // The items joined, made once per change of the items: a save measures,
  // checks and writes the text several times.
  const ID3TextString& JoinedText() const;

  struct Joined {
    bool withSeparator;
    ID3TextString text;
  };

  ID3StringList list_;
  bool nulSeparated_ = false;
  mutable std::optional<Joined> joined_;
};

}  // namespace tagvale::id3
