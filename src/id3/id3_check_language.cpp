#include "id3/id3_check_language.h"

#include <algorithm>

#include "id3/id3_frame.h"
#include "id3/id3_term_finder.h"

namespace tagvale::id3 {

bool CheckLanguage(const ID3Frame& frame, std::string& language, FrameCheckAction action) {
  if (language == "XXX" || IsLanguageCode(language)) {
    if (action == fcaCorrect) {
      std::transform(language.begin(), language.end(), language.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      });
    }
    return true;
  }
  switch (action) {
    case fcaCorrect:
      language = "XXX";
      break;
    case fcaRaise:
      frame.FrameError("'" + language + "' is an invalid language value");
    case fcaReport:
      break;
  }
  return false;
}

namespace {

constexpr const char* kUnknownLanguage = "XXX";

}  // namespace

bool ValidateLanguage(ID3Frame& frame, std::string& language, FrameCheckAction action) {
  // "XXX" (unknown) stays as it is: lower-cased it would be no valid value,
  // and every save would turn it back and forth.
  if (language == kUnknownLanguage) return true;
  std::string before = language;
  bool valid = CheckLanguage(frame, language, action);
  if (action != fcaCorrect) return valid;
  if (language != before) frame.RecalcSize();
  return true;
}

}  // namespace tagvale::id3
