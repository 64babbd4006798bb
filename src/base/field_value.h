// Turns a value into the text that a settings element or a comparison expects.
#pragma once

#include "base/variant.h"

namespace tagvale {

// The field modes the program uses.
enum FieldValueMode : int {
  fvmQuotedText = 1,  // the value as text, quoted; Null gives "''"
  fvmQuotedTime = 4,  // the value as "hh:mm:ss AMPM", quoted; Null gives "'01:01:01 AMPM'"
  fvmUnchanged = 16,  // the value itself
  fvmTime = 18,       // the value as "hh:mm:ss AMPM"; Null stays Null
};

// Quoting puts single quotation marks around the text and doubles those inside it.
// Any other mode gives an empty (unassigned) result.
Variant FormatFieldValue(const Variant& value, int mode);

}  // namespace tagvale
