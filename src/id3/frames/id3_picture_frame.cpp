#include "id3/frames/id3_picture_frame.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "id3/frames/id3_frame_fields.h"
#include "id3/frames/id3_frame_rules.h"
#include "id3/id3_file.h"
#include "id3/id3_frame_owner.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

namespace {

struct ExtensionRow {
  std::string_view Subtype;
  std::string_view Extension;
};

// MIME subtypes whose file name extension is not the subtype itself.
constexpr ExtensionRow kExtensions[] = {
    {"jpeg", ".jpg"}, {"x-png", ".png"},  {"bitmap", ".bmp"}, {"x-ms-bmp", ".bmp"},
    {"tiff", ".tif"}, {"x-pict", ".pic"}, {"x-icon", ".ico"}, {"vnd.microsoft.icon", ".ico"},
};

struct ImageFormatRow {
  std::string_view Format;
  std::string_view MIMEType;
};

// The image formats of ID3v2.2 and their MIME types: the first row of a
// format gives the MIME type it is read as; every row of a MIME type gives
// the format it is written as.
constexpr ImageFormatRow kImageFormats[] = {
    {"JPG", "image/jpeg"},   {"JPG", "image/jpg"},
    {"PNG", "image/png"},    {"PNG", "image/x-png"},
    {"GIF", "image/gif"},    {"BMP", "image/bmp"},
    {"BMP", "image/bitmap"}, {"BMP", "image/x-ms-bmp"},
    {"TIF", "image/tiff"},   {"ICO", "image/x-icon"},
    {"-->", "-->"},
};

constexpr std::size_t kImageFormatLength = 3;
// A picture frame's fixed bytes: encoding, MIME type terminator, picture type.
constexpr std::uint32_t kFixedBytes = 3;
// ID3v2.2: encoding, image format, picture type.
constexpr std::uint32_t kFixedBytes2_2 = 1 + kImageFormatLength + 1;

// The temporary file a picture is handed over in.
constexpr const char* kTempFileBaseName = "TID3PictureFrame";
constexpr int kMaxTempFileNumber = 10000;

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return Lower(a) == Lower(b);
}

std::string MIMETypeOfImageFormat(std::string_view format) {
  for (const ImageFormatRow& row : kImageFormats) {
    if (EqualIgnoringCase(row.Format, format)) return std::string(row.MIMEType);
  }
  return format.empty() ? std::string() : "image/" + Lower(format);
}

std::string ImageFormatOfMIMEType(const std::string& mimeType) {
  for (const ImageFormatRow& row : kImageFormats) {
    if (EqualIgnoringCase(row.MIMEType, mimeType)) return std::string(row.Format);
  }
  std::size_t slash = mimeType.find('/');
  std::string format = mimeType.substr(slash == std::string::npos ? 0 : slash + 1, 3);
  std::transform(format.begin(), format.end(), format.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return format;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

// Removes a file when it goes out of scope.
class RemovedOnExit {
 public:
  explicit RemovedOnExit(std::string path) : path_(std::move(path)) {}
  ~RemovedOnExit() { RemoveFileQuietly(path_); }
  RemovedOnExit(const RemovedOnExit&) = delete;
  RemovedOnExit& operator=(const RemovedOnExit&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Creates the first name of "TID3PictureFrame<extension>",
// "TID3PictureFrame1<extension>", ... that is not in use in the temporary
// folder, exclusively: an existing file, or a link placed
// there, is never opened.
std::pair<std::string, FilePointer> CreatePictureTempFile(const std::string& extension) {
  std::filesystem::path folder = std::filesystem::temp_directory_path();
  for (int number = 0; number < kMaxTempFileNumber; ++number) {
    std::string name = kTempFileBaseName + (number > 0 ? std::to_string(number) : "") + extension;
    std::string path = (folder / name).string();
    errno = 0;
    FilePointer file(std::fopen(path.c_str(), "wbx"));
    if (file) return {path, std::move(file)};
    if (errno != EEXIST) throw std::system_error(errno, std::generic_category(), path);
  }
  throw std::system_error(EEXIST, std::generic_category(),
                          (folder / kTempFileBaseName).string() + extension);
}

void WriteAndClose(FilePointer file, const std::vector<std::uint8_t>& data,
                   const std::string& path) {
  bool written = std::fwrite(data.data(), 1, data.size(), file.get()) == data.size();
  int error = errno;
  if (std::fclose(file.release()) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) throw std::system_error(error, std::generic_category(), path);
}

}  // namespace

std::string MIMETypeToExtension(const std::string& mimeType) {
  std::size_t slash = mimeType.find('/');
  std::string subtype = Lower(slash == std::string::npos ? mimeType : mimeType.substr(slash + 1));
  for (const ExtensionRow& row : kExtensions) {
    if (row.Subtype == subtype) return std::string(row.Extension);
  }
  return "." + subtype;
}

void ID3PictureFrame::SetMIMEType(const std::string& value) {
  if (StoreIfChanged(mimeType_, value)) SizeChanged();
}

void ID3PictureFrame::SetDescription(const std::string& value) {
  if (StorePairAnsi(description_, value)) SizeChanged();
}

void ID3PictureFrame::SetDescriptionW(const std::u16string& value) {
  if (StorePairWide(description_, value)) SizeChanged();
}

void ID3PictureFrame::SetURL(const std::string& value) {
  if (StoreIfChanged(url_, value)) SizeChanged();
}

void ID3PictureFrame::Assign(const ID3Picture& picture) {
  if (picture.Empty()) {
    ClearData();
  } else {
    TakeData(picture.Bytes());
  }
}

void ID3PictureFrame::AssignTo(ID3Picture& picture) const {
  if (DataSize() == 0 || mimeType_ == kLinkMIMEType) {
    picture.Clear();
    return;
  }
  std::string extension = MIMETypeToExtension(mimeType_);
  // A MIME type read from a tag names no folder.
  if (extension.find_first_of("/\\") != std::string::npos) return;
  auto [path, file] = CreatePictureTempFile(extension);
  RemovedOnExit temp(path);
  WriteAndClose(std::move(file), Data(), path);
  try {
    picture.LoadFromFile(temp.Path());
  } catch (const ID3InvalidGraphic&) {
    // Not an image the picture takes: it keeps what it had.
  }
}

void ID3PictureFrame::Assign(const ID3Frame* source) {
  if (const auto* other = dynamic_cast<const ID3PictureFrame*>(source)) {
    mimeType_ = other->mimeType_;
    pictureType_ = other->pictureType_;
    description_ = other->description_;
    url_ = other->url_;
    imageFormat_ = other->imageFormat_;
  }
  ID3BinaryFrame::Assign(source);
}

ID3Version ID3PictureFrame::LayoutVersion() const {
  const ID3FrameOwner* owner = Controller();
  return owner == nullptr ? ive2_3 : owner->LayoutVersion();
}

std::string ID3PictureFrame::ImageFormat() const {
  if (IsLink()) return kLinkMIMEType;
  if (!imageFormat_.empty() && MIMETypeOfImageFormat(imageFormat_) == mimeType_) {
    return imageFormat_;
  }
  return ImageFormatOfMIMEType(mimeType_);
}

void ID3PictureFrame::ReadData(ID3Stream& stream) {
  ReadEncoding(stream);
  if (LayoutVersion() == ive2_2) {
    char format[kImageFormatLength] = {};
    std::size_t got = stream.Read(format, sizeof format);
    imageFormat_.assign(format, got);
    imageFormat_.erase(imageFormat_.find_last_not_of('\0') + 1);
    mimeType_ = MIMETypeOfImageFormat(imageFormat_);
  } else {
    mimeType_ = stream.ReadAnsiZ();
  }
  if (!stream.CanRead(1)) return;
  std::uint8_t type = stream.ReadByte();
  pictureType_ = type < kPictureTypeCount ? static_cast<ID3PictureType>(type) : ptOther;
  stream.ReadText(description_);
  MirrorPair(description_, Encoding());
  if (mimeType_ == kLinkMIMEType) {
    url_ = stream.ReadAnsiZ();
  } else {
    data_.Read(stream, Encoding(), true);
  }
}

void ID3PictureFrame::WriteData(ID3Stream& stream) {
  WriteEncoding(stream);
  if (LayoutVersion() == ive2_2) {
    std::string format = ImageFormat();
    format.resize(kImageFormatLength, '\0');
    stream.WriteAnsi(format);
  } else {
    stream.WriteAnsi(IsLink() ? kLinkMIMEType : mimeType_);
    stream.WriteZeroByte();
  }
  stream.WriteByte(pictureType_);
  stream.WriteText(description_);
  stream.WriteTerminator();
  if (IsLink()) {
    stream.WriteAnsi(url_);
  } else {
    data_.Write(stream, Encoding());
  }
}

std::uint32_t ID3PictureFrame::DataSizeFor(ID3Encoding encoding) const {
  std::uint32_t size = PairByteSize(description_, Encoding(), encoding) + TerminatorSize(encoding);
  size += IsLink() ? AnsiByteSize(url_) : DataSize();
  if (LayoutVersion() == ive2_2) return size + kFixedBytes2_2;
  return size + kFixedBytes + AnsiByteSize(IsLink() ? kLinkMIMEType : mimeType_);
}

bool ID3PictureFrame::IsBlank() const {
  return DataSize() == 0 && (mimeType_.empty() || mimeType_ == kLinkMIMEType) && url_.empty() &&
         PairIsEmpty(description_, Encoding());
}

std::optional<ID3DuplicateKey> ID3PictureFrame::DuplicateKey() const {
  // File icons are once per tag whatever their description.
  const bool icon = pictureType_ == ptFileIcon || pictureType_ == ptOtherFileIcon;
  const std::string type = std::to_string(static_cast<int>(pictureType_));
  return DuplicateKeyByRule(
      *this, icon ? FieldsDuplicateKey(type) : TextDuplicateKey(type, description_, Encoding()));
}

bool ID3PictureFrame::ValidateFrame(FrameCheckAction action) {
  if (PairLength(description_, Encoding()) <= kMaxDescriptionLength) return true;
  switch (action) {
    case fcaCorrect:
      CutPair(description_, Encoding(), kMaxDescriptionLength);
      RecalcSize();
      return true;
    case fcaRaise:
      FrameError("'" + PairToAnsi(description_, Encoding()) +
                 "' is an invalid value. String is too long");
    case fcaReport:
      break;
  }
  return false;
}

void ID3PictureFrame::ClearData() {
  mimeType_.clear();
  url_.clear();
  imageFormat_.clear();
  pictureType_ = ptOther;
  ClearPair(description_);
  ID3BinaryFrame::ClearData();
}

bool ID3PictureFrame::TextsFitLatin1() const {
  return PairFitsLatin1(description_, Encoding());
}

}  // namespace tagvale::id3
