// A frame of one text: TALB, TIT2, TRCK, ...
// `Text` and `TextW` are the same text in 8-bit (UTF-8) and wide form; each
// setter keeps the other in step.
#pragma once

#include <string>

#include "id3/frames/id3_custom_text_frame.h"

namespace tagvale::id3 {

class ID3TextFrame : public ID3FrameBase<ID3TextFrame, ID3CustomTextFrame> {
 public:
  static constexpr char kClassName[] = "ID3TextFrame";

  using ID3FrameBase::ID3FrameBase;

  const std::string& Text() const { return pair_.AnsiText; }
  // A different text replaces the frame's whole content (further values too).
  void SetText(const std::string& text);
  const std::u16string& TextW() const { return pair_.WideText; }
  void SetTextW(const std::u16string& text);

  ID3StringPair GetTextPair() const override { return pair_; }
  void SetTextPair(const ID3StringPair& pair) override;

  // TDAT (DDMM), TIME (HHMM), TPOS and TRCK (N or N/M) are checked; others
  // are valid.
  bool ValidateFrame(FrameCheckAction action) override;

 protected:
  void VisitTextPair(const ValueAction& action) const override { action(pair_); }

 private:
  void StoreCorrected(const char* value);

  ID3StringPair pair_;
};

}  // namespace tagvale::id3
