// The frames one tag version lacks but has a counterpart for, made into that
// counterpart: towards ID3v2.4 TYER, TDAT and TIME become TDRC, TORY
// becomes TDOR and IPLS becomes TIPL; towards ID3v2.3 and 2.2 TDRC becomes
// TYER, TDAT and TIME, TDOR becomes TORY, and TIPL and TMCL become IPLS.
// Which identifier becomes which is the Counterpart column of the
// identifier table. The one place for these conversions: a change of
// version uses them, and so does a save in the tag's own version, so that a
// TYER read from an ID3v2.4 tag keeps its year.
#pragma once

#include "id3/id3_types.h"

namespace tagvale::id3 {

class ID3FrameOwner;

// Adds or fills the counterparts in the tag of `controller` for `version`.
// A counterpart the tag has already is left as it is (IPLS, TIPL: the entries
// are added to it). The timestamp made holds what the frames held: TYER
// "1999" alone gives "1999", with TDAT "0605" "1999-05-06", with TIME too
// "1999-05-06T07:08"; a date or time without a year gives none. The frames
// converted are left for the caller to drop.
void ConvertCounterparts(ID3FrameOwner& controller, ID3Version version);

}  // namespace tagvale::id3
