// A picture as the engine hands it to its users: the image bytes and the
// kind of image recognised from them. A picture frame copies itself into
// one and is filled from one; the tag component keeps one per picture type.
// An empty picture holds no image.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "id3/id3_error.h"

namespace tagvale::id3 {

enum class ID3ImageKind { None, JPEG, PNG, GIF, BMP, ICO, TIFF };

// Raised when bytes or a file are no image of a kind the engine knows.
class ID3InvalidGraphic : public ID3Error {
 public:
  using ID3Error::ID3Error;
};

// The kind of image `bytes` begin with; None for anything else.
ID3ImageKind RecogniseImage(const std::vector<std::uint8_t>& bytes);

class ID3Picture {
 public:
  using OnChange = std::function<void()>;

  ID3Picture() = default;
  // A picture of `bytes`; ID3InvalidGraphic when they are no known image.
  explicit ID3Picture(std::vector<std::uint8_t> bytes);
  // Copies the image only; a change handler stays with its own picture.
  ID3Picture(const ID3Picture& other);
  ID3Picture& operator=(const ID3Picture& other);

  bool Empty() const { return kind_ == ID3ImageKind::None; }
  ID3ImageKind Kind() const { return kind_; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

  // Takes the image of `other` (none for an empty one), then announces the change.
  void Assign(const ID3Picture& other);
  void Clear();
  // Loads an image file. The file name's extension must be one of an image
  // kind the engine knows (.jpg, .jpeg, .png, .gif, .bmp, .ico, .tif, .tiff)
  // and the bytes an image of a known kind, else ID3InvalidGraphic and the
  // picture stays as it was. File errors propagate (std::system_error).
  void LoadFromFile(const std::string& fileName);

  // Called after every change of the image.
  void SetOnChange(OnChange onChange) { onChange_ = std::move(onChange); }

 private:
  void Changed();

  std::vector<std::uint8_t> bytes_;
  ID3ImageKind kind_ = ID3ImageKind::None;
  OnChange onChange_;
};

}  // namespace tagvale::id3
