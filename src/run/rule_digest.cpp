/*
 * Gathers the added values as bytes in one string and hashes the whole of it when Value is called.
 * The order of the Add calls therefore counts, and more can be added after a Value call.
 */
#include "run/rule_digest.h"

#include <QByteArray>
#include <cstring>

namespace tagvale {

namespace {

// MurmurHash64A: fast, and every input bit reaches every output bit.
std::uint64_t Murmur64(const std::string& bytes) {
  constexpr std::uint64_t kMultiplier = 0xC6A4A7935BD1E995ULL;
  constexpr int kShift = 47;
  std::uint64_t hash = 0x54414756414C45ULL ^ (bytes.size() * kMultiplier);
  // Splits off the whole 8-byte words: 21 bytes give 16 here and a rest of 5.
  const std::size_t whole = bytes.size() / 8 * 8;
  for (std::size_t i = 0; i < whole; i += 8) {
    std::uint64_t word;
    // Copied, because the string's bytes need not be aligned for a 64-bit read.
    std::memcpy(&word, bytes.data() + i, 8);
    word *= kMultiplier;
    word ^= word >> kShift;
    word *= kMultiplier;
    hash ^= word;
    hash *= kMultiplier;
  }
  if (const std::size_t rest = bytes.size() - whole; rest > 0) {
    for (std::size_t i = rest; i-- > 0;) {
      // Byte i lands at bit 8 * i; without the unsigned cast a byte above 0x7F would be
      // sign-extended over the higher ones.
      hash ^= std::uint64_t{static_cast<unsigned char>(bytes[whole + i])} << (8 * i);
    }
    hash *= kMultiplier;
  }
  hash ^= hash >> kShift;
  hash *= kMultiplier;
  hash ^= hash >> kShift;
  return hash;
}

}  // namespace

// Low byte first on any machine: 0x0102 adds 02, 01 and six zeros.
void RuleDigest::Add(std::uint64_t value) {
  char bytes[8];
  for (char& byte : bytes) {
    byte = static_cast<char>(value & 0xFF);
    value >>= 8;
  }
  bytes_.append(bytes, sizeof bytes);
}

void RuleDigest::Add(const QString& text) {
  Add(static_cast<std::uint64_t>(text.size()));
  bytes_.append(reinterpret_cast<const char*>(text.utf16()),
                static_cast<std::size_t>(text.size()) * sizeof(char16_t));
}

void RuleDigest::Add(const QByteArray& bytes) {
  Add(static_cast<std::uint64_t>(bytes.size()));
  bytes_.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::uint64_t RuleDigest::Value() const {
  return Murmur64(bytes_);
}

}  // namespace tagvale
