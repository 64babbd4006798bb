// What a frame tells of its fields to a reader of the tag (the tag report of
// `tagvale tags show`): each value by name, in the order of the body. The
// frame kinds name their fields where they declare them; the report decides
// how to show the values.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tagvale::id3 {

// The names a field gives its values, in order: one for most fields.
using ID3FieldNames = std::span<const char* const>;

class ID3FieldReport {
 public:
  virtual ~ID3FieldReport() = default;

  virtual void Text(const char* name, const std::string& text) = 0;
  virtual void Texts(const char* name, const std::vector<std::string>& texts) = 0;
  virtual void Number(const char* name, std::int64_t number) = 0;
  // A value the frame does not hold (a date never set).
  virtual void Missing(const char* name) = 0;
  // Pairs of texts (a job and the person).
  virtual void Entries(const char* name,
                       const std::vector<std::pair<std::string, std::string>>& entries) = 0;
};

}  // namespace tagvale::id3
