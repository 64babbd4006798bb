// The language check of comment, lyrics and terms-of-use frames.
#pragma once

#include <string>

#include "id3/id3_types.h"

namespace tagvale::id3 {

class ID3Frame;

// `language` is valid when it is "XXX" (language unknown) or an ISO 639-2
// code in any letter case. Valid: with fcaCorrect it is lower-cased; true.
// Not valid: fcaCorrect makes it "XXX", fcaRaise raises the frame error
// "'<language>' is an invalid language value" for `frame`, fcaReport
// changes nothing; false.
bool CheckLanguage(const ID3Frame& frame, std::string& language, FrameCheckAction action);

// The language check of the frames that carry one (CheckLanguage) on their
// field `language`: with fcaCorrect the answer is true and a corrected
// value recomputes the frame's size. "XXX" is valid and stays "XXX".
bool ValidateLanguage(ID3Frame& frame, std::string& language, FrameCheckAction action);

}  // namespace tagvale::id3
