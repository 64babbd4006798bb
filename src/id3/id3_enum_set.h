// A set of the values of a small enumeration, the form the engine uses for
// header flags, frame flags, allowed encodings and controller options.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace tagvale::id3 {

template <typename Enum>
class EnumSet {
 public:
  constexpr EnumSet() = default;
  constexpr EnumSet(std::initializer_list<Enum> values) {
    for (Enum value : values) bits_ |= Bit(value);
  }

  constexpr bool Contains(Enum value) const { return (bits_ & Bit(value)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr void Insert(Enum value) { bits_ |= Bit(value); }
  constexpr void Erase(Enum value) { bits_ &= ~Bit(value); }
  constexpr void Set(Enum value, bool present) { present ? Insert(value) : Erase(value); }

  constexpr EnumSet operator+(EnumSet other) const { return FromBits(bits_ | other.bits_); }
  constexpr EnumSet operator-(EnumSet other) const { return FromBits(bits_ & ~other.bits_); }
  constexpr EnumSet operator*(EnumSet other) const { return FromBits(bits_ & other.bits_); }
  constexpr bool operator==(const EnumSet&) const = default;

 private:
  static constexpr std::uint32_t Bit(Enum value) { return 1u << static_cast<unsigned>(value); }
  static constexpr EnumSet FromBits(std::uint32_t bits) {
    EnumSet set;
    set.bits_ = bits;
    return set;
  }

  std::uint32_t bits_ = 0;
};

}  // namespace tagvale::id3
