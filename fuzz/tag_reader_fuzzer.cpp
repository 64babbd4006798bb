// Opens a tag from arbitrary bytes, reads every text property and every
// frame's report of its fields, converts some tags to another version,
// saves the tag, opens and saves it again. Engine errors (ID3Error) and file
// errors are expected answers to bad input. A finding is a crash, a
// sanitizer report, any other exception, a save that changes the bytes
// after the tag area, a written tag that does not open, or saves that do
// not settle.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "id3/id3_error.h"
#include "id3/id3_field_report.h"
#include "id3/id3_file.h"
#include "id3/id3_tag_file.h"
#include "id3/tag/id3_tag.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace tagvale::id3;

const std::string& FuzzFile() {
  static const std::string path = (std::filesystem::temp_directory_path() /
                                   ("tagvale-fuzz-" + std::to_string(getpid()) + ".mp3"))
                                      .string();
  return path;
}

void WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The size of the tag area the engine replaces: the header's size plus 10,
// plus an ID3v2.4 footer when the header flags one and it is there.
std::size_t TagAreaSize(const Bytes& file) {
  if (file.size() < 10 || std::memcmp(file.data(), "ID3", 3) != 0) return 0;
  std::size_t size = 10;
  std::size_t body = 0;
  for (int i = 6; i < 10; ++i) body = (body << 7) | (file[i] & 0x7F);
  size += body;
  if (file[3] == 4 && (file[5] & 0x10) != 0 && file.size() >= size + 10 &&
      std::memcmp(file.data() + size, "3DI", 3) == 0) {
    size += 10;
  }
  return size;
}

Bytes AudioOf(const Bytes& file) {
  std::size_t area = TagAreaSize(file);
  return area >= file.size() ? Bytes() : Bytes(file.begin() + static_cast<long>(area), file.end());
}

void ReadEveryTextProperty(ID3Tag& tag) {
  for (const ID3TextProperty& property : TextProperties()) {
    switch (property.Kind) {
      case ID3TextKind::String:
        tag.Texts().GetString(property.ID);
        break;
      case ID3TextKind::List:
        tag.Texts().GetList(property.ID);
        break;
      case ID3TextKind::Number:
        tag.Texts().GetNumber(property.ID);
        break;
      case ID3TextKind::Timestamp:
        tag.Texts().GetTimestamp(property.ID);
        break;
    }
  }
}

// Takes every value a frame reports, as the tag report does.
class ReportSink : public ID3FieldReport {
 public:
  void Text(const char* name, const std::string& text) override { Take(name, text.size()); }
  void Texts(const char* name, const std::vector<std::string>& texts) override {
    for (const std::string& text : texts) Take(name, text.size());
  }
  void Number(const char* name, std::int64_t number) override {
    Take(name, static_cast<std::size_t>(number));
  }
  void Missing(const char* name) override { Take(name, 0); }
  void Entries(const char* name,
               const std::vector<std::pair<std::string, std::string>>& entries) override {
    for (const auto& [first, second] : entries) Take(name, first.size() + second.size());
  }

 private:
  // Every name is a text of the declarations; reading it finds a bad one.
  void Take(const char* name, std::size_t value) { taken_ += std::strlen(name) + value; }

  std::size_t taken_ = 0;
};

void ReportEveryFrame(const ID3Tag& tag) {
  ReportSink sink;
  for (const auto& frame : tag.Frames()) frame->Report(sink);
}

// The version the input's tag is converted to before saving: none for most
// inputs, otherwise one of the three, chosen by the input's size.
ID3Version ConversionFor(std::size_t size) {
  static constexpr ID3Version kChoices[] = {iveLowerThan2_2, iveLowerThan2_2, ive2_2, ive2_3,
                                            ive2_4};
  return kChoices[size % std::size(kChoices)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = FuzzFile();
  WriteBytes(path, data, size);
  const Bytes original(data, data + size);
  ID3Tag tag;
  tag.SetFileName(path);
  try {
    tag.OpenTag();
    ReadEveryTextProperty(tag);
    ReportEveryFrame(tag);
    if (ConversionFor(size) != iveLowerThan2_2) tag.SetVersion(ConversionFor(size));
    tag.SaveTag();
  } catch (const ID3Error&) {
    return 0;
  } catch (const std::system_error&) {
    return 0;
  }
  // The audio after the tag is never changed by writing the tag.
  const Bytes saved = ReadBytes(path);
  if (AudioOf(saved) != AudioOf(original)) std::abort();
  // A tag the engine wrote opens again, and saving settles: a value the
  // first save corrected to empty is written as an empty frame, which the
  // next save drops, so the third save must write what the second wrote.
  Bytes settled;
  for (int save = 2; save <= 3; ++save) {
    try {
      tag.CloseTag();
      tag.OpenTag();
      tag.SaveTag();
    } catch (const ID3Error&) {
      std::abort();
    }
    Bytes written = ReadBytes(path);
    if (save == 3 && written != settled) std::abort();
    settled = std::move(written);
  }
  return 0;
}
