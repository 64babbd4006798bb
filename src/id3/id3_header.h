// The 10-byte ID3v2 tag header (ID3v2.3 section 3.1, ID3v2.4 structure
// section 3.1): "ID3", version, flags and the sync-safe tag size.
#pragma once

#include <cstdint>

#include "id3/id3_base.h"
#include "id3/id3_types.h"

namespace tagvale::id3 {

class ID3Stream;

class ID3Header : public ID3Base {
 public:
  static constexpr int kSize = 10;
  // The largest tag size a 4-byte sync-safe integer holds.
  static constexpr std::uint32_t kMaxTagSize = 0x0FFFFFFF;

  explicit ID3Header(ID3FrameOwner* controller);

  std::uint8_t MajorVersion() const { return majorVersion_; }
  void SetMajorVersion(std::uint8_t value) { majorVersion_ = value; }
  std::uint8_t RevisionNumber() const { return revisionNumber_; }
  void SetRevisionNumber(std::uint8_t value) { revisionNumber_ = value; }
  bool HasTag() const { return hasTag_; }
  void SetHasTag(bool value) { hasTag_ = value; }
  ID3HeaderFlags Flags() const { return flags_; }
  // Adding hfFooterPresent raises "Controller does not support footer".
  void SetFlags(ID3HeaderFlags flags);
  // Everything after the header, padding included, as stored (after
  // unsynchronisation when the tag is unsynchronised).
  std::uint32_t Size() const { return size_; }
  void SetSize(std::uint32_t value) { size_ = value; }
  // The version of MajorVersion.
  ID3Version Version() const { return VersionFromMajor(majorVersion_); }

  // Reads the header from `stream` (fewer than 10 bytes or no "ID3": HasTag
  // false).
  void ReadFrom(ID3Stream& stream);
  // Writes the header for `version` with `flags`: 0x80 unsynchronisation;
  // for ID3v2.3 and 2.4 also 0x40 extended header and 0x20 experimental. No
  // footer is written, so its flag never is either.
  void WriteTo(ID3Stream& stream, ID3Version version, ID3HeaderFlags flags) const;

  void Assign(const ID3Base* source) override;
  void Reset() override;
  void ConvertToVersion(ID3Version version) override;

 private:
  std::uint8_t majorVersion_ = 0;
  std::uint8_t revisionNumber_ = 0;
  bool hasTag_ = false;
  ID3HeaderFlags flags_;
  std::uint32_t size_ = 0;
};

}  // namespace tagvale::id3
