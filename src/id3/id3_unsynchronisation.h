// The unsynchronisation scheme of the ID3v2 standards (ID3v2.3 section 5,
// ID3v2.4 structure section 6.1), as two filters that work in chunks and
// carry their state from one chunk to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tagvale::id3 {

// A span is unsynchronised in chunks of this size (the output of a chunk is
// at most twice as long).
inline constexpr std::size_t kUnsynchroniseChunkSize = 30720;

// Removes unsynchronisation: drops every 0x00 that directly follows 0xFF.
class ID3Resynchroniser {
 public:
  void Feed(const std::uint8_t* data, std::size_t count, std::vector<std::uint8_t>& out);

 private:
  bool afterFF_ = false;
};

// Applies unsynchronisation: after every 0xFF inserts 0x00 when the next
// byte is 0x00 or has any of its three top bits set (0x20 and above). A 0xFF
// at the very end gets nothing appended.
class ID3Unsynchroniser {
 public:
  void Feed(const std::uint8_t* data, std::size_t count, std::vector<std::uint8_t>& out);

 private:
  bool afterFF_ = false;
};

// The whole of `data` with unsynchronisation applied, or removed.
std::vector<std::uint8_t> Unsynchronised(const std::uint8_t* data, std::size_t count);
std::vector<std::uint8_t> Resynchronised(const std::uint8_t* data, std::size_t count);

}  // namespace tagvale::id3
