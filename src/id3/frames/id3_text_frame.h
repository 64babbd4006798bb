// A frame of one text: TALB, TIT2, TRCK, ...
// `Text` and `TextW` give the text in 8-bit (UTF-8) and wide form, made from
// the one form the frame holds.
#pragma once

#include <string>

#include "id3/frames/id3_custom_text_frame.h"

namespace tagvale::id3 {

class ID3TextFrame : public ID3FrameBase<ID3TextFrame, ID3CustomTextFrame> {
 public:
  static constexpr char kClassName[] = "ID3TextFrame";

  using ID3FrameBase::ID3FrameBase;

  std::string Text() const { return text_.Ansi(); }
  // A different text replaces the frame's whole content (further values too).
  void SetText(const std::string& text);
  std::u16string TextW() const { return text_.Wide(); }
  void SetTextW(const std::u16string& text);

  ID3TextString GetTextString() const override { return text_; }
  void SetTextString(const ID3TextString& text) override { text_ = text; }

  // TDAT (DDMM), TIME (HHMM), TPOS and TRCK (N or N/M) are checked; others
  // are valid.
  bool ValidateFrame(FrameCheckAction action) override;

 protected:
  void VisitTextString(const ValueAction& action) const override { action(text_); }

 private:
  void StoreCorrected(const char* value);

  ID3TextString text_;
};

}  // namespace tagvale::id3
