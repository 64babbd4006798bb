// The tag component's involved people (InvolvedPeople): the entry at
// ItemIndex of the tag's IPLS frame, an entry being "<person>=<job>" as
// the frame splits it. Writes change an existing entry only; on a tag
// without IPLS they add an empty IPLS frame, which a save drops as blank.
#pragma once

#include <string>
#include <utility>

#include "id3/tag/id3_indexed_items.h"

namespace tagvale::id3 {

class ID3DoubleListFrame;

class ID3Ipl : public ID3IndexedItems {
 public:
  explicit ID3Ipl(ID3Tag& tag) : ID3IndexedItems(tag) {}

  // The entries of the IPLS frame; 0 on a closed tag or without one.
  int ItemCount() const override;
  int ItemIndex() const { return KeptItemIndex(); }
  // The name (Person) or the value (Job) of the entry at ItemIndex, or the
  // empty text.
  std::string Person() const;
  void SetPerson(const std::string& value);
  std::string Job() const;
  void SetJob(const std::string& value);

 private:
  // The entry at ItemIndex split into name and value; empty without one.
  std::pair<std::string, std::string> CurrentEntry() const;
  // Replaces the entry at ItemIndex, adding an IPLS frame when there is none.
  void SetCurrentEntry(const std::string& person, const std::string& job);
};

}  // namespace tagvale::id3
