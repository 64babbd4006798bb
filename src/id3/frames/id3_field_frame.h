// A frame kind declared by its fields. The kind lists the fields of its body
// in order, once:
//   static constexpr auto Fields() {
//     return std::tuple{kEncodingByte, &ID3UserFrame::description_, &ID3UserFrame::value_};
//   }
// (kEncodingByte, then pointers to members of field kinds, id3_field_kinds.h)
// and reading, writing, sizing, the blank test, clearing, copying from
// another frame of the kind and the ISO-8859-1 fit all come from that list.
// A field of the parent kind (the data of a binary frame) is listed by the
// kind that extends it as well. Rules the list cannot tell (validation, the
// duplicate key, a blank test of its own) stay with the kind.
#pragma once

#include <cstdint>
#include <tuple>
#include <type_traits>

#include "id3/frames/id3_counter.h"
#include "id3/frames/id3_field_kinds.h"
#include "id3/frames/id3_frame_fields.h"
#include "id3/frames/id3_text_values.h"
#include "id3/id3_frame.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

template <typename Frame, typename Parent>
class ID3FieldFrame : public ID3FrameBase<Frame, Parent> {
 public:
  using ID3FrameBase<Frame, Parent>::ID3FrameBase;

  void ReadData(ID3Stream& stream) override {
    bool followsText = false;
    ForEachField([&](auto& field) {
      if constexpr (IsEncodingByte<decltype(field)>) {
        this->ReadEncoding(stream);
      } else {
        field.Read(stream, this->Encoding(), followsText);
        if constexpr (std::decay_t<decltype(field)>::kHoldsText) followsText = true;
      }
    });
  }

  void WriteData(ID3Stream& stream) override {
    ForEachField([&](auto& field) {
      if constexpr (IsEncodingByte<decltype(field)>) {
        this->WriteEncoding(stream);
      } else {
        field.Write(stream, this->Encoding());
      }
    });
  }

  std::uint32_t DataSizeFor(ID3Encoding encoding) const override {
    std::uint32_t size = 0;
    ForEachField([&](const auto& field) {
      if constexpr (IsEncodingByte<decltype(field)>) {
        size += 1;
      } else {
        size += field.ByteSize(this->Encoding(), encoding);
      }
    });
    return size;
  }

  bool IsBlank() const override {
    bool blank = true;
    ForEachField([&](const auto& field) {
      if constexpr (!IsEncodingByte<decltype(field)>) {
        blank = blank && field.IsEmpty(this->Encoding());
      }
    });
    return blank;
  }

  bool TextsFitLatin1() const override {
    bool fits = true;
    ForEachField([&](const auto& field) {
      if constexpr (!IsEncodingByte<decltype(field)>) {
        if constexpr (std::decay_t<decltype(field)>::kHoldsText) {
          fits = fits && field.FitsLatin1(this->Encoding());
        }
      }
    });
    return fits;
  }

  void ClearData() override {
    ForEachField([](auto& field) {
      if constexpr (!IsEncodingByte<decltype(field)>) field = {};
    });
    ID3Frame::ClearData();
  }

  // Fields hold any value they read; a kind with a rule for its values
  // (a language code, say) checks it in its own ValidateFrame.
  bool ValidateFrame(FrameCheckAction) override { return true; }

  // Another frame of the kind gives its fields, then the frame base's copy.
  void Assign(const ID3Frame* source) override {
    if (const auto* other = dynamic_cast<const Frame*>(source)) {
      std::apply([&](auto... fields) { (CopyField(*other, fields), ...); }, Frame::Fields());
    }
    ID3Frame::Assign(source);
  }

 protected:
  // The setters of the kinds: a new value of a field (or of one member of
  // it); when that changes anything, the size is measured again and the
  // change is told (SizeChanged).
  template <typename T>
  void Store(T& target, const T& value) {
    if (StoreIfChanged(target, value)) this->SizeChanged();
  }
  void Store(ID3EncodedText& text, const std::string& value) {
    if (StorePairAnsi(text.Value, value)) this->SizeChanged();
  }
  void Store(ID3EncodedText& text, const std::u16string& value) {
    if (StorePairWide(text.Value, value)) this->SizeChanged();
  }
  // Replaces every value.
  void Store(ID3TextValues& values, const std::string& value) {
    if (values.SetAnsi(value)) this->SizeChanged();
  }
  void Store(ID3TextValues& values, const std::u16string& value) {
    if (values.SetWide(value)) this->SizeChanged();
  }
  void Store(ID3Counter& counter, std::uint64_t value) {
    if (counter.SetValue(value)) this->SizeChanged();
  }

 private:
  template <typename Field>
  static constexpr bool IsEncodingByte =
      std::is_same_v<std::remove_cvref_t<Field>, ID3EncodingByte>;

  // Calls `action` with every field in the order of the body: the encoding
  // byte marker, or the frame's member.
  template <typename Action>
  void ForEachField(Action&& action) {
    std::apply([&](auto... fields) { (action(Member(*this, fields)), ...); }, Frame::Fields());
  }
  template <typename Action>
  void ForEachField(Action&& action) const {
    std::apply([&](auto... fields) { (action(Member(*this, fields)), ...); }, Frame::Fields());
  }

  template <typename Self, typename Field>
  static decltype(auto) Member(Self& self, Field field) {
    if constexpr (IsEncodingByte<Field>) {
      return (kEncodingByte);
    } else if constexpr (std::is_const_v<Self>) {
      return (static_cast<const Frame&>(self).*field);
    } else {
      return (static_cast<Frame&>(self).*field);
    }
  }

  template <typename Field>
  void CopyField(const Frame& other, Field field) {
    if constexpr (!IsEncodingByte<Field>) static_cast<Frame&>(*this).*field = other.*field;
  }
};

}  // namespace tagvale::id3
