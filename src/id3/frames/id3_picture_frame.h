// An attached picture (APIC; PIC in ID3v2.2): encoding byte, MIME type,
// picture type, description and the image bytes, or a link to the image
// ("-->" and a URL instead of the bytes). ID3v2.2 names the image format with three
// characters ("JPG", "PNG") where later versions have a MIME type; the frame
// reads and writes that layout in ID3v2.2 tags and offers
// the MIME type in every version.
#pragma once

#include <cstdint>
#include <string>

#include "id3/frames/id3_binary_frame.h"
#include "id3/frames/id3_picture_type.h"
#include "id3/id3_picture.h"

namespace tagvale::id3 {

// The file name extension for a MIME type: the part after the first "/" (the
// whole text without one), lower-cased; "jpeg" gives ".jpg", "x-png" ".png",
// "bitmap" and "x-ms-bmp" ".bmp", "tiff" ".tif", "x-pict" ".pic", "x-icon"
// and "vnd.microsoft.icon" ".ico", anything else "." and the part itself.
std::string MIMETypeToExtension(const std::string& mimeType);

class ID3PictureFrame : public ID3FieldFrame<ID3PictureFrame, ID3BinaryFrame> {
 public:
  static constexpr char kClassName[] = "ID3PictureFrame";
  // The MIME type that stands for a link to the picture.
  static constexpr const char* kLinkMIMEType = "-->";
  // The longest description, in characters.
  static constexpr std::size_t kMaxDescriptionLength = 64;

  using ID3FieldFrame::Assign;
  using ID3FieldFrame::ID3FieldFrame;

  static constexpr auto Fields() {
    return std::tuple{kEncodingByte, Named("mimeType", ID3Bound<Format>{}),
                      Named("pictureType", &ID3PictureFrame::pictureType_),
                      Named("description", &ID3PictureFrame::description_),
                      Named("url", "dataSize", ID3Bound<Content>{})};
  }

  const std::string& MIMEType() const { return mimeType_; }
  void SetMIMEType(const std::string& value) { Store(mimeType_, value); }
  ID3PictureType PictureType() const { return pictureType_.Value; }
  void SetPictureType(ID3PictureType value) { pictureType_.Value = value; }
  std::string Description() const { return description_.Value.Ansi(); }
  void SetDescription(const std::string& value) { Store(description_, value); }
  std::u16string DescriptionW() const { return description_.Value.Wide(); }
  void SetDescriptionW(const std::u16string& value) { Store(description_, value); }
  const std::string& URL() const { return url_; }
  void SetURL(const std::string& value) { Store(url_, value); }
  // A link: no picture data, but a URL.
  bool IsLink() const { return DataSize() == 0 && !url_.empty(); }

  // From a picture: its bytes become the data (the MIME type stays); an
  // empty picture clears the frame.
  void Assign(const ID3Picture& picture);
  // Into a picture: the data goes through a file in the system's folder for
  // temporary files named "TID3PictureFrame" and the extension for the MIME
  // type (numbered from 1 on while a file of the name exists; created
  // exclusively, removed afterwards), from which the picture loads it. Bytes
  // the picture rejects as no valid image leave it as it was. A frame
  // without data, or a link, clears the picture.
  void AssignTo(ID3Picture& picture) const;

  // The same picture type and either a file icon type or equal descriptions.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;
  // A description longer than 64 characters is cut (fcaCorrect), raised
  // (fcaRaise) or reported.
  bool ValidateFrame(FrameCheckAction action) override;

 private:
  // The MIME type as a field: in ID3v2.2 tags the three-character image
  // format, in later ones the terminated MIME type ("-->" for a link). A MIME
  // type alone, or the link's, is no content.
  class Format : public ID3BoundField<ID3PictureFrame> {
   public:
    static constexpr bool kHoldsText = false;

    using ID3BoundField::ID3BoundField;
    void Read(ID3Stream& stream, ID3Encoding, bool) const;
    void Write(ID3Stream& stream, ID3Encoding) const;
    std::uint32_t ByteSize(ID3Encoding, ID3Encoding) const;
    bool IsEmpty(ID3Encoding) const;
    void Clear() const;
    void CopyFrom(const Format& other) const;
    void Report(ID3FieldReport& report, ID3FieldNames names) const {
      report.Text(names[0], Seen().mimeType_);
    }
  };

  // What ends the body: the image bytes, or the URL of a link (read as such
  // after the MIME type "-->").
  class Content : public ID3BoundField<ID3PictureFrame> {
   public:
    static constexpr bool kHoldsText = false;

    using ID3BoundField::ID3BoundField;
    void Read(ID3Stream& stream, ID3Encoding encoding, bool followsText) const;
    void Write(ID3Stream& stream, ID3Encoding encoding) const;
    std::uint32_t ByteSize(ID3Encoding encoding, ID3Encoding target) const;
    bool IsEmpty(ID3Encoding) const { return Seen().DataSize() == 0 && Seen().url_.empty(); }
    void Clear() const;
    void CopyFrom(const Content& other) const;
    // The URL of a link, then the size of the image bytes.
    void Report(ID3FieldReport& report, ID3FieldNames names) const;
  };

  // The tag version whose layout the frame is read or written in.
  ID3Version LayoutVersion() const;
  // The ID3v2.2 image format written for the MIME type.
  std::string ImageFormat() const;

  std::string mimeType_;
  ID3PictureTypeField pictureType_;
  ID3EncodedText description_;
  std::string url_;
  // The ID3v2.2 image format as read, written again while it still stands
  // for the MIME type ("jpg" as well as "JPG").
  std::string imageFormat_;
};

}  // namespace tagvale::id3
