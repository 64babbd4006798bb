/*
 * Recognises images by their leading bytes and keeps them together with the kind found. Bytes from
 * a file or a caller pass through RecogniseImage in the constructor, which throws before a picture
 * of an unknown kind can exist. Assign and Clear then announce the change through the handler,
 * while plain copying and operator= stay silent.
 */
#include "id3/id3_picture.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "id3/id3_file.h"

namespace tagvale::id3 {

namespace {

// The magic carries an explicit length, because the TIFF entries contain a zero byte that would
// end an ordinary C string early.
struct ImageSignature {
  ID3ImageKind Kind;
  std::string_view Magic;
};

// The first bytes of each kind of image. A BMP file header is followed by
// the size of its info header (BITMAPCOREHEADER or a BITMAPINFOHEADER
// version); an icon directory holds at least one image.
constexpr ImageSignature kSignatures[] = {
    {ID3ImageKind::JPEG, std::string_view("\xFF\xD8\xFF", 3)},
    {ID3ImageKind::PNG, std::string_view("\x89PNG\r\n\x1A\n", 8)},
    {ID3ImageKind::GIF, std::string_view("GIF87a", 6)},
    {ID3ImageKind::GIF, std::string_view("GIF89a", 6)},
    {ID3ImageKind::TIFF, std::string_view("II*\0", 4)},
    {ID3ImageKind::TIFF, std::string_view("MM\0*", 4)},
};

constexpr std::uint32_t kBmpInfoHeaderSizes[] = {12, 40, 52, 56, 64, 108, 124};

// The file name extensions of the image kinds above.
constexpr std::string_view kImageExtensions[] = {".jpg", ".jpeg", ".png", ".gif",
                                                 ".bmp", ".ico",  ".tif", ".tiff"};

bool StartsWith(const std::vector<std::uint8_t>& bytes, std::string_view magic) {
  return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// The caller makes sure that four bytes exist from `at` on. The last byte is widened to unsigned
// first, since shifting an int by 24 could reach its sign bit.
std::uint32_t LittleEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
         (std::uint32_t{bytes[at + 3]} << 24);
}

bool IsBmp(const std::vector<std::uint8_t>& bytes) {
  // 18 bytes are the 14-byte file header plus the 4-byte info header size read from offset 14.
  if (bytes.size() < 18 || !StartsWith(bytes, "BM")) return false;
  std::uint32_t infoSize = LittleEndian32(bytes, 14);
  return std::find(std::begin(kBmpInfoHeaderSizes), std::end(kBmpInfoHeaderSizes), infoSize) !=
         std::end(kBmpInfoHeaderSizes);
}

bool IsIcon(const std::vector<std::uint8_t>& bytes) {
  // Bytes 4 and 5 are the image count; zero in both means an empty directory.
  return bytes.size() >= 6 && StartsWith(bytes, std::string_view("\0\0\1\0", 4)) &&
         (bytes[4] != 0 || bytes[5] != 0);
}

bool IsKnownImageExtension(const std::string& fileName) {
  std::string extension = std::filesystem::path(fileName).extension().string();
  // Lower-casing lets "COVER.JPG" match ".jpg"; the cast to unsigned char keeps std::tolower
  // defined for bytes above 0x7F.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(std::begin(kImageExtensions), std::end(kImageExtensions), extension) !=
         std::end(kImageExtensions);
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& fileName) {
  ID3File file(fileName, ID3File::Access::Read);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Size()));
  file.ReadExact(bytes.data(), bytes.size());
  file.Close();
  return bytes;
}

}  // namespace

ID3ImageKind RecogniseImage(const std::vector<std::uint8_t>& bytes) {
  for (const ImageSignature& signature : kSignatures) {
    if (StartsWith(bytes, signature.Magic)) return signature.Kind;
  }
  // BMP and icon starts are short and common in other data, so they need the additional checks of
  // these two functions.
  if (IsBmp(bytes)) return ID3ImageKind::BMP;
  if (IsIcon(bytes)) return ID3ImageKind::ICO;
  return ID3ImageKind::None;
}

// The kind is taken from the parameter before the body moves its bytes away.
ID3Picture::ID3Picture(std::vector<std::uint8_t> bytes) : kind_(RecogniseImage(bytes)) {
  if (kind_ == ID3ImageKind::None) throw ID3InvalidGraphic("Not a valid image");
  bytes_ = std::move(bytes);
}

ID3Picture::ID3Picture(const ID3Picture& other) : bytes_(other.bytes_), kind_(other.kind_) {}

ID3Picture& ID3Picture::operator=(const ID3Picture& other) {
  bytes_ = other.bytes_;
  kind_ = other.kind_;
  return *this;
}

void ID3Picture::Assign(const ID3Picture& other) {
  if (&other != this) {
    bytes_ = other.bytes_;
    kind_ = other.kind_;
  }
  Changed();
}

void ID3Picture::Clear() {
  bytes_.clear();
  kind_ = ID3ImageKind::None;
  Changed();
}

void ID3Picture::LoadFromFile(const std::string& fileName) {
  if (!IsKnownImageExtension(fileName)) {
    throw ID3InvalidGraphic("Unknown picture file extension (" +
                            std::filesystem::path(fileName).extension().string() + ")");
  }
  // The temporary is built completely before Assign runs, so a read error or unknown content
  // leaves this picture untouched. The extension need not match the content: a JPEG named .png
  // loads as JPEG.
  Assign(ID3Picture(ReadWholeFile(fileName)));
}

void ID3Picture::Changed() {
  // Calling an empty std::function would throw, and a picture without a handler is normal.
  if (onChange_) onChange_();
}

}  // namespace tagvale::id3
