// The string lists of list frames: plain ordered lists of 8-bit (UTF-8)
// texts that tell their owner about every change, and the same list seen
// and changed as wide (UTF-16) texts.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "id3/text/id3_text_codec.h"

namespace tagvale::id3 {

class ID3StringList {
 public:
  using OnChange = std::function<void()>;

  ID3StringList() = default;
  // A copy takes the items alone: the hook belongs to the list's owner.
  ID3StringList(const ID3StringList& other) : items_(other.items_) {}
  ID3StringList& operator=(const ID3StringList& other) {
    items_ = other.items_;
    return *this;
  }
  ~ID3StringList() = default;

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  const std::string& operator[](int index) const {
    return items_.at(static_cast<std::size_t>(index));
  }
  const std::string& Strings(int index) const { return (*this)[index]; }
  const std::vector<std::string>& Items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // The same text again is no change, as for a text frame's text.
  void SetStrings(int index, std::string text) {
    std::string& item = items_.at(static_cast<std::size_t>(index));
    if (item == text) return;
    item = std::move(text);
    Changed();
  }
  void Add(std::string text) {
    items_.push_back(std::move(text));
    Changed();
  }
  void Insert(int index, std::string text) {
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
  void Assign(std::vector<std::string> items) {
    items_ = std::move(items);
    Changed();
  }
  bool operator==(const ID3StringList& other) const { return items_ == other.items_; }

  // Called after every change.
  void SetOnChange(OnChange onChange) { onChange_ = std::move(onChange); }
  // Replaces the items without telling the owner (the owner's own updates).
  void AssignSilently(std::vector<std::string> items) { items_ = std::move(items); }

 private:
  void Changed() {
    if (onChange_) onChange_();
  }

  std::vector<std::string> items_;
  OnChange onChange_;
};

// An 8-bit list seen as wide text: each item converted when it is read, and
// a wide item given converted into the list, which tells its owner as for
// any change. `List` is ID3StringList, or const ID3StringList for a view
// that only reads.
template <typename List>
class ID3WideListView {
 public:
  explicit ID3WideListView(List& list) : list_(list) {}

  int Count() const { return list_.Count(); }
  bool Empty() const { return list_.Empty(); }
  std::u16string operator[](int index) const { return Utf8ToUtf16(list_[index]); }
  std::u16string Strings(int index) const { return (*this)[index]; }
  std::vector<std::u16string> Items() const {
    std::vector<std::u16string> items;
    items.reserve(list_.Items().size());
    for (const std::string& item : list_) items.push_back(Utf8ToUtf16(item));
    return items;
  }

  void SetStrings(int index, std::u16string_view text) requires(!std::is_const_v<List>) {
    list_.SetStrings(index, Utf16ToUtf8(text));
  }
  void Add(std::u16string_view text) requires(!std::is_const_v<List>) {
    list_.Add(Utf16ToUtf8(text));
  }
  void Insert(int index, std::u16string_view text) requires(!std::is_const_v<List>) {
    list_.Insert(index, Utf16ToUtf8(text));
  }
  void Delete(int index) requires(!std::is_const_v<List>) { list_.Delete(index); }
  void Clear() requires(!std::is_const_v<List>) { list_.Clear(); }

 private:
  List& list_;
};

using ID3WideList = ID3WideListView<ID3StringList>;
using ID3ConstWideList = ID3WideListView<const ID3StringList>;

}  // namespace tagvale::id3
