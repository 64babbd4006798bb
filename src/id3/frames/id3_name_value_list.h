// The entries of a list of involved people (IPLS, TIPL, TMCL) as a field of
// the body: each entry is one text "name=value" (a job and the person, an
// instrument and the musician); in the body name and value are two
// terminated texts in the frame's encoding. The entries are held in 8-bit
// (UTF-8) form.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "id3/id3_field_report.h"
#include "id3/id3_types.h"
#include "id3/text/id3_string_list.h"

namespace tagvale::id3 {

class ID3Stream;

struct ID3NameValueList {
  static constexpr bool kHoldsText = true;

  ID3StringList Entries;

  // An entry's name is the text before its first "=", its value the text
  // after it; without "=" all of it is the name.
  static std::pair<std::string, std::string> SplitEntry(const std::string& entry);

  // Reads pairs of texts while the body holds more than an empty pair's
  // terminators; a pair of empty texts is no entry.
  void Read(ID3Stream& stream, ID3Encoding encoding, bool followsText);
  void Write(ID3Stream& stream, ID3Encoding) const;
  std::uint32_t ByteSize(ID3Encoding encoding, ID3Encoding target) const;
  // No entry, or one empty entry.
  bool IsEmpty(ID3Encoding) const;
  bool FitsLatin1(ID3Encoding) const;
  // The entries as name and value.
  void Report(ID3FieldReport& report, ID3FieldNames names) const;
  bool operator==(const ID3NameValueList&) const = default;
};

}  // namespace tagvale::id3
