/*
 * Reads, writes, checks and exports an attached picture. Format and Content are views bound to the
 * frame: Format handles the MIME type or the ID3v2.2 image format, Content the URL or image bytes
 * that end the body. Format must be read first, because Content looks at mimeType_ to choose
 * between the two. When writing, IsLink() decides instead, from the data and the URL. AssignTo
 * hands the bytes over through a temporary file.
 */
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
  // Must be lower case: MIMETypeToExtension lower-cases its input and then compares exactly.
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

// The temporary file a picture is handed over in.
constexpr const char* kTempFileBaseName = "TID3PictureFrame";
// The names tried: one without a number, then 1 to 9999.
constexpr int kMaxTempFileNumber = 10000;

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for the negative values a
  // plain char may hold.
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
  // A format without a row still gets a type: "TGA" gives "image/tga". An empty one stays empty
  // instead of becoming a bare "image/".
  return format.empty() ? std::string() : "image/" + Lower(format);
}

std::string ImageFormatOfMIMEType(const std::string& mimeType) {
  for (const ImageFormatRow& row : kImageFormats) {
    if (EqualIgnoringCase(row.MIMEType, mimeType)) return std::string(row.Format);
  }
  std::size_t slash = mimeType.find('/');
  // Without a row, up to three characters after the slash are used: "image/webp" gives "WEB". A
  // slash at the very end gives an empty format, since substr accepts a start equal to the length.
  std::string format = mimeType.substr(slash == std::string::npos ? 0 : slash + 1, 3);
  std::transform(format.begin(), format.end(), format.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return format;
}

// Closes the file on every way out, exceptions included; unique_ptr does not call it for a null
// pointer, so a failed fopen needs no care.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

// Removes a file when it goes out of scope.
class RemovedOnExit {
 public:
  explicit RemovedOnExit(std::string path) : path_(std::move(path)) {}
  ~RemovedOnExit() { RemoveFileQuietly(path_); }
  // A copy would remove the file while the other object still names it.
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
    // Cleared so that an EEXIST left from an earlier round is not taken for the result of this
    // fopen.
    errno = 0;
    FilePointer file(std::fopen(path.c_str(), "wbx"));
    if (file) return {path, std::move(file)};
    // Only a name in use leads on to the next number; any other error ends the search at once.
    if (errno != EEXIST) throw std::system_error(errno, std::generic_category(), path);
  }
  throw std::system_error(EEXIST, std::generic_category(),
                          (folder / kTempFileBaseName).string() + extension);
}

void WriteAndClose(FilePointer file, const std::vector<std::uint8_t>& data,
                   const std::string& path) {
  bool written = std::fwrite(data.data(), 1, data.size(), file.get()) == data.size();
  // Saved before fclose, which may overwrite errno.
  int error = errno;
  // Closing flushes the buffer, so a full disk may show only here. release() keeps FileCloser from
  // closing the file a second time, and an earlier write error is not replaced.
  if (std::fclose(file.release()) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) throw std::system_error(error, std::generic_category(), path);
}

}  // namespace

std::string MIMETypeToExtension(const std::string& mimeType) {
  std::size_t slash = mimeType.find('/');
  // Only the first slash splits: "a/b/c" gives ".b/c", which AssignTo then refuses as a file name.
  std::string subtype = Lower(slash == std::string::npos ? mimeType : mimeType.substr(slash + 1));
  for (const ExtensionRow& row : kExtensions) {
    if (row.Subtype == subtype) return std::string(row.Extension);
  }
  return "." + subtype;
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
  // Set up before the write, so the file is removed even when WriteAndClose throws. The file is
  // closed again before the picture opens it by its path.
  RemovedOnExit temp(path);
  WriteAndClose(std::move(file), Data(), path);
  try {
    picture.LoadFromFile(temp.Path());
  } catch (const ID3InvalidGraphic&) {
    // Not an image the picture takes: it keeps what it had.
  }
}

ID3Version ID3PictureFrame::LayoutVersion() const {
  const ID3FrameOwner* owner = Controller();
  // A frame that belongs to no owner uses the ID3v2.3 layout, with a full MIME type.
  return owner == nullptr ? ive2_3 : owner->LayoutVersion();
}

std::string ID3PictureFrame::ImageFormat() const {
  if (IsLink()) return kLinkMIMEType;
  // After reading "jpg" the MIME type is "image/jpeg" and "jpg" is written again; once the MIME
  // type is set to "image/png", the stored format no longer matches and the table gives "PNG".
  if (!imageFormat_.empty() && MIMETypeOfImageFormat(imageFormat_) == mimeType_) {
    return imageFormat_;
  }
  return ImageFormatOfMIMEType(mimeType_);
}

// The method is const because only the bound frame changes, through Changed(), not the view.
void ID3PictureFrame::Format::Read(ID3Stream& stream, ID3Encoding, bool) const {
  ID3PictureFrame& frame = Changed();
  if (frame.LayoutVersion() == ive2_2) {
    char format[kImageFormatLength] = {};
    std::size_t got = stream.Read(format, sizeof format);
    frame.imageFormat_.assign(format, got);
    // Drops the NUL padding of a short format. When all is NUL, find_last_not_of gives npos, and
    // npos + 1 wraps to 0, so the whole text is erased.
    frame.imageFormat_.erase(frame.imageFormat_.find_last_not_of('\0') + 1);
    frame.mimeType_ = MIMETypeOfImageFormat(frame.imageFormat_);
  } else {
    frame.mimeType_ = stream.ReadAnsiZ();
  }
}

void ID3PictureFrame::Format::Write(ID3Stream& stream, ID3Encoding) const {
  if (Seen().LayoutVersion() == ive2_2) {
    std::string format = Seen().ImageFormat();
    // Pads with NUL or cuts, so that the field takes exactly the three bytes ByteSize counts.
    format.resize(kImageFormatLength, '\0');
    stream.WriteAnsi(format);
  } else {
    // A link is written as "-->" even when mimeType_ names an image; otherwise Content::Read would
    // take the URL for image bytes.
    stream.WriteAnsi(Seen().IsLink() ? kLinkMIMEType : Seen().mimeType_);
    stream.WriteZeroByte();
  }
}

std::uint32_t ID3PictureFrame::Format::ByteSize(ID3Encoding, ID3Encoding) const {
  if (Seen().LayoutVersion() == ive2_2) return kImageFormatLength;
  // Must make the same choice as Write: "image/png" takes 9 + 1 = 10 bytes, a link 3 + 1 = 4.
  return AnsiByteSize(Seen().IsLink() ? kLinkMIMEType : Seen().mimeType_) + 1;
}

bool ID3PictureFrame::Format::IsEmpty(ID3Encoding) const {
  return Seen().mimeType_.empty() || Seen().mimeType_ == kLinkMIMEType;
}

void ID3PictureFrame::Format::Clear() const {
  Changed().mimeType_.clear();
  Changed().imageFormat_.clear();
}

void ID3PictureFrame::Format::CopyFrom(const Format& other) const {
  Changed().mimeType_ = other.Seen().mimeType_;
  Changed().imageFormat_ = other.Seen().imageFormat_;
}

void ID3PictureFrame::Content::Read(ID3Stream& stream, ID3Encoding encoding,
                                    bool followsText) const {
  // IsLink() cannot serve here, as it depends on the URL and data that are only now being read.
  if (Changed().mimeType_ == kLinkMIMEType) {
    Changed().url_ = stream.ReadAnsiZ();
  } else {
    Changed().data_.Read(stream, encoding, followsText);
  }
}

void ID3PictureFrame::Content::Write(ID3Stream& stream, ID3Encoding encoding) const {
  if (Seen().IsLink()) {
    // The URL ends the body and is written without a terminator, so ByteSize adds none.
    stream.WriteAnsi(Seen().url_);
  } else {
    Seen().data_.Write(stream, encoding);
  }
}

std::uint32_t ID3PictureFrame::Content::ByteSize(ID3Encoding encoding, ID3Encoding target) const {
  return Seen().IsLink() ? AnsiByteSize(Seen().url_) : Seen().data_.ByteSize(encoding, target);
}

void ID3PictureFrame::Content::Clear() const {
  Changed().url_.clear();
  Changed().data_ = {};
}

void ID3PictureFrame::Content::CopyFrom(const Content& other) const {
  Changed().url_ = other.Seen().url_;
  Changed().data_ = other.Seen().data_;
}

void ID3PictureFrame::Content::Report(ID3FieldReport& report, ID3FieldNames names) const {
  if (Seen().IsLink()) report.Text(names[0], Seen().url_);
  Seen().data_.Report(report, names.subspan(1));
}

std::optional<ID3DuplicateKey> ID3PictureFrame::DuplicateKey() const {
  // File icons are once per tag whatever their description.
  const bool icon = pictureType_.Value == ptFileIcon || pictureType_.Value == ptOtherFileIcon;
  const std::string type = std::to_string(static_cast<int>(pictureType_.Value));
  // The type number is part of both keys. Two ptFileIcon pictures described "a" and "b" share a
  // key, while two ptCoverFront pictures with those descriptions do not.
  return DuplicateKeyByRule(*this, icon ? FieldsDuplicateKey(type)
                                        : TextDuplicateKey(type, description_.Value, Encoding()));
}

bool ID3PictureFrame::ValidateFrame(FrameCheckAction action) {
  // Exactly 64 characters pass; 65 are too many.
  if (TextLength(description_.Value, Encoding()) <= kMaxDescriptionLength) return true;
  switch (action) {
    case fcaCorrect:
      CutText(description_.Value, Encoding(), kMaxDescriptionLength);
      RecalcSize();
      return true;
    case fcaRaise:
      FrameError("'" + description_.Value.Ansi() + "' is an invalid value. String is too long");
    case fcaReport:
      break;
  }
  return false;
}

}  // namespace tagvale::id3
