// The base of all text frames:
// an encoding byte and text. Beside the text the class offers, a frame keeps
// the further values it was read with (ID3FurtherValues): ID3v2.4 separates
// several values by NUL, and other taggers write them so into ID3v2.3 and 2.2
// tags too.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "id3/frames/id3_field_frame.h"
#include "id3/frames/id3_further_values.h"
#include "id3/text/id3_text_string.h"

namespace tagvale::id3 {

class ID3CustomTextFrame : public ID3FieldFrame<ID3CustomTextFrame, ID3Frame> {
 public:
  static constexpr char kClassName[] = "ID3CustomTextFrame";
  // The size of a frame read is that of its texts as held, which may be in
  // another encoding than stored.
  static constexpr bool kMeasuredAfterReading = true;

  using ID3FieldFrame::ID3FieldFrame;

  // The encoding byte and the values, NUL-separated: a terminator at the
  // very end of the body ends the last value and adds none, and none is
  // written after the last value (TCON: after every value). No value, or one
  // empty value, is blank.
  static constexpr auto Fields() {
    return std::tuple{kEncodingByte, Named("text", "values", ID3Bound<Values>{})};
  }

  // The text of the frame as one text.
  virtual ID3TextString GetTextString() const = 0;
  // Stores the text without notifying.
  virtual void SetTextString(const ID3TextString& text) = 0;

  // The values after the first, as read (none for most frames).
  std::vector<ID3TextString> FurtherValues() const { return further_.Values(); }
  bool HasFurtherValues() const { return further_.Any(); }

  // A text frame is unique per identifier.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;
  // The values of the duplicates become further values.
  void TakeValuesOf(std::span<const ID3Frame* const> duplicates) override;

  // Whether the tag of `controller` may get one more frame of `id`: when it
  // has none yet.
  static bool AcceptsNewFrame(const ID3FrameOwner& controller, ID3FrameID id);

 protected:
  using ValueAction = std::function<void(const ID3TextString& value)>;

  // Calls `action` with every value as it is written.
  virtual void ForEachValue(const ValueAction& action) const;
  // Calls `action` with the text as GetTextString gives it; a frame that
  // stores its text hands it over without a copy.
  virtual void VisitTextString(const ValueAction& action) const { action(GetTextString()); }
  // Reads the values of the body after the encoding byte.
  virtual void ReadValues(ID3Stream& stream);
  // Takes whole values (at least one; copying from another frame): the
  // first goes to SetTextString, the others are the further values.
  virtual void SetValues(const std::vector<ID3TextString>& values);
  // Whether every value is written with a terminator (TCON).
  virtual bool TerminatesEveryValue() const { return false; }
  // Tells `report` the values: the text under the first of `names` and,
  // when the frame holds more than one value, every value under the second.
  // A kind that holds its text in a form of its own tells that form too.
  virtual void ReportValues(ID3FieldReport& report, ID3FieldNames names) const;
  // The values after the first, under the second of `names`, with the first.
  void ReportFurtherValues(ID3FieldReport& report, ID3FieldNames names) const;
  void ClearFurtherValues() { further_.Clear(); }
  // Sets a value the kind holds in a form of its own (a number, a date):
  // unless the frame holds just that value already, the value replaces the
  // text kept as read and the further values.
  template <typename T>
  void StoreValue(T& target, const T& value, std::optional<ID3TextString>& keptText) {
    if (value == target && !keptText && !HasFurtherValues()) return;
    target = value;
    keptText.reset();
    ClearFurtherValues();
    SizeChanged();
  }
  // Every value, for copying.
  std::vector<ID3TextString> CollectValues() const;

 private:
  // The values as a field of the body, kept by each text frame kind in its
  // own form: read through ReadValues, seen through ForEachValue, copied
  // through SetValues.
  class Values : public ID3BoundField<ID3CustomTextFrame> {
   public:
    static constexpr bool kHoldsText = true;

    using ID3BoundField::ID3BoundField;
    void Read(ID3Stream& stream, ID3Encoding, bool) { Changed().ReadValues(stream); }
    void Write(ID3Stream& stream, ID3Encoding) const;
    std::uint32_t ByteSize(ID3Encoding encoding, ID3Encoding target) const;
    bool IsEmpty(ID3Encoding encoding) const;
    bool FitsLatin1(ID3Encoding encoding) const;
    void Clear() const;
    void CopyFrom(const Values& other) const { Changed().SetValues(other.Seen().CollectValues()); }
    void Report(ID3FieldReport& report, ID3FieldNames names) const {
      Seen().ReportValues(report, names);
    }

   private:
    // Whether `count` values whose last takes `lastSize` bytes need a
    // terminator after the last one to read back as the same values.
    bool NeedsClosingTerminator(std::uint32_t count, std::uint32_t lastSize) const;
  };

  ID3FurtherValues further_;
};

}  // namespace tagvale::id3
