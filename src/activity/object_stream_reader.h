// Reads the values of a binary object stream (the form in which a collection
// property of records is stored), checking every length against the bytes that
// are left before anything is allocated.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <stdexcept>

#include "base/variant.h"

namespace tagvale {

class ObjectStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Value-type bytes of the stream.
enum ObjectValueType : std::uint8_t {
  vaNull = 0,
  vaList = 1,
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaExtended = 5,
  vaString = 6,
  vaFalse = 8,
  vaTrue = 9,
  vaLString = 12,
  vaNil = 13,
  vaCollection = 14,
  vaSingle = 15,
  vaCurrency = 16,
  vaDate = 17,
  vaWString = 18,
  vaInt64 = 19,
  vaUTF8String = 20,
  vaDouble = 21,
};

// A value as read, with the type byte it was stored under.
struct ObjectValue {
  std::uint8_t type = vaNil;
  Variant value;

  bool IsText() const;
};

class ObjectStreamReader {
 public:
  explicit ObjectStreamReader(const QByteArray& bytes) : bytes_(bytes) {}

  std::uint8_t ReadByte();
  // A little-endian signed integer of 1, 2, 4 or 8 bytes.
  qint64 ReadInteger(int size);
  // A name: one length byte, then that many 8-bit characters.
  QString ReadShortText();
  // A type byte and the value it announces. Throws ObjectStreamError for a
  // type that holds no value of a record.
  ObjectValue ReadValue();

 private:
  QByteArray ReadBytes(qint64 count);
  qint64 ReadCount(qint64 bytesPerUnit);
  double ReadExtended();

  const QByteArray& bytes_;
  qint64 position_ = 0;
};

}  // namespace tagvale
