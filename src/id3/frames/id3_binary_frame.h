// Frames that hold raw data: the CD identifier frame (MCDI) itself, and the
// base of the skip, picture, general object and audio encryption frames.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "id3/frames/id3_field_frame.h"

namespace tagvale::id3 {

class ID3BinaryFrame : public ID3FieldFrame<ID3BinaryFrame, ID3Frame> {
 public:
  static constexpr char kClassName[] = "ID3BinaryFrame";

  using ID3FieldFrame::ID3FieldFrame;

  static constexpr auto Fields() { return std::tuple{Named("dataSize", &ID3BinaryFrame::data_)}; }

  const std::vector<std::uint8_t>& Data() const { return data_.Value; }
  std::uint32_t DataSize() const { return static_cast<std::uint32_t>(data_.Value.size()); }
  // A copy of `size` bytes of `buffer` (0 empties the data), then
  // SizeChanged. False, and nothing changes, for an absent buffer with a
  // size other than 0.
  bool SetData(const void* buffer, std::uint32_t size);

  // The data from a file opened for reading while others may read but not
  // write it. File errors propagate (std::system_error).
  virtual void LoadFromFile(const std::string& fileName);
  // The data into a file, created or replaced.
  virtual void SaveToFile(const std::string& fileName) const;
  // Every byte of `stream` from its start to its end, then SizeChanged.
  virtual void LoadFromStream(std::istream& stream);
  // Writes the data to `stream` when there is any.
  virtual void SaveToStream(std::ostream& stream) const;

  // By the identifier's row: once per tag, or never a duplicate.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;

 protected:
  // Takes `data` as the frame's data, then SizeChanged.
  void TakeData(std::vector<std::uint8_t> data);

  // Also a field of the kinds that extend this one.
  ID3BinaryRest data_;
};

}  // namespace tagvale::id3
