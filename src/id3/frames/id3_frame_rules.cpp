#include "id3/frames/id3_frame_rules.h"

#include "id3/id3_controller.h"
#include "id3/id3_frame.h"

namespace tagvale::id3 {

namespace {

using M = ID3FrameMultiplicity;

constexpr bool Y = true;
constexpr bool N = false;

// Versions: ID3v2.2, ID3v2.3, ID3v2.4. Identifiers whose frames the engine
// holds as raw bytes are Kept.
constexpr ID3FrameRule kRules[] = {
    {fiAudioCrypto, Y, Y, Y, M::Keyed},
    {fiPicture, Y, Y, Y, M::Keyed},
    {fiAudioSeekPoint, Y, Y, Y, M::Kept},
    {fiComment, Y, Y, Y, M::Keyed},
    {fiCommercial, Y, Y, Y, M::Kept},
    {fiCryptoReg, Y, Y, Y, M::Kept},
    {fiEqualization2, Y, Y, Y, M::Kept},
    {fiEqualization, Y, Y, Y, M::Kept},
    {fiEventTiming, Y, Y, Y, M::Kept},
    {fiGeneralObject, Y, Y, Y, M::Keyed},
    {fiGroupingReg, Y, Y, Y, M::Kept},
    {fiInvolvedPeople, Y, Y, N, M::OnePerTag},
    {fiLinkedInfo, Y, Y, Y, M::Kept},
    {fiCDID, Y, Y, Y, M::OnePerTag},
    {fiMPEGLookup, Y, Y, Y, M::Kept},
    {fiOwnership, N, Y, Y, M::OnePerTag},
    {fiPrivate, Y, Y, Y, M::Kept},
    {fiPlayCounter, Y, Y, Y, M::OnePerTag},
    {fiPopularimeter, Y, Y, Y, M::Keyed},
    {fiPositionsync, Y, Y, Y, M::Kept},
    {fiBufferSize, Y, Y, Y, M::Kept},
    {fiVolumeAdj2, Y, Y, Y, M::Kept},
    {fiVolumeAdj, Y, Y, Y, M::Kept},
    {fiReverb, Y, Y, Y, M::Kept},
    {fiSeekFrame, Y, Y, Y, M::Kept},
    {fiSignature, Y, Y, Y, M::Kept},
    {fiSyncedLyrics, Y, Y, Y, M::Kept},
    {fiSyncedTempo, Y, Y, Y, M::Kept},
    {fiInvolvedPeople2, N, N, Y, M::OnePerTag},
    {fiMusicianCreditList, N, N, Y, M::OnePerTag},
    {fiUserText, Y, Y, Y, M::Keyed},
    {fiUniqueFileID, Y, Y, Y, M::Kept},
    {fiTermsOfUse, N, Y, Y, M::OnePerTag},
    {fiUnsyncedLyrics, Y, Y, Y, M::Keyed},
    // Commercial information and artist pages may be several; the other
    // links once per tag.
    {fiWWWCommercialInfo, Y, Y, Y, M::Keyed},
    {fiWWWCopyright, Y, Y, Y, M::OnePerTag},
    {fiWWWAudioFile, Y, Y, Y, M::OnePerTag},
    {fiWWWArtist, Y, Y, Y, M::Keyed},
    {fiWWWAudioSource, Y, Y, Y, M::OnePerTag},
    {fiWWWRadioPage, Y, Y, Y, M::OnePerTag},
    {fiWWWPayment, Y, Y, Y, M::OnePerTag},
    {fiWWWPublisher, Y, Y, Y, M::OnePerTag},
    {fiWWWUser, Y, Y, Y, M::Keyed},
    {fiMetaCrypto, Y, Y, Y, M::Kept},
    {fiMetaCompression, Y, Y, Y, M::Kept},
};

constexpr ID3FrameRule kDefaultRule{fiUnknownFrame, Y, Y, Y, M::Kept};

const ID3FrameRule* FindRule(ID3FrameID id) {
  for (const ID3FrameRule& rule : kRules) {
    if (rule.ID == id) return &rule;
  }
  return nullptr;
}

}  // namespace

bool ID3FrameRule::AllowedIn(ID3Version version) const {
  switch (version) {
    case ive2_2:
      return In2_2;
    case ive2_3:
      return In2_3;
    case ive2_4:
      return In2_4;
    default:
      return false;
  }
}

const ID3FrameRule& FrameRule(ID3FrameID id) {
  const ID3FrameRule* rule = FindRule(id);
  return rule ? *rule : kDefaultRule;
}

bool HasFrameRule(ID3FrameID id) {
  return FindRule(id) != nullptr;
}

bool AcceptsNewFrameByRule(const ID3Controller& controller, ID3FrameID id) {
  switch (FrameRule(id).Multiplicity) {
    case ID3FrameMultiplicity::OnePerTag:
      return !controller.HasFrameOf(id);
    case ID3FrameMultiplicity::Keyed:
      return true;
    case ID3FrameMultiplicity::Kept:
      return false;
  }
  return false;
}

std::optional<ID3DuplicateKey> DuplicateKeyByRule(const ID3Frame& frame,
                                                  std::optional<ID3DuplicateKey> key) {
  switch (FrameRule(frame.FrameID()).Multiplicity) {
    case ID3FrameMultiplicity::OnePerTag:
      return ID3DuplicateKey{};
    case ID3FrameMultiplicity::Keyed:
      return key;
    case ID3FrameMultiplicity::Kept:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace tagvale::id3
