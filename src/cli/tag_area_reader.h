// Reads tag areas that are not in a file (what a dry run would write) as
// `tags show` reads a file, through one private temporary file.
#pragma once

#include <QTemporaryFile>
#include <cstdint>
#include <span>

#include "cli/tag_report.h"

namespace tagvale {

class TagAreaReader {
 public:
  // The report of the tag in `area` (header to the end of the padding) under
  // the name `file`; it has no audio. A file error ends up in `error`.
  TagReport Read(const QString& file, std::span<const std::uint8_t> area);

 private:
  QTemporaryFile temporary_;
};

}  // namespace tagvale
