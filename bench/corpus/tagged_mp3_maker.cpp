/*
 * Builds ID3v2 tags in memory, writes them in front of generated MPEG audio, and reads such tags
 * back as UTF-8 text. On the way out, MakeTag turns each text into frame data through EncodeText
 * and puts the header before the finished frames and padding. On the way back, ReadTagOf walks the
 * frames and hands text data to DecodeText, which splits it into values for DecodeValue. The two
 * directions share no state, only the layout rules, so a change to a size or encoding on one side
 * needs its match on the other.
 */
#include "tagged_mp3_maker.h"

#include <array>
#include <fstream>
#include <map>
#include <stdexcept>

#include "mpeg_audio_maker.h"

namespace tagvale::corpus {

namespace {

using Bytes = std::vector<std::uint8_t>;

// ID3v2.2 names of the text frames the generated files use.
const std::map<std::string, std::string>& V22Names() {
  // Built on the first call and then reused. It is also the list of frames MakeTag accepts for
  // version 2.
  static const std::map<std::string, std::string> names{
      {"TALB", "TAL"}, {"TIT2", "TT2"}, {"TPE1", "TP1"}, {"TRCK", "TRK"}, {"TYER", "TYE"},
      {"TCON", "TCO"}, {"TCOM", "TCM"}, {"TPE2", "TP2"}, {"TPOS", "TPA"}, {"TBPM", "TBP"},
  };
  return names;
}

// Seven bits go in each of four bytes, so the top bit stays clear and no size byte can look like
// the start of an MPEG sync: 300 becomes 00 00 02 2C. Bits above the 28th are dropped.
void PutSyncSafe(Bytes& out, std::uint32_t value) {
  for (int shift = 21; shift >= 0; shift -= 7) out.push_back((value >> shift) & 0x7F);
}

void PutBigEndian(Bytes& out, std::uint32_t value, int bytes) {
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out.push_back((value >> shift) & 0xFF);
}

std::uint32_t ReadSyncSafe(const std::uint8_t* at) {
  return (at[0] & 0x7Fu) << 21 | (at[1] & 0x7Fu) << 14 | (at[2] & 0x7Fu) << 7 | (at[3] & 0x7Fu);
}

std::uint32_t ReadBigEndian(const std::uint8_t* at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | at[i];
  return value;
}

// UTF-8 to code points; bytes that do not form UTF-8 stand for themselves.
std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    // The mask keeps the payload bits of the lead byte: 5, 4 or 3 of them for lengths 2, 3 and 4.
    // For "é" (C3 A9), C3 leaves 3, and the loop below makes 3 << 6 | 0x29 = 0xE9.
    char32_t code = length == 1 ? byte : byte & (0x3F >> (length - 1));
    // The bound on i + k keeps a sequence cut off by the end of the text from reading past it.
    for (int k = 1; k < length && i + k < text.size(); ++k) code = code << 6 | (text[i + k] & 0x3F);
    out.push_back(code);
    i += length;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The first byte names the encoding, and one code point above 0xFF moves the whole text to UTF-16.
// No terminator is added, as the frame's size ends the text; an empty text gives the single byte
// 0.
Bytes EncodeText(const std::string& text) {
  const std::u32string codes = DecodeUtf8(text);
  bool latin1 = true;
  for (char32_t code : codes) latin1 = latin1 && code < 0x100;
  Bytes out;
  if (latin1) {
    out.push_back(0);
    for (char32_t code : codes) out.push_back(static_cast<std::uint8_t>(code));
    return out;
  }
  out = {1, 0xFF, 0xFE};  // UTF-16, little endian with byte order mark
  const auto put = [&out](char16_t unit) {
    out.push_back(unit & 0xFF);
    out.push_back(unit >> 8);
  };
  for (char32_t code : codes) {
    if (code < 0x10000) {
      put(static_cast<char16_t>(code));
    } else {
      // Code points above 0xFFFF need a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose
      // upper and lower ten bits give D83D and DE00.
      put(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      put(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    }
  }
  return out;
}

// One value of a text frame's data in `encoding`.
std::string DecodeValue(std::uint8_t encoding, const std::uint8_t* data, std::size_t size) {
  std::string out;
  if (encoding == 0) {
    for (std::size_t i = 0; i < size; ++i) AppendUtf8(out, data[i]);
    return out;
  }
  if (encoding == 3) return std::string(data, data + size);
  // Encoding 2 is big endian without a mark. Encoding 1 follows its byte order mark, and a value
  // without one is read as little endian.
  bool bigEndian = encoding == 2;
  std::size_t i = 0;
  if (encoding == 1 && size >= 2 && (data[0] == 0xFE || data[0] == 0xFF)) {
    bigEndian = data[0] == 0xFE;
    i = 2;
  }
  const auto unitAt = [&](std::size_t at) -> char32_t {
    return bigEndian ? data[at] << 8 | data[at + 1] : data[at + 1] << 8 | data[at];
  };
  for (; i + 1 < size; i += 2) {
    char32_t code = unitAt(i);
    // A high surrogate is joined with the next unit only when that unit is wholly inside the
    // value.
    if (code >= 0xD800 && code < 0xDC00 && i + 3 < size) {
      code = 0x10000 + ((code - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00);
      i += 2;
    }
    AppendUtf8(out, code);
  }
  return out;
}

// The values of a text frame's data, joined by " | "; a terminator ends a value.
std::string DecodeText(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  const std::uint8_t encoding = data[0];
  // UTF-16 is searched in whole two-byte units, because the zero half of an ordinary letter such
  // as 41 00 must not end the value.
  const std::size_t unit = encoding == 1 || encoding == 2 ? 2 : 1;
  std::string out;
  const auto append = [&](std::size_t from, std::size_t to) {
    if (!out.empty()) out += " | ";
    out += DecodeValue(encoding, data + from, to - from);
  };
  std::size_t start = 1;
  for (std::size_t at = 1; at + unit <= size; at += unit) {
    if (data[at] == 0 && (unit == 1 || data[at + 1] == 0)) {
      append(start, at);
      start = at + unit;
    }
  }
  // Picks up a last value without a terminator: 00 'A' 00 'B' gives "A | B". After a closing
  // terminator start equals size, so no empty value is added.
  if (start < size) append(start, size);
  return out;
}

}  // namespace

std::vector<std::uint8_t> MakeTag(int majorVersion, const std::vector<TextFrame>& frames,
                                  std::size_t padding) {
  if (majorVersion < 2 || majorVersion > 4) throw std::invalid_argument("ID3v2 version 2 to 4");
  Bytes body;
  for (const auto& [id, text] : frames) {
    const Bytes data = EncodeText(text);
    if (majorVersion == 2) {
      const auto name = V22Names().find(id);
      if (name == V22Names().end()) throw std::invalid_argument("no ID3v2.2 name for " + id);
      body.insert(body.end(), name->second.begin(), name->second.end());
      PutBigEndian(body, static_cast<std::uint32_t>(data.size()), 3);
    } else {
      body.insert(body.end(), id.begin(), id.end());
      // Version 4 stores frame sizes sync-safe, version 3 as plain big endian. They agree below
      // 128, so only longer texts show a mix-up: 128 is 00 00 01 00 in the first and 00 00 00 80
      // in the second.
      if (majorVersion == 4)
        PutSyncSafe(body, static_cast<std::uint32_t>(data.size()));
      else
        PutBigEndian(body, static_cast<std::uint32_t>(data.size()), 4);
      body.push_back(0);  // flags
      body.push_back(0);
    }
    body.insert(body.end(), data.begin(), data.end());
  }
  body.resize(body.size() + padding, 0);

  Bytes tag{'I', 'D', '3', static_cast<std::uint8_t>(majorVersion), 0, 0};
  // The stored size covers frames and padding but not the ten header bytes, so the body must be
  // complete first; ReadTagOf adds the ten back.
  PutSyncSafe(tag, static_cast<std::uint32_t>(body.size()));
  tag.insert(tag.end(), body.begin(), body.end());
  return tag;
}

void WriteMp3File(const std::filesystem::path& path, const std::vector<std::uint8_t>& tag,
                  std::size_t audioBytes) {
  const Bytes audio = MakeMpegAudioOfSize(audioBytes);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(tag.data()), static_cast<std::streamsize>(tag.size()));
  out.write(reinterpret_cast<const char*>(audio.data()),
            static_cast<std::streamsize>(audio.size()));
  // A failed open leaves the stream in its failed state and the writes do nothing, so this one
  // check covers the open as well.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

ReadTag ReadTagOf(const std::filesystem::path& path) {
  ReadTag tag;
  std::ifstream in(path, std::ios::binary);
  std::array<std::uint8_t, 10> header{};
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return tag;
  if (header[0] != 'I' || header[1] != 'D' || header[2] != '3') return tag;
  tag.majorVersion = header[3];
  tag.size = ReadSyncSafe(&header[6]) + 10;
  Bytes body(tag.size - 10);
  in.read(reinterpret_cast<char*>(body.data()), static_cast<std::streamsize>(body.size()));
  // A file shorter than its header claims is walked only as far as bytes were read, while tag.size
  // keeps the claimed size.
  body.resize(static_cast<std::size_t>(in.gcount()));

  const bool v22 = tag.majorVersion == 2;
  const std::size_t idLength = v22 ? 3 : 4, headerLength = v22 ? 6 : 10;
  // A zero byte where an identifier should start marks the padding and ends the walk.
  for (std::size_t at = 0; at + headerLength <= body.size() && body[at] != 0;) {
    const std::string id(body.begin() + at, body.begin() + at + idLength);
    const std::uint32_t size = v22                     ? ReadBigEndian(&body[at + 3], 3)
                               : tag.majorVersion == 4 ? ReadSyncSafe(&body[at + 4])
                                                       : ReadBigEndian(&body[at + 4], 4);
    const std::size_t data = at + headerLength;
    // The loop condition ensures data is at most body.size(), so the subtraction cannot wrap. A
    // frame that overruns the body ends the walk, and the frames read before it are kept.
    if (size > body.size() - data) break;
    // TXXX and TXX hold a description ahead of their value, so they are listed by identifier
    // instead of being decoded as plain text.
    if (id[0] == 'T' && id != "TXXX" && id != "TXX") {
      tag.frames.emplace_back(id, DecodeText(&body[data], size));
    } else {
      tag.otherFrames.push_back(id);
    }
    at = data + size;
  }
  return tag;
}

}  // namespace tagvale::corpus
