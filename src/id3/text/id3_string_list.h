// The string lists of list frames: plain ordered lists of 8-bit (UTF-8) or wide (UTF-16) texts
// that tell their owner about every change.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "id3/id3_types.h"

namespace tagvale::id3 {

template <typename String>
class ID3BasicStringList {
 public:
  using OnChange = std::function<void()>;

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  const String& operator[](int index) const { return items_.at(static_cast<std::size_t>(index)); }
  const String& Strings(int index) const { return (*this)[index]; }
  const std::vector<String>& Items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // The same text again is no change, as for a text frame's text.
  void SetStrings(int index, String text) {
    String& item = items_.at(static_cast<std::size_t>(index));
    if (item == text) return;
    item = std::move(text);
    Changed();
  }
  void Add(String text) {
    items_.push_back(std::move(text));
    Changed();
  }
  void Insert(int index, String text) {
    items_.insert(items_.begin() + index, std::move(text));
    Changed();
  }
  void Delete(int index) {
    items_.erase(items_.begin() + index);
    Changed();
  }
  void Clear() {
    if (items_.empty()) return;
    items_.clear();
    Changed();
  }
  void Assign(std::vector<String> items) {
    items_ = std::move(items);
    Changed();
  }
  void Assign(const ID3BasicStringList& other) {
    if (&other != this) Assign(other.items_);
  }
  bool operator==(const ID3BasicStringList& other) const { return items_ == other.items_; }

  // Called after every change.
  void SetOnChange(OnChange onChange) { onChange_ = std::move(onChange); }
  // Replaces the items without telling the owner (the owner's own updates).
  void AssignSilently(std::vector<String> items) { items_ = std::move(items); }

 private:
  void Changed() {
    if (onChange_) onChange_();
  }

  std::vector<String> items_;
  OnChange onChange_;
};

using ID3StringList = ID3BasicStringList<std::string>;
using ID3WideStringList = ID3BasicStringList<std::u16string>;

// The items of a list in 8-bit (UTF-8) and wide form, kept in step: a change
// of either list is made in the other too, then told to the owner. A copy
// takes the items alone.
class ID3MirroredLists {
 public:
  ID3MirroredLists() { Connect(); }
  ID3MirroredLists(const ID3MirroredLists& other);
  ID3MirroredLists& operator=(const ID3MirroredLists& other);
  ~ID3MirroredLists() = default;

  ID3StringList& Ansi() { return ansi_; }
  const ID3StringList& Ansi() const { return ansi_; }
  ID3WideStringList& Wide() { return wide_; }
  const ID3WideStringList& Wide() const { return wide_; }

  // Called after every change made through Ansi() or Wide().
  void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }
  // Replaces the items in both forms without telling the owner.
  void AssignSilently(std::vector<std::string> items);

  bool operator==(const ID3MirroredLists& other) const { return ansi_ == other.ansi_; }

 private:
  void Connect();

  ID3StringList ansi_;
  ID3WideStringList wide_;
  std::function<void()> onChange_;
};

// Appends every item of the source (its 8-bit list for ienISO_8859_1, its
// wide list otherwise) to the target's list of its encoding, converting
// between 8-bit and wide text as needed.
void ConvertList(const ID3StringList& source, const ID3WideStringList& sourceW,
                 ID3Encoding sourceEncoding, ID3StringList& target, ID3WideStringList& targetW,
                 ID3Encoding targetEncoding);

}  // namespace tagvale::id3
