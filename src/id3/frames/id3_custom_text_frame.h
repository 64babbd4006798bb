// The base of all text frames:
// an encoding byte and text. Beside the text the class offers, a frame keeps
// the further values it was read with (ID3FurtherValues): ID3v2.4 separates
// several values by NUL, and other taggers write them so into ID3v2.3 and 2.2
// tags too.
#pragma once

#include <functional>
#include <vector>

#include "id3/frames/id3_further_values.h"
#include "id3/id3_frame.h"
#include "id3/text/id3_string_pair.h"

namespace tagvale::id3 {

class ID3CustomTextFrame : public ID3FrameBase<ID3CustomTextFrame, ID3Frame> {
 public:
  static constexpr char kClassName[] = "ID3CustomTextFrame";

  using ID3FrameBase::ID3FrameBase;

  // The text of the frame as one pair, in the frame's Encoding.
  virtual ID3StringPair GetTextPair() const = 0;
  // Stores the text without notifying.
  virtual void SetTextPair(const ID3StringPair& pair) = 0;

  // The values after the first, as read (none for most frames), both members filled.
  std::vector<ID3StringPair> FurtherValues() const { return further_.Pairs(); }
  bool HasFurtherValues() const { return further_.Any(); }

  // ReadData reads the encoding byte and the NUL-separated values; a
  // terminator at the very end ends the last value and adds none. WriteData
  // writes the encoding byte and the values, NUL-separated, without a
  // terminator after the last. IsBlank: no value, or one empty value.
  ID3_FRAME_BODY_OVERRIDES;
  // A text frame is unique per identifier.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;
  // The values of the duplicates become further values.
  void TakeValuesOf(std::span<const ID3Frame* const> duplicates) override;
  bool TextsFitLatin1() const override;

  // Whether the tag of `controller` may get one more frame of `id`: when it
  // has none yet.
  static bool AcceptsNewFrame(const ID3FrameOwner& controller, ID3FrameID id);

 protected:
  using ValueAction = std::function<void(const ID3StringPair& value)>;

  // Calls `action` with every value as it is written, in the frame's
  // Encoding (the member that counts is filled).
  virtual void ForEachValue(const ValueAction& action) const;
  // Calls `action` with the text as GetTextPair gives it; a frame that
  // stores its text hands it over without a copy.
  virtual void VisitTextPair(const ValueAction& action) const { action(GetTextPair()); }
  // Reads the values of the body after the encoding byte.
  virtual void ReadValues(ID3Stream& stream);
  // Takes whole values (at least one; copying from another frame): the
  // first goes to SetTextPair, the others are the further values.
  virtual void SetValues(const std::vector<ID3StringPair>& values);
  // Whether every value is written with a terminator (TCON).
  virtual bool TerminatesEveryValue() const { return false; }
  void ClearFurtherValues() { further_.Clear(); }
  // Every value, for copying.
  std::vector<ID3StringPair> CollectValues() const;

 private:
  // Whether `count` values whose last takes `lastSize` bytes need a
  // terminator after the last one to read back as the same values.
  bool NeedsClosingTerminator(std::uint32_t count, std::uint32_t lastSize) const;

  ID3FurtherValues further_;
};

}  // namespace tagvale::id3
