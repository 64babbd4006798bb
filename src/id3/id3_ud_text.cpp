/*
 * Reads and writes the two fields of the user text frame that CurrentFrame finds anew on each
 * call. A dynamic_cast of nullptr gives nullptr, so one test covers both a missing frame and one
 * of another class.
 */
#include "id3/id3_ud_text.h"

#include "id3/frames/id3_user_frame.h"

namespace tagvale::id3 {

std::string ID3UDText::Description() {
  auto* frame = dynamic_cast<ID3UserFrame*>(CurrentFrame());
  return frame ? frame->Description() : std::string();
}

void ID3UDText::SetDescription(const std::string& value) {
  if (auto* frame = dynamic_cast<ID3UserFrame*>(CurrentFrame())) frame->SetDescription(value);
}

std::string ID3UDText::Value() {
  auto* frame = dynamic_cast<ID3UserFrame*>(CurrentFrame());
  return frame ? frame->Value() : std::string();
}

void ID3UDText::SetValue(const std::string& value) {
  if (auto* frame = dynamic_cast<ID3UserFrame*>(CurrentFrame())) frame->SetValue(value);
}

}  // namespace tagvale::id3
