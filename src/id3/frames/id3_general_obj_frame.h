// A general encapsulated object (GEOB; GEO in ID3v2.2): MIME type, file
// name, content description and the object's bytes.
#pragma once

#include <string>

#include "id3/frames/id3_binary_frame.h"

namespace tagvale::id3 {

// Holds an encapsulated object as three texts of its own and the object bytes kept by the binary
// base class. The 8-bit and the wide accessors of a text work on the same field, so a value set
// through one form is seen through the other.
class ID3GeneralObjFrame : public ID3FieldFrame<ID3GeneralObjFrame, ID3BinaryFrame> {
 public:
  static constexpr char kClassName[] = "ID3GeneralObjFrame";

  using ID3FieldFrame::ID3FieldFrame;

  // The tuple follows the order of a GEOB body: encoding byte, MIME type, file name, description,
  // object bytes. The private members are declared in another order, so take the layout from here.
  static constexpr auto Fields() {
    return std::tuple{kEncodingByte, Named("mimeType", &ID3GeneralObjFrame::mimeType_),
                      Named("fileName", &ID3GeneralObjFrame::fileName_),
                      Named("description", &ID3GeneralObjFrame::contentDescription_),
                      Named("dataSize", &ID3GeneralObjFrame::data_)};
  }

  std::string ContentDescription() const { return contentDescription_.Value.Ansi(); }
  void SetContentDescription(const std::string& value) { Store(contentDescription_, value); }
  std::u16string ContentDescriptionW() const { return contentDescription_.Value.Wide(); }
  void SetContentDescriptionW(const std::u16string& value) { Store(contentDescription_, value); }
  const std::string& MIMEType() const { return mimeType_.Value; }
  // The MIME type is Latin-1 whatever the frame's encoding, so it has no wide form.
  void SetMIMEType(const std::string& value) { Store(mimeType_.Value, value); }
  std::string FileName() const { return fileName_.Value.Ansi(); }
  void SetFileName(const std::string& value) { Store(fileName_, value); }
  std::u16string FileNameW() const { return fileName_.Value.Wide(); }
  void SetFileNameW(const std::u16string& value) { Store(fileName_, value); }

  // Equal content descriptions.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;

 private:
  ID3EncodedText contentDescription_;
  ID3Latin1Text<ID3TextEnd::Terminated> mimeType_;
  ID3EncodedText fileName_;
};

}  // namespace tagvale::id3
