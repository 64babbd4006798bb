// The picture types of the ID3v2 standards: one byte, 0 to 20.
#pragma once

#include <cstdint>

namespace tagvale::id3 {

enum ID3PictureType : std::uint8_t {
  ptOther,
  ptFileIcon,
  ptOtherFileIcon,
  ptCoverFront,
  ptCoverBack,
  ptLeafletPage,
  ptMedia,
  ptLeadArtist,
  ptArtist,
  ptConductor,
  ptBand,
  ptComposer,
  ptLyricist,
  ptRecordingLocation,
  ptDuringRecording,
  ptDuringPerformance,
  ptMovieVideoScreenCapture,
  ptBrightColouredFish,
  ptIllustration,
  ptBandLogotype,
  ptPublisherLogotype
};
inline constexpr int kPictureTypeCount = ptPublisherLogotype + 1;

}  // namespace tagvale::id3
