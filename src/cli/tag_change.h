// What a save changes in a file's tag, told as `tags show` tells a tag: the
// header's version and size before and after, and the frames of every
// identifier whose frames differ.
#pragma once

#include <QString>
#include <vector>

#include "cli/tag_report.h"

namespace tagvale {

struct FrameChange {
  QString id;
  // The frames of the identifier, in the order of the tag; none when absent.
  std::vector<FrameReport> before;
  std::vector<FrameReport> after;
};

struct TagChange {
  QString file;
  // The version ("2.3") and size field of the tag header; an empty version:
  // no tag.
  QString versionBefore;
  qint64 sizeBefore = 0;
  QString versionAfter;
  qint64 sizeAfter = 0;
  // By identifier, in the order they first appear before, then after.
  std::vector<FrameChange> frames;
};

TagChange CompareTags(const TagReport& before, const TagReport& after);

// The change of `first` followed by `second` (a file tagged twice in one run).
TagChange CombineChanges(const TagChange& first, const TagChange& second);

}  // namespace tagvale
