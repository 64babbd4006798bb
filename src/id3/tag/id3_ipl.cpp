/*
 * Shows one entry of the involved people list as a person and a job. Reads split the entry, and
 * writes rebuild the whole entry from the new half and the current other half.
 */
#include "id3/tag/id3_ipl.h"

#include "id3/frames/id3_double_list_frame.h"
#include "id3/tag/id3_frame_access.h"
#include "id3/tag/id3_tag.h"

namespace tagvale::id3 {

int ID3Ipl::ItemCount() const {
  const ID3DoubleListFrame* frame = FindFrameAs<ID3DoubleListFrame>(&Tag(), fiInvolvedPeople);
  return frame ? frame->List().Count() : 0;
}

std::pair<std::string, std::string> ID3Ipl::CurrentEntry() const {
  const ID3DoubleListFrame* frame = FindFrameAs<ID3DoubleListFrame>(&Tag(), fiInvolvedPeople);
  const int index = ItemIndex();
  // ItemIndex here returns the kept index unchecked, so the range is tested against the list as it
  // is now.
  if (frame == nullptr || index < 0 || index >= frame->List().Count()) return {};
  return ID3DoubleListFrame::SplitEntry(frame->List()[index]);
}

std::string ID3Ipl::Person() const {
  return CurrentEntry().first;
}

std::string ID3Ipl::Job() const {
  return CurrentEntry().second;
}

void ID3Ipl::SetPerson(const std::string& value) {
  SetCurrentEntry(value, Job());
}

void ID3Ipl::SetJob(const std::string& value) {
  // On "Ann=Mix", setting the job to "Bass" stores "Ann=Bass".
  SetCurrentEntry(Person(), value);
}

void ID3Ipl::SetCurrentEntry(const std::string& person, const std::string& job) {
  const int index = ItemIndex();
  if (!Tag().Active() || index < 0) return;
  auto* frame = FindOrAddFrameAs<ID3DoubleListFrame>(&Tag(), fiInvolvedPeople);
  // A frame just added has no entries, so nothing is replaced then.
  if (index < frame->List().Count()) frame->List().SetStrings(index, person + "=" + job);
}

}  // namespace tagvale::id3
