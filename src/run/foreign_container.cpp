#include "run/foreign_container.h"

#include <QByteArray>
#include <QFile>
#include <array>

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

constexpr qint64 kBytesRead = 8;

}  // namespace

QString ForeignContainerName(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray start = file.read(kBytesRead);
  for (const Signature& signature : kSignatures) {
    if (start.mid(signature.offset, 4) == signature.bytes) return signature.name;
  }
  return {};
}

}  // namespace tagvale
