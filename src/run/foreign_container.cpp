/*
 * Compares the first eight bytes of a file with a small table of four-byte marks and returns the
 * name of the first that matches, or an empty string.
 */
#include "run/foreign_container.h"

#include <array>
#include <fstream>

namespace tagvale {

namespace {

struct Signature {
  qsizetype offset;
  const char* bytes;
  const char* name;
};

constexpr std::array kSignatures{
    Signature{4, "ftyp", "MP4"},
    Signature{0, "RIFF", "RIFF"},
    Signature{0, "fLaC", "FLAC"},
    Signature{0, "OggS", "Ogg"},
};

constexpr std::streamsize kBytesRead = 8;

}  // namespace

QString ForeignContainerName(const QByteArray& nativePath) {
  std::ifstream file(nativePath.toStdString(), std::ios::binary);
  char bytes[kBytesRead] = {};
  file.read(bytes, kBytesRead);
  // Cut to what was really read: a missing or very short file leaves fewer than four bytes to
  // compare, so no mark matches.
  const QByteArray start(bytes, static_cast<qsizetype>(file.gcount()));
  for (const Signature& signature : kSignatures) {
    if (start.mid(signature.offset, 4) == signature.bytes) return signature.name;
  }
  return {};
}

}  // namespace tagvale
