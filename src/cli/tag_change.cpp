/*
 * Works out which frames differ between two states of a tag. CompareTags groups the frames of both
 * reports by identifier and keeps the identifiers whose groups differ; CombineChanges joins two
 * such results into one that runs from the first state to the last. Both gather identifiers in
 * order of first appearance and drop unchanged ones through SameFrames.
 */
#include "cli/tag_change.h"

#include <QStringList>
#include <algorithm>

namespace tagvale {

namespace {

std::vector<FrameReport> FramesOf(const TagReport& report, const QString& id) {
  std::vector<FrameReport> frames;
  std::ranges::copy_if(report.frames, std::back_inserter(frames),
                       [&id](const FrameReport& frame) { return frame.id == id; });
  return frames;
}

// Order counts: the same frames in another order are a difference. Identifiers are not compared,
// as both lists belong to one already.
bool SameFrames(const std::vector<FrameReport>& a, const std::vector<FrameReport>& b) {
  return std::ranges::equal(a, b, [](const FrameReport& x, const FrameReport& y) {
    return x.kind == y.kind && x.fields == y.fields;
  });
}

// Null when the change does not touch `id`; otherwise it points into `change` and lives no longer
// than that.
const FrameChange* ChangeOf(const TagChange& change, const QString& id) {
  const auto found = std::ranges::find(change.frames, id, &FrameChange::id);
  return found == change.frames.end() ? nullptr : &*found;
}

}  // namespace

TagChange CompareTags(const TagReport& before, const TagReport& after) {
  TagChange change{before.file,
                   before.hasTag ? before.version : QString(),
                   before.hasTag ? before.size : 0,
                   after.hasTag ? after.version : QString(),
                   after.hasTag ? after.size : 0,
                   {}};
  QStringList ids;
  for (const TagReport* report : {&before, &after}) {
    for (const FrameReport& frame : report->frames) {
      if (!ids.contains(frame.id)) ids.append(frame.id);
    }
  }
  for (const QString& id : ids) {
    FrameChange frames{id, FramesOf(before, id), FramesOf(after, id)};
    if (!SameFrames(frames.before, frames.after)) change.frames.push_back(std::move(frames));
  }
  return change;
}

TagChange CombineChanges(const TagChange& first, const TagChange& second) {
  TagChange change{first.file,          first.versionBefore, first.sizeBefore,
                   second.versionAfter, second.sizeAfter,    {}};
  QStringList ids;
  for (const TagChange* part : {&first, &second}) {
    for (const FrameChange& frame : part->frames) {
      if (!ids.contains(frame.id)) ids.append(frame.id);
    }
  }
  for (const QString& id : ids) {
    const FrameChange* early = ChangeOf(first, id);
    // At least one of the two pointers is set, since `id` was gathered from these same changes.
    const FrameChange* late = ChangeOf(second, id);
    // What the first change did not touch, the second found as it was.
    FrameChange frames{id, early ? early->before : late->before, late ? late->after : early->after};
    // A change that the second save took back vanishes: A to B followed by B to A leaves A on both
    // sides.
    if (!SameFrames(frames.before, frames.after)) change.frames.push_back(std::move(frames));
  }
  return change;
}

}  // namespace tagvale
