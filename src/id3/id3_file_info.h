// A summary of the MPEG audio that follows the tag, taken from the first
// MPEG frame header and the Xing or Info header inside that frame. It is
// read on every open and never written.
#pragma once

#include <cstdint>

#include "id3/id3_file.h"

namespace tagvale::id3 {

struct ID3FileInfo {
  std::int64_t AudioStart = -1;  // offset of the first frame header; -1 when none was found
  std::int64_t FileSize = 0;
  std::int64_t AudioBytes = 0;
  std::int64_t MpegFrameCount = 0;
  std::int64_t MpegFrameLength = 0;  // bytes
  std::int64_t Bitrate = 0;          // kbit/s
  int SampleRate = 0;                // Hz
  int MpegVersion = 0;               // header field as stored: 0 MPEG-2.5, 2 MPEG-2, 3 MPEG-1
  int Layer = 0;                     // header field as stored: 1 Layer III, 2 Layer II, 3 Layer I
  int ChannelMode = 0;               // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
  int ModeExtension = 0;
  int Emphasis = 0;
  int PaddingLength = 0;  // bytes
  bool CrcProtected = false;
  bool PrivateBit = false;
  bool RightsReserved = false;
  bool NotACopy = false;
  bool HasVbrHeader = false;
  bool HasID3v1Tag = false;
  std::int64_t LengthInSeconds = 0;

  void Reset() { *this = ID3FileInfo(); }
};

// Fills `info` from the first MPEG frame at or after `offset` (the end of
// the tag): the first frame header that another one follows where its
// length says (or the end of the file), so that bytes that only look like a
// header (in a damaged tag, a picture, junk) are passed over. Reads at most
// the file; allocates nothing in proportion to it.
void ReadFileInfo(ID3File& file, std::int64_t offset, ID3FileInfo& info);

}  // namespace tagvale::id3
