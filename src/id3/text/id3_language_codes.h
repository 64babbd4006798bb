// The ISO 639-2 language codes a comment, lyrics or terms-of-use frame may
// carry: bibliographic and terminology forms, lower case, sorted. Of the
// reserved range qaa-qtz only qtz is present.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tagvale::id3 {

inline constexpr std::size_t kLanguageCodeCount = 475;

extern const std::array<std::string_view, kLanguageCodeCount> kLanguageCodes;

}  // namespace tagvale::id3
