#include "id3/text/id3_string_list.h"

#include "id3/text/id3_string_pair.h"
#include "id3/text/id3_text_codec.h"

namespace tagvale::id3 {

void ConvertList(const ID3StringList& source, const ID3WideStringList& sourceW,
                 ID3Encoding sourceEncoding, ID3StringList& target, ID3WideStringList& targetW,
                 ID3Encoding targetEncoding) {
  CheckEncoding(sourceEncoding);
  CheckEncoding(targetEncoding);
  bool sourceWide = sourceEncoding != ienISO_8859_1;
  bool targetWide = targetEncoding != ienISO_8859_1;
  if (!sourceWide && !targetWide) {
    for (const auto& item : std::vector<std::string>(source.Items())) target.Add(item);
  } else if (!sourceWide && targetWide) {
    for (const auto& item : source) targetW.Add(Utf8ToUtf16(item));
  } else if (sourceWide && !targetWide) {
    for (const auto& item : sourceW) target.Add(Utf16ToUtf8(item));
  } else {
    for (const auto& item : std::vector<std::u16string>(sourceW.Items())) targetW.Add(item);
  }
}

}  // namespace tagvale::id3
