#include "id3/frames/id3_double_list_frame.h"

#include "id3/frames/id3_frame_rules.h"
#include "id3/id3_frame_owner.h"
#include "id3/id3_stream.h"
#include "id3/text/id3_text_codec.h"

namespace tagvale::id3 {

namespace {

constexpr char kEntrySeparator = '=';
// The encoding byte.
constexpr std::uint32_t kFixedBytes = 1;

// The bytes an empty name and value take: their two terminators.
std::int64_t EmptyEntrySize(ID3Encoding encoding) {
  return 2 * TerminatorSize(encoding);
}

}  // namespace

ID3DoubleListFrame::ID3DoubleListFrame(ID3FrameOwner* controller, ID3FrameID id)
    : ID3FrameBase(controller, id) {
  list_.SetOnChange([this] { ListChanged(); });
  listW_.SetOnChange([this] { ListWChanged(); });
}

void ID3DoubleListFrame::ListChanged() {
  std::vector<std::u16string> wide;
  wide.reserve(list_.Items().size());
  for (const std::string& entry : list_) wide.push_back(Utf8ToUtf16(entry));
  listW_.AssignSilently(std::move(wide));
  SizeChanged();
}

void ID3DoubleListFrame::ListWChanged() {
  std::vector<std::string> ansi;
  ansi.reserve(listW_.Items().size());
  for (const std::u16string& entry : listW_) ansi.push_back(Utf16ToUtf8(entry));
  list_.AssignSilently(std::move(ansi));
  SizeChanged();
}

std::pair<std::string, std::string> ID3DoubleListFrame::SplitEntry(const std::string& entry) {
  std::size_t separator = entry.find(kEntrySeparator);
  if (separator == std::string::npos) return {entry, std::string()};
  return {entry.substr(0, separator), entry.substr(separator + 1)};
}

std::vector<ID3StringPair> ID3DoubleListFrame::EntryTexts() const {
  std::vector<ID3StringPair> texts;
  texts.reserve(2 * list_.Items().size());
  for (const std::string& entry : list_) {
    auto [name, value] = SplitEntry(entry);
    texts.push_back(ID3StringPair{name, Utf8ToUtf16(name)});
    texts.push_back(ID3StringPair{value, Utf8ToUtf16(value)});
  }
  return texts;
}

void ID3DoubleListFrame::Assign(const ID3Frame* source) {
  if (const auto* other = dynamic_cast<const ID3DoubleListFrame*>(source)) {
    list_.AssignSilently(other->list_.Items());
    listW_.AssignSilently(other->listW_.Items());
  }
  ID3Frame::Assign(source);
}

void ID3DoubleListFrame::ReadData(ID3Stream& stream) {
  ReadEncoding(stream);
  std::vector<std::string> entries;
  bool first = true;
  while (stream.BytesLeftInFrame() > EmptyEntrySize(Encoding())) {
    ID3StringPair name;
    ID3StringPair value;
    if (first) {
      stream.ReadText(name);
    } else {
      stream.ReadFurtherText(name);
    }
    stream.ReadFurtherText(value);
    first = false;
    // Stray terminators hold no entry (and a body of them no long list).
    if (PairIsEmpty(name, Encoding()) && PairIsEmpty(value, Encoding())) continue;
    entries.push_back(PairToAnsi(name, Encoding()) + kEntrySeparator +
                      PairToAnsi(value, Encoding()));
  }
  std::vector<std::u16string> wide;
  wide.reserve(entries.size());
  for (const std::string& entry : entries) wide.push_back(Utf8ToUtf16(entry));
  listW_.AssignSilently(std::move(wide));
  list_.AssignSilently(std::move(entries));
}

void ID3DoubleListFrame::WriteData(ID3Stream& stream) {
  WriteEncoding(stream);
  for (const ID3StringPair& text : EntryTexts()) {
    stream.WriteText(text);
    stream.WriteTerminator();
  }
}

bool ID3DoubleListFrame::IsBlank() const {
  return list_.Empty() || (list_.Count() == 1 && list_[0].empty());
}

std::optional<ID3DuplicateKey> ID3DoubleListFrame::DuplicateKey() const {
  return DuplicateKeyByRule(*this, ID3DuplicateKey{});
}

std::uint32_t ID3DoubleListFrame::DataSizeFor(ID3Encoding encoding) const {
  std::uint32_t size = kFixedBytes;
  for (const ID3StringPair& text : EntryTexts()) {
    size += PairByteSize(text, Encoding(), encoding) + TerminatorSize(encoding);
  }
  return size;
}

bool ID3DoubleListFrame::ValidateFrame(FrameCheckAction) {
  return true;
}

void ID3DoubleListFrame::ClearData() {
  list_.AssignSilently({});
  listW_.AssignSilently({});
  ID3Frame::ClearData();
}

bool ID3DoubleListFrame::TextsFitLatin1() const {
  for (const std::string& entry : list_) {
    if (!FitsLatin1(entry)) return false;
  }
  return true;
}

}  // namespace tagvale::id3
