/*
 * Decodes little-endian values from a byte array through one position that only moves forward.
 * ReadValue takes a type byte and picks the decoding that fits it; all reads end in ReadBytes, the
 * one place that advances the position. Because nothing is rewound after an error, a caller should
 * give up on the stream once ObjectStreamError is thrown. The reader keeps a reference to the
 * array, which must therefore outlive it.
 */
#include "activity/object_stream_reader.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace tagvale {

bool ObjectValue::IsText() const {
  return type == vaString || type == vaLString || type == vaWString || type == vaUTF8String;
}

std::uint8_t ObjectStreamReader::ReadByte() {
  return static_cast<std::uint8_t>(ReadBytes(1).at(0));
}

qint64 ObjectStreamReader::ReadInteger(int size) {
  const QByteArray data = ReadBytes(size);
  const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
  switch (size) {
    case 1:
      // The signed cast extends the sign: the byte 0xFF gives -1, not 255.
      return static_cast<qint8>(bytes[0]);
    case 2:
      return qFromLittleEndian<qint16>(bytes);
    case 4:
      return qFromLittleEndian<qint32>(bytes);
    // Size must be 8 here, since eight bytes are decoded whatever length was asked for.
    default:
      return qFromLittleEndian<qint64>(bytes);
  }
}

QString ObjectStreamReader::ReadShortText() {
  return QString::fromLatin1(ReadBytes(ReadByte()));
}

QByteArray ObjectStreamReader::ReadBytes(qint64 count) {
  // Comparing with the bytes left, rather than adding count to the position, keeps a huge count
  // from overflowing the sum.
  if (count < 0 || count > bytes_.size() - position_) {
    throw ObjectStreamError(
        QStringLiteral("the file ends inside a value at byte %1").arg(position_).toStdString());
  }
  QByteArray data = bytes_.mid(position_, count);
  position_ += count;
  return data;
}

qint64 ObjectStreamReader::ReadCount(qint64 bytesPerUnit) {
  const qint64 count = ReadInteger(4);
  // The limit is computed in units: with 7 bytes left and 2 bytes per unit, a count of 3 passes
  // and 4 is refused.
  if (count < 0 || count > (bytes_.size() - position_) / bytesPerUnit) {
    throw ObjectStreamError("a length runs past the end of the file");
  }
  return count * bytesPerUnit;
}

double ObjectStreamReader::ReadExtended() {
  // 80-bit extended precision: a 64-bit mantissa with an explicit integer bit,
  // then a 15-bit exponent biased by 16383 and the sign.
  const QByteArray data = ReadBytes(10);
  const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
  const quint64 mantissa = qFromLittleEndian<quint64>(bytes);
  const quint16 signAndExponent = qFromLittleEndian<quint16>(bytes + 8);
  const int exponent = signAndExponent & 0x7FFF;
  const double sign = (signAndExponent & 0x8000) ? -1.0 : 1.0;
  if (exponent == 0x7FFF) {
    // The shift drops the explicit integer bit; a zero fraction then means infinity, anything else
    // NaN.
    return (mantissa << 1) == 0 ? sign * INFINITY : NAN;
  }
  // The mantissa is taken as a whole number, hence the extra 63. For 1.5 it is 0xC000000000000000
  // with exponent 16383, so 1.5 * 2^63 is scaled by 2^-63. Bits beyond a double's precision are
  // rounded away.
  return sign * std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
}

ObjectValue ObjectStreamReader::ReadValue() {
  ObjectValue result;
  result.type = ReadByte();
  switch (result.type) {
    case vaString:
      result.value = QString::fromUtf8(ReadBytes(ReadByte()));
      break;
    case vaLString:
    case vaUTF8String:
      result.value = QString::fromUtf8(ReadBytes(ReadCount(1)));
      break;
    case vaWString: {
      // The stored length counts UTF-16 units, not bytes, so ReadCount doubles it.
      const QByteArray data = ReadBytes(ReadCount(2));
      QString text(data.size() / 2, Qt::Uninitialized);
      qFromLittleEndian<char16_t>(data.constData(), text.size(), text.data());
      result.value = text;
      break;
    }
    case vaFalse:
    case vaTrue:
      result.value = result.type == vaTrue;
      break;
    case vaNull:
      result.value = VariantNull{};
      break;
    case vaNil:
      result.value = VariantEmpty{};
      break;
    case vaInt8:
      result.value = ReadInteger(1);
      break;
    case vaInt16:
      result.value = ReadInteger(2);
      break;
    case vaInt32:
      result.value = ReadInteger(4);
      break;
    case vaInt64:
      result.value = ReadInteger(8);
      break;
    case vaExtended:
      result.value = ReadExtended();
      break;
    case vaSingle: {
      const qint32 bits = static_cast<qint32>(ReadInteger(4));
      float number = 0;
      // Copies the bit pattern instead of converting the integer: 0x3F800000 becomes 1.0.
      std::memcpy(&number, &bits, sizeof number);
      result.value = static_cast<double>(number);
      break;
    }
    case vaDouble:
    case vaDate: {
      const qint64 bits = ReadInteger(8);
      double number = 0;
      std::memcpy(&number, &bits, sizeof number);
      if (result.type == vaDate) {
        const QDateTime dateTime = DateTimeFromDayCount(number);
        if (!dateTime.isValid()) throw ObjectStreamError("a date value is no date");
        result.value = dateTime;
      } else {
        result.value = number;
      }
      break;
    }
    case vaCurrency:
      // Stored as an integer scaled by 10000, so 12345 gives 1.2345.
      result.value = static_cast<double>(ReadInteger(8)) / 10000.0;
      break;
    // vaList and vaCollection end up here too, so a nested list or collection inside a property is
    // refused.
    default:
      throw ObjectStreamError(QStringLiteral("value type %1 is not a value of a record")
                                  .arg(result.type)
                                  .toStdString());
  }
  return result;
}

}  // namespace tagvale
