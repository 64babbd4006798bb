// A frame kind declared by its fields. The kind lists the fields of its body
// in order, once, each with the names the tag report gives its values:
//   static constexpr auto Fields() {
//     return std::tuple{kEncodingByte, Named("description", &ID3UserFrame::description_),
//                       Named("value", "values", &ID3UserFrame::value_)};
//   }
// (kEncodingByte, then pointers to members of field kinds, id3_field_kinds.h)
// and reading, writing, sizing, the blank test, clearing, copying from
// another frame of the kind, the ISO-8859-1 fit and the report all come from
// that list.
// A field whose value the frame keeps in a form of its own (the text of a
// text frame, held as a number by a number frame) is listed as
// ID3Bound<View>{}: View (an ID3BoundField) is made on the frame whenever the
// field is used, acts as a field kind and also offers Clear() and
// CopyFrom(the View of another frame).
// A field of the parent kind (the data of a binary frame) is listed by the
// kind that extends it as well. Rules the list cannot tell (validation, the
// duplicate key, a blank test of its own) stay with the kind.
#pragma once

#include <array>
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "id3/frames/id3_counter.h"
#include "id3/frames/id3_field_kinds.h"
#include "id3/frames/id3_frame_fields.h"
#include "id3/frames/id3_text_values.h"
#include "id3/id3_field_report.h"
#include "id3/id3_frame.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

// Lists a bound field among a kind's fields.
template <typename View>
struct ID3Bound {};

// A field with the names the tag report gives its values, in order: one for
// most fields; a group of numbers read together has one for each, a text
// that may hold several values a second one for all of them.
template <typename Field, std::size_t Count>
struct ID3Named {
  std::array<const char*, Count> Names;
  Field Member;
};

template <typename Field>
inline constexpr bool kIsNamedField = false;
template <typename Field, std::size_t Count>
inline constexpr bool kIsNamedField<ID3Named<Field, Count>> = true;

template <typename Field>
constexpr ID3Named<Field, 1> Named(const char* name, Field field) {
  return {{name}, field};
}
template <typename Field>
constexpr ID3Named<Field, 2> Named(const char* first, const char* second, Field field) {
  return {{first, second}, field};
}

// The base of the view of a bound field: made on a frame being read or
// changed it may change it, made on a const frame it only looks.
template <typename Frame>
class ID3BoundField {
 public:
  explicit ID3BoundField(Frame& frame) : frame_(&frame), changed_(&frame) {}
  explicit ID3BoundField(const Frame& frame) : frame_(&frame) {}

 protected:
  const Frame& Seen() const { return *frame_; }
  // Only for Read, Clear and CopyFrom, which are asked of a frame being changed.
  Frame& Changed() const { return *changed_; }

 private:
  const Frame* frame_;
  Frame* changed_ = nullptr;
};

template <typename Frame, typename Parent>
class ID3FieldFrame : public ID3FrameBase<Frame, Parent> {
 public:
  using ID3FrameBase<Frame, Parent>::ID3FrameBase;

  void ReadData(ID3Stream& stream) override {
    bool followsText = false;
    ForEachField([&](auto&& field) {
      if constexpr (IsEncodingByte<decltype(field)>) {
        this->ReadEncoding(stream);
      } else {
        field.Read(stream, this->Encoding(), followsText);
        if constexpr (std::decay_t<decltype(field)>::kHoldsText) followsText = true;
      }
    });
    if constexpr (MeasuredAfterReading()) this->RecalcSize();
  }

  void WriteData(ID3Stream& stream) override {
    ForEachField([&](auto&& field) {
      if constexpr (IsEncodingByte<decltype(field)>) {
        this->WriteEncoding(stream);
      } else {
        field.Write(stream, this->Encoding());
      }
    });
  }

  std::uint32_t DataSizeFor(ID3Encoding encoding) const override {
    std::uint32_t size = 0;
    ForEachField([&](auto&& field) {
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
    ForEachField([&](auto&& field) {
      if constexpr (!IsEncodingByte<decltype(field)>) {
        blank = blank && field.IsEmpty(this->Encoding());
      }
    });
    return blank;
  }

  bool TextsFitLatin1() const override {
    bool fits = true;
    ForEachField([&](auto&& field) {
      if constexpr (!IsEncodingByte<decltype(field)>) {
        if constexpr (std::decay_t<decltype(field)>::kHoldsText) {
          fits = fits && field.FitsLatin1(this->Encoding());
        }
      }
    });
    return fits;
  }

  void ClearData() override {
    std::apply([&](auto... fields) { (ClearField(Unnamed(fields)), ...); }, Frame::Fields());
    Parent::ClearData();
  }

  void Report(ID3FieldReport& report) const override {
    std::apply([&](auto... fields) { (ReportField(report, fields), ...); }, Frame::Fields());
  }

  // Fields hold any value they read; a kind with a rule for its values
  // (a language code, say) checks it in its own ValidateFrame.
  bool ValidateFrame(FrameCheckAction) override { return true; }

  // Another frame of the kind gives its fields, then the parent kind's copy
  // (which ends with the frame base's).
  void Assign(const ID3Frame* source) override {
    if (const auto* other = dynamic_cast<const Frame*>(source)) {
      std::apply([&](auto... fields) { (CopyField(*other, Unnamed(fields)), ...); },
                 Frame::Fields());
    }
    Parent::Assign(source);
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
    if (StoreText(text.Value, value)) this->SizeChanged();
  }
  void Store(ID3EncodedText& text, const std::u16string& value) {
    if (StoreText(text.Value, value)) this->SizeChanged();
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
  template <typename Field>
  static constexpr bool IsMember = std::is_member_object_pointer_v<Field>;
  template <typename Field>
  struct BoundView {
    using Type = void;
  };
  template <typename View>
  struct BoundView<ID3Bound<View>> {
    using Type = View;
  };
  // A kind whose frame size follows what was read rather than the header's
  // (the text frames, whose texts may be held in another encoding than
  // stored) says so with kMeasuredAfterReading.
  static constexpr bool MeasuredAfterReading() {
    if constexpr (requires { Frame::kMeasuredAfterReading; }) {
      return Frame::kMeasuredAfterReading;
    } else {
      return false;
    }
  }

  // Calls `action` with every field in the order of the body: the encoding
  // byte marker, or the frame's member.
  template <typename Action>
  void ForEachField(Action&& action) {
    std::apply([&](auto... fields) { (action(Member(*this, Unnamed(fields))), ...); },
               Frame::Fields());
  }
  template <typename Action>
  void ForEachField(Action&& action) const {
    std::apply([&](auto... fields) { (action(Member(*this, Unnamed(fields))), ...); },
               Frame::Fields());
  }

  // The field of a declaration entry, without its names.
  template <typename Field>
  static constexpr auto Unnamed(Field field) {
    if constexpr (kIsNamedField<Field>) {
      return field.Member;
    } else {
      return field;
    }
  }

  // A named field tells its values; the encoding byte is no value of its own.
  template <typename Field>
  void ReportField(ID3FieldReport& report, Field field) const {
    if constexpr (kIsNamedField<Field>) Member(*this, field.Member).Report(report, field.Names);
  }

  // The field itself, or the view of a bound field.
  template <typename Self, typename Field>
  static decltype(auto) Member(Self& self, Field field) {
    if constexpr (IsEncodingByte<Field>) {
      return (kEncodingByte);
    } else if constexpr (!IsMember<Field>) {
      using View = typename BoundView<Field>::Type;
      if constexpr (std::is_const_v<Self>) {
        return View(static_cast<const Frame&>(self));
      } else {
        return View(static_cast<Frame&>(self));
      }
    } else if constexpr (std::is_const_v<Self>) {
      return (static_cast<const Frame&>(self).*field);
    } else {
      return (static_cast<Frame&>(self).*field);
    }
  }

  template <typename Field>
  void ClearField(Field field) {
    if constexpr (IsMember<Field>) {
      static_cast<Frame&>(*this).*field = {};
    } else if constexpr (!IsEncodingByte<Field>) {
      typename BoundView<Field>::Type(static_cast<Frame&>(*this)).Clear();
    }
  }

  template <typename Field>
  void CopyField(const Frame& other, Field field) {
    if constexpr (IsMember<Field>) {
      static_cast<Frame&>(*this).*field = other.*field;
    } else if constexpr (!IsEncodingByte<Field>) {
      using View = typename BoundView<Field>::Type;
      View(static_cast<Frame&>(*this)).CopyFrom(View(other));
    }
  }
};

}  // namespace tagvale::id3
