/*
 * Passes the description and URL through to the frame that CurrentFrame selects, looked up again
 * on each call so no frame pointer is kept. The cast yields nullptr for no frame or another class,
 * making writes do nothing.
 */
#include "id3/id3_ud_url.h"

#include "id3/frames/id3_url_user_frame.h"

namespace tagvale::id3 {

std::string ID3UDUrl::Description() {
  auto* frame = dynamic_cast<ID3URLUserFrame*>(CurrentFrame());
  return frame ? frame->Description() : std::string();
}

void ID3UDUrl::SetDescription(const std::string& value) {
  if (auto* frame = dynamic_cast<ID3URLUserFrame*>(CurrentFrame())) frame->SetDescription(value);
}

std::string ID3UDUrl::URL() {
  auto* frame = dynamic_cast<ID3URLUserFrame*>(CurrentFrame());
  return frame ? frame->URL() : std::string();
}

void ID3UDUrl::SetURL(const std::string& value) {
  if (auto* frame = dynamic_cast<ID3URLUserFrame*>(CurrentFrame())) frame->SetURL(value);
}

}  // namespace tagvale::id3
