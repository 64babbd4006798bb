// The base of all text frames:
// an encoding byte and text. Beside the text the class offers, a frame keeps
// the further values it was read with: ID3v2.4 separates several values by
// NUL, and other taggers write them so into ID3v2.3 and 2.2 tags too (mended
// fault 17). They are written back as they were.
#pragma once

#include <vector>

#include "id3/id3_frame.h"
#include "id3/id3_string_pair.h"

namespace tagvale::id3 {

class ID3CustomTextFrame : public ID3Frame {
 public:
  static const ID3FrameClass& Class();

  // The text of the frame as one pair, in the frame's Encoding.
  virtual ID3StringPair GetTextPair() const = 0;
  // Stores the text without notifying.
  virtual void SetTextPair(const ID3StringPair& pair) = 0;

  // The values after the first, as read (empty for most frames).
  const std::vector<ID3StringPair>& FurtherValues() const { return furtherValues_; }

  // Reads the encoding byte and the NUL-separated values; a terminator at
  // the very end ends the last value and adds none.
  void ReadData() override;
  // Writes the encoding byte and the values, NUL-separated, without a
  // terminator after the last.
  void WriteData() override;
  std::uint32_t DataSizeFor(ID3Encoding encoding) const override;
  // No value, or one empty value.
  bool IsBlank() const override;
  // A text frame is unique per identifier.
  bool HasSameKeyAs(const ID3Frame& frame) const override;
  bool AllowedInVersion(ID3Version version) const override;
  void ClearData() override;
  void Assign(const ID3Frame* source) override;
  bool TextsFitLatin1() const override;

  // Whether the tag of `controller` may get one more frame of `id`: when it
  // has none yet.
  static bool AcceptsNewTextFrame(const ID3Controller& controller, ID3FrameID id);

 protected:
  ID3CustomTextFrame(const ID3FrameClass& frameClass, ID3Controller* controller, ID3FrameID id);

  // All values as they are written, in the frame's Encoding.
  virtual std::vector<ID3StringPair> Values() const;
  // Takes the values read (at least one); the first goes to SetTextPair.
  virtual void SetValues(std::vector<ID3StringPair> values);
  // Whether every value is written with a terminator (TCON).
  virtual bool TerminatesEveryValue() const { return false; }
  void ClearFurtherValues() { furtherValues_.clear(); }

 private:
  std::vector<ID3StringPair> furtherValues_;
};

}  // namespace tagvale::id3
