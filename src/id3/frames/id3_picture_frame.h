// An attached picture (APIC; PIC in ID3v2.2): MIME type, picture type,
// description and the image bytes, or a link to the image ("-->" and a URL
// instead of the bytes). ID3v2.2 names the image format with three
// characters ("JPG", "PNG") where later versions have a MIME type; the frame
// reads and writes that layout in ID3v2.2 tags and offers
// the MIME type in every version.
#pragma once

#include <cstdint>
#include <string>

#include "id3/frames/id3_binary_frame.h"
#include "id3/id3_picture.h"
#include "id3/text/id3_string_pair.h"

namespace tagvale::id3 {

// The picture types of the ID3v2 standards, one byte, 0 to 20.
enum ID3PictureType : std::uint8_t {
  ptOther,
  ptFileIcon,
  ptOtherFileIcon,
  ptCoverFront,
  ptCoverBack,
  ptLeafletPage,
  ptMedia,
  ptLeadArtist,
  ptArtist,
  ptConductor,
  ptBand,
  ptComposer,
  ptLyricist,
  ptRecordingLocation,
  ptDuringRecording,
  ptDuringPerformance,
  ptMovieVideoScreenCapture,
  ptBrightColouredFish,
  ptIllustration,
  ptBandLogotype,
  ptPublisherLogotype
};
inline constexpr int kPictureTypeCount = ptPublisherLogotype + 1;

// The file name extension for a MIME type: the part after the first "/" (the
// whole text without one), lower-cased; "jpeg" gives ".jpg", "x-png" ".png",
// "bitmap" and "x-ms-bmp" ".bmp", "tiff" ".tif", "x-pict" ".pic", "x-icon"
// and "vnd.microsoft.icon" ".ico", anything else "." and the part itself.
std::string MIMETypeToExtension(const std::string& mimeType);

class ID3PictureFrame : public ID3FrameBase<ID3PictureFrame, ID3BinaryFrame> {
 public:
  static constexpr char kClassName[] = "ID3PictureFrame";
  // The MIME type that stands for a link to the picture.
  static constexpr const char* kLinkMIMEType = "-->";
  // The longest description, in characters.
  static constexpr std::size_t kMaxDescriptionLength = 64;

  using ID3FrameBase::ID3FrameBase;

  const std::string& MIMEType() const { return mimeType_; }
  void SetMIMEType(const std::string& value);
  ID3PictureType PictureType() const { return pictureType_; }
  void SetPictureType(ID3PictureType value) { pictureType_ = value; }
  const std::string& Description() const { return description_.AnsiText; }
  void SetDescription(const std::string& value);
  const std::u16string& DescriptionW() const { return description_.WideText; }
  void SetDescriptionW(const std::u16string& value);
  const std::string& URL() const { return url_; }
  void SetURL(const std::string& value);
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

  ID3_FRAME_BODY_OVERRIDES;
  // The same picture type and either a file icon type or equal descriptions.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;
  // A description longer than 64 characters is cut (fcaCorrect), raised
  // (fcaRaise) or reported.
  bool ValidateFrame(FrameCheckAction action) override;
  bool TextsFitLatin1() const override;

 private:
  // The tag version whose layout the frame is read or written in.
  ID3Version LayoutVersion() const;
  // The ID3v2.2 image format written for the MIME type.
  std::string ImageFormat() const;

  std::string mimeType_;
  ID3PictureType pictureType_ = ptOther;
  ID3StringPair description_;
  std::string url_;
  // The ID3v2.2 image format as read, written again while it still stands
  // for the MIME type ("jpg" as well as "JPG").
  std::string imageFormat_;
};

}  // namespace tagvale::id3
