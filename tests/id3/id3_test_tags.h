// Builders of tag bytes for the engine's tests: headers and frames of the
// three versions, written as the standards lay them out, and a file with a
// tag in front of some "audio".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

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

inline Bytes SyncSafe(std::uint32_t value) {
  return Bytes{static_cast<std::uint8_t>((value >> 21) & 0x7F),
               static_cast<std::uint8_t>((value >> 14) & 0x7F),
               static_cast<std::uint8_t>((value >> 7) & 0x7F), static_cast<std::uint8_t>(value & 0x7F)};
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
inline Bytes Tag(std::uint8_t major, std::uint8_t flags, const Bytes& body, std::uint32_t padding = 0) {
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

}  // namespace tagvale::id3::testing
