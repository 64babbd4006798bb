/*
 * Writes a tag area to a temporary file and reads it back with ReadTagReport, so that bytes in
 * memory go through the same reader as files.
 */
#include "cli/tag_area_reader.h"

#include <QFile>

namespace tagvale {

TagReport TagAreaReader::Read(const QString& file, std::span<const std::uint8_t> area) {
  // One file serves all calls: it is emptied and rewound first, so a short area keeps no tail of a
  // longer one, and flushed because the reader opens it by name.
  const auto size = static_cast<qint64>(area.size());
  const bool written = (temporary_.isOpen() || temporary_.open()) && temporary_.resize(0) &&
                       temporary_.seek(0) &&
                       temporary_.write(reinterpret_cast<const char*>(area.data()), size) == size &&
                       temporary_.flush();
  TagReport report;
  if (written) {
    report = ReadTagReport(QFile::encodeName(temporary_.fileName()));
  } else {
    report.error = temporary_.errorString();
  }
  report.file = file;
  report.audio.clear();
  return report;
}

}  // namespace tagvale
