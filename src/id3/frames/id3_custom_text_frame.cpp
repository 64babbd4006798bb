#include "id3/frames/id3_custom_text_frame.h"

#include "id3/frames/id3_text_frame_rules.h"
#include "id3/id3_controller.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

const ID3FrameClass& ID3CustomTextFrame::Class() {
  static const ID3FrameClass frameClass{"ID3CustomTextFrame", &ID3Frame::Class(), nullptr,
                                        &AcceptsNewTextFrame};
  return frameClass;
}

ID3CustomTextFrame::ID3CustomTextFrame(const ID3FrameClass& frameClass, ID3Controller* controller,
                                       ID3FrameID id)
    : ID3Frame(frameClass, controller, id) {}

bool ID3CustomTextFrame::AcceptsNewTextFrame(const ID3Controller& controller, ID3FrameID id) {
  return !controller.HasFrameOf(id);
}

std::vector<ID3StringPair> ID3CustomTextFrame::Values() const {
  std::vector<ID3StringPair> values;
  values.reserve(1 + furtherValues_.size());
  values.push_back(GetTextPair());
  values.insert(values.end(), furtherValues_.begin(), furtherValues_.end());
  return values;
}

void ID3CustomTextFrame::SetValues(std::vector<ID3StringPair> values) {
  if (values.empty()) values.emplace_back();
  SetTextPair(values.front());
  furtherValues_.assign(values.begin() + 1, values.end());
  for (ID3StringPair& value : furtherValues_) MirrorPair(value, Encoding());
}

void ID3CustomTextFrame::ReadData() {
  ReadEncoding();
  ID3Stream& stream = CurrentStream();
  std::vector<ID3StringPair> values(1);
  stream.ReadText(values.front());
  while (stream.BytesLeftInFrame() > 0) {
    ID3StringPair value;
    if (stream.ReadFurtherText(value) == 0) break;
    values.push_back(std::move(value));
  }
  // "A\0" is one value, not "A" and an empty one.
  if (values.size() > 1 && PairIsEmpty(values.back(), Encoding())) values.pop_back();
  SetValues(std::move(values));
  RecalcSize();
}

void ID3CustomTextFrame::WriteData() {
  WriteEncoding();
  ID3Stream& stream = CurrentStream();
  std::vector<ID3StringPair> values = Values();
  bool terminated = TerminatesEveryValue();
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0 && !terminated) stream.WriteTerminator();
    stream.WriteText(values[i]);
    if (terminated) stream.WriteTerminator();
  }
}

std::uint32_t ID3CustomTextFrame::DataSizeFor(ID3Encoding encoding) const {
  std::vector<ID3StringPair> values = Values();
  std::uint32_t size = 1;
  for (const ID3StringPair& value : values) size += PairByteSize(value, Encoding(), encoding);
  std::size_t terminators =
      TerminatesEveryValue() ? values.size() : (values.empty() ? 0 : values.size() - 1);
  return size + static_cast<std::uint32_t>(terminators) * TerminatorSize(encoding);
}

bool ID3CustomTextFrame::IsBlank() const {
  // The text is empty, in every encoding: an empty UTF-16 text still takes
  // its byte order mark, which is no content.
  std::vector<ID3StringPair> values = Values();
  return values.empty() || (values.size() == 1 && PairIsEmpty(values.front(), Encoding()));
}

bool ID3CustomTextFrame::HasSameKeyAs(const ID3Frame& frame) const {
  return frame.FrameID() == FrameID();
}

bool ID3CustomTextFrame::AllowedInVersion(ID3Version version) const {
  return TextFrameAllowedIn(FrameID(), version);
}

void ID3CustomTextFrame::ClearData() {
  SetTextPair(ID3StringPair{});
  furtherValues_.clear();
  SizeChanged();
}

void ID3CustomTextFrame::Assign(const ID3Frame* source) {
  if (const auto* other = dynamic_cast<const ID3CustomTextFrame*>(source)) {
    std::vector<ID3StringPair> values = other->Values();
    for (ID3StringPair& value : values) MirrorPair(value, other->Encoding());
    SetValues(std::move(values));
  }
  ID3Frame::Assign(source);
}

bool ID3CustomTextFrame::TextsFitLatin1() const {
  for (const ID3StringPair& value : Values()) {
    if (!PairFitsLatin1(value, Encoding())) return false;
  }
  return true;
}

}  // namespace tagvale::id3
