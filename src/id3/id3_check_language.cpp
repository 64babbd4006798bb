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

}  // namespace tagvale::id3
