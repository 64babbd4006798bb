// Enumerations shared across the tag engine.
#pragma once

#include <cstdint>

#include "id3/id3_enum_set.h"

namespace tagvale::id3 {

// Names the versions, text encodings, policies and flags used by the tag engine, with the flag
// enumerations paired with set types so that several can hold at once. The version values ascend,
// and out-of-range major bytes map to the two outer ones: 1 gives iveLowerThan2_2, 5 gives
// iveHigherThan2_4.
enum ID3Version { iveLowerThan2_2, ive2_2, ive2_3, ive2_4, iveHigherThan2_4 };

// The tag version of a header's major version byte.
constexpr ID3Version VersionFromMajor(std::uint8_t major) {
  if (major < 2) return iveLowerThan2_2;
  if (major == 2) return ive2_2;
  if (major == 3) return ive2_3;
  if (major == 4) return ive2_4;
  return iveHigherThan2_4;
}

// The ID3v2 text encoding byte values.
enum ID3Encoding { ienISO_8859_1 = 0, ienUTF_16 = 1, ienUTF_16BE = 2, ienUTF_8 = 3 };
using ID3Encodings = EnumSet<ID3Encoding>;

enum VersionPolicy { vpAuto, vp2_2, vp2_3, vp2_4 };
// These values run one higher than those of ID3Encoding, since epAuto takes 0: epUTF_8 is 4 but
// ienUTF_8 is 3, so a plain cast between the two would be wrong.
enum EncodingPolicy { epAuto, epISO_8859_1, epUTF_16, epUTF_16BE, epUTF_8 };

enum FrameCheckAction { fcaCorrect, fcaRaise, fcaReport };

enum ID3HeaderFlag {
  hfUnsynchronisation,
  hfExtendedHeader,
  hfExperimentalIndicator,
  hfFooterPresent
};
using ID3HeaderFlags = EnumSet<ID3HeaderFlag>;

enum ID3HeaderExtendedFlag { hefTagIsAnUpdate, hefCRCDataPresent, hefTagRestrictions };
using ID3HeaderExtendedFlags = EnumSet<ID3HeaderExtendedFlag>;

enum ID3FrameHeaderFlag {
  fhfOnTagAlterDiscardFrame,
  fhfOnFileAlterDiscardFrame,
  fhfReadOnly,
  fhfIsCompressed,
  fhfIsEncrypted,
  fhfContainsGroupInformation,
  fhfUnsynchronisationApplied,
  fhfDataLengthIndicator
};
using ID3FrameHeaderFlags = EnumSet<ID3FrameHeaderFlag>;

enum ID3ControllerOption { FixFramesOnSave, PurgeEmptyOnSave };
using ID3ControllerOptions = EnumSet<ID3ControllerOption>;

}  // namespace tagvale::id3
