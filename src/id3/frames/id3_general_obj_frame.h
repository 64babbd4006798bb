// A general encapsulated object (GEOB; GEO in ID3v2.2): MIME type, file
// name, content description and the object's bytes.
#pragma once

#include <string>

#include "id3/frames/id3_binary_frame.h"
#include "id3/text/id3_string_pair.h"

namespace tagvale::id3 {

class ID3GeneralObjFrame : public ID3FrameBase<ID3GeneralObjFrame, ID3BinaryFrame> {
 public:
  static constexpr char kClassName[] = "ID3GeneralObjFrame";

  using ID3FrameBase::ID3FrameBase;

  const std::string& ContentDescription() const { return contentDescription_.AnsiText; }
  void SetContentDescription(const std::string& value);
  const std::u16string& ContentDescriptionW() const { return contentDescription_.WideText; }
  void SetContentDescriptionW(const std::u16string& value);
  const std::string& MIMEType() const { return mimeType_; }
  void SetMIMEType(const std::string& value);
  const std::string& FileName() const { return fileName_.AnsiText; }
  void SetFileName(const std::string& value);
  const std::u16string& FileNameW() const { return fileName_.WideText; }
  void SetFileNameW(const std::u16string& value);

  ID3_FRAME_BODY_OVERRIDES;
  // Equal content descriptions.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;
  bool TextsFitLatin1() const override;

 private:
  ID3StringPair contentDescription_;
  std::string mimeType_;
  ID3StringPair fileName_;
};

}  // namespace tagvale::id3
