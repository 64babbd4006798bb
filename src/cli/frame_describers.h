// How `tagvale tags show` describes a frame: the kind it names the frame's
// class with, and the decoded fields. The report takes the first describer
// whose class the frame is of or derives from.
#pragma once

#include <span>

#include "cli/tag_report.h"
#include "id3/id3_frame.h"

namespace tagvale {

struct FrameDescriber {
  const id3::ID3FrameClass& (*frameClass)();
  const char* kind;
  void (*describe)(const id3::ID3Frame& frame, ReportFields& fields);
};

// The describers of the frames that are not text frames (pictures,
// comments, links, counters, ...); none is the base of another class.
std::span<const FrameDescriber> OtherFrameDescribers();

}  // namespace tagvale
