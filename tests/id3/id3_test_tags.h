// Builders of tag bytes for the engine's tests: headers and frames of the
// three versions, written as the standards lay them out, a file with a tag
// in front of some "audio", a stream over bytes and the message of an error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "id3/id3_controller.h"
#include "id3/id3_error.h"
#include "id3/id3_frame.h"
#include "id3/id3_stream.h"
#include "test_files.h"

namespace tagvale::id3::testing {

using tagvale::test::Bytes;

// Bytes of a string literal that may hold NUL bytes: B("ab\0c").
template <std::size_t N>
Bytes B(const char (&literal)[N]) {
  return Bytes(literal, literal + N - 1);
}
inline Bytes B(std::string_view text) {
  return Bytes(text.begin(), text.end());
}
inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// The body of a text frame in ISO-8859-1: the encoding byte 0, then `text`
// (which may start with digits, unlike a literal after "\0").
inline Bytes Latin1Body(std::string_view text) {
  return Bytes{0} + B(text);
}

inline Bytes SyncSafe(std::uint32_t value) {
  return Bytes{static_cast<std::uint8_t>((value >> 21) & 0x7F),
               static_cast<std::uint8_t>((value >> 14) & 0x7F),
               static_cast<std::uint8_t>((value >> 7) & 0x7F),
               static_cast<std::uint8_t>(value & 0x7F)};
}
inline Bytes BE32(std::uint32_t value) {
  return Bytes{static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
               static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}
inline Bytes BE24(std::uint32_t value) {
  return Bytes{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
               static_cast<std::uint8_t>(value)};
}

// A tag: header of `major` with `flags` and the size of `body` plus `padding`.
inline Bytes Tag(std::uint8_t major, std::uint8_t flags, const Bytes& body,
                 std::uint32_t padding = 0) {
  Bytes tag = B("ID3") + Bytes{major, 0, flags} +
              SyncSafe(static_cast<std::uint32_t>(body.size()) + padding) + body;
  tag.resize(tag.size() + padding, 0);
  return tag;
}

inline Bytes Frame22(std::string_view id, const Bytes& body) {
  return B(id) + BE24(static_cast<std::uint32_t>(body.size())) + body;
}
inline Bytes Frame23(std::string_view id, const Bytes& body, std::uint8_t status = 0,
                     std::uint8_t format = 0) {
  return B(id) + BE32(static_cast<std::uint32_t>(body.size())) + Bytes{status, format} + body;
}
inline Bytes Frame24(std::string_view id, const Bytes& body, std::uint8_t status = 0,
                     std::uint8_t format = 0) {
  return B(id) + SyncSafe(static_cast<std::uint32_t>(body.size())) + Bytes{status, format} + body;
}

// Some bytes that stand for the audio after a tag.
inline Bytes Audio(std::size_t size = 3000) {
  Bytes audio(size);
  for (std::size_t i = 0; i < size; ++i) audio[i] = static_cast<std::uint8_t>((i * 7 + 1) & 0xFF);
  return audio;
}

// A stream holding `bytes`, read from their start.
inline ID3Stream StreamOf(const Bytes& bytes) {
  ID3Stream stream;
  stream.Write(bytes.data(), bytes.size());
  stream.Seek(0);
  return stream;
}

// The message of the engine error `action` raises, or "no error".
inline std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ID3Error& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace tagvale::id3::testing

namespace tagvale::id3::testing {

// The controller with what the tag component builds on made public, so that
// the engine's tests can drive it without the component's fixed encodings.
class TestController : public ID3Controller {
 public:
  using ID3Controller::AddActiveListener;
  using ID3Controller::ConvertToVersion;
  using ID3Controller::RemoveActiveListener;
  using ID3Controller::SetOptions;
};

// A controller on a file in a temporary folder.
class TaggedFile {
 public:
  explicit TaggedFile(const Bytes& bytes, const std::string& name = "song.mp3")
      : path_(dir_ / name) {
    tagvale::test::WriteFileBytes(path_, bytes);
    controller.SetName("ID3v2");
    controller.SetFileName(path_.string());
  }

  TaggedFile& Open() {
    controller.OpenTag();
    return *this;
  }
  void Reopen() {
    controller.CloseTag();
    controller.OpenTag();
  }
  Bytes FileBytes() const { return tagvale::test::ReadFileBytes(path_); }
  const std::filesystem::path& Path() const { return path_; }

  template <typename Frame = ID3Frame>
  Frame* FrameAt(int index) {
    return dynamic_cast<Frame*>(controller.Frames().Items(index));
  }
  template <typename Frame = ID3Frame>
  Frame* First(ID3FrameID id) {
    return dynamic_cast<Frame*>(controller.Frames().FrameOfID(id));
  }

  TestController controller;

 private:
  tagvale::test::TempDir dir_;
  std::filesystem::path path_;
};

// The bytes of the tag area at the start of `file`: header, frames, padding.
inline Bytes TagArea(const Bytes& file) {
  std::uint32_t size = ((file[6] & 0x7Fu) << 21) | ((file[7] & 0x7Fu) << 14) |
                       ((file[8] & 0x7Fu) << 7) | (file[9] & 0x7Fu);
  return Bytes(file.begin(), file.begin() + 10 + size);
}
// `count` bytes of `bytes` from `from` on.
inline Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t count) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
               bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

// The first frame of a tag file, header and body, by the tag's version.
inline Bytes FirstFrameBytes(const Bytes& file) {
  const std::uint8_t* f = file.data() + 10;
  std::size_t size = 0;
  std::size_t header = 10;
  if (file[3] == 2) {
    header = 6;
    size = (f[3] << 16) | (f[4] << 8) | f[5];
  } else if (file[3] == 3) {
    size = (std::size_t{f[4]} << 24) | (f[5] << 16) | (f[6] << 8) | f[7];
  } else {
    size = ((f[4] & 0x7Fu) << 21) | ((f[5] & 0x7Fu) << 14) | ((f[6] & 0x7Fu) << 7) | (f[7] & 0x7Fu);
  }
  return Slice(file, 10, header + size);
}

}  // namespace tagvale::id3::testing
