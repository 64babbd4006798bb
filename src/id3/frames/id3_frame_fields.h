// Small helpers the frame kinds share for their fields: the setters that
// store only a changed value.
#pragma once

#include <string>
#include <utility>

#include "id3/text/id3_text_string.h"

namespace tagvale::id3 {

// Stores `value` when it differs from `field`; true when it did.
template <typename T>
bool StoreIfChanged(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

// Stores 8-bit or wide text when it is not the text held already; true when
// it did.
template <typename String>
bool StoreText(ID3TextString& field, String text) {
  ID3TextString value(std::move(text));
  if (field == value) return false;
  field = std::move(value);
  return true;
}

}  // namespace tagvale::id3
