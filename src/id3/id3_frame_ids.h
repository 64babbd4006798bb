// The engine's closed list of frame identifiers and, as one table row per
// identifier, all it knows of each: its three- and four-character IDs
// (ID3v2.2 and ID3v2.3/2.4), the frame class that represents it, the tag
// versions it exists in, how many a tag may hold, the check of its value,
// the item layout of a list, the digits of a number and its counterpart in
// the versions that lack it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "id3/id3_enum_set.h"
#include "id3/id3_types.h"

namespace tagvale::id3 {

// Ordinals are fixed: they are stored and compared as numbers.
enum ID3FrameID {
  fiErrorFrame = 0,
  fiPaddingFrame = 1,
  fiUnknownFrame = 2,
  fiAudioCrypto = 3,
  fiPicture = 4,
  fiAudioSeekPoint = 5,
  fiComment = 6,
  fiCommercial = 7,
  fiCryptoReg = 8,
  fiEqualization2 = 9,
  fiEqualization = 10,
  fiEventTiming = 11,
  fiGeneralObject = 12,
  fiGroupingReg = 13,
  fiInvolvedPeople = 14,
  fiLinkedInfo = 15,
  fiCDID = 16,
  fiMPEGLookup = 17,
  fiOwnership = 18,
  fiPrivate = 19,
  fiPlayCounter = 20,
  fiPopularimeter = 21,
  fiPositionsync = 22,
  fiBufferSize = 23,
  fiVolumeAdj2 = 24,
  fiVolumeAdj = 25,
  fiReverb = 26,
  fiSeekFrame = 27,
  fiSignature = 28,
  fiSyncedLyrics = 29,
  fiSyncedTempo = 30,
  fiAlbum = 31,
  fiBPM = 32,
  fiComposer = 33,
  fiContentType = 34,
  fiCopyright = 35,
  fiDate = 36,
  fiEncodingTime = 37,
  fiPlaylistDelay = 38,
  fiOrigReleaseTime = 39,
  fiRecordingTime = 40,
  fiReleaseTime = 41,
  fiTaggingTime = 42,
  fiInvolvedPeople2 = 43,
  fiEncodedBy = 44,
  fiLyricist = 45,
  fiFileType = 46,
  fiTime = 47,
  fiContentGroup = 48,
  fiTitle = 49,
  fiSubTitle = 50,
  fiInitialKey = 51,
  fiLanguage = 52,
  fiSongLen = 53,
  fiMusicianCreditList = 54,
  fiMediaType = 55,
  fiMood = 56,
  fiOrigAlbum = 57,
  fiOrigFileName = 58,
  fiOrigLyricist = 59,
  fiOrigArtist = 60,
  fiOrigYear = 61,
  fiFileOwner = 62,
  fiLeadArtist = 63,
  fiBand = 64,
  fiConductor = 65,
  fiMixArtist = 66,
  fiPartInSet = 67,
  fiProducedNotice = 68,
  fiPublisher = 69,
  fiTrackNum = 70,
  fiRecordingDates = 71,
  fiNetRadioStation = 72,
  fiNetRadioOwner = 73,
  fiSize = 74,
  fiAlbumSortOrder = 75,
  fiPerformerSortOrder = 76,
  fiTitleSortOrder = 77,
  fiISRC = 78,
  fiEncoderSettings = 79,
  fiSetSubTitle = 80,
  fiUserText = 81,
  fiYear = 82,
  fiUniqueFileID = 83,
  fiTermsOfUse = 84,
  fiUnsyncedLyrics = 85,
  fiWWWCommercialInfo = 86,
  fiWWWCopyright = 87,
  fiWWWAudioFile = 88,
  fiWWWArtist = 89,
  fiWWWAudioSource = 90,
  fiWWWRadioPage = 91,
  fiWWWPayment = 92,
  fiWWWPublisher = 93,
  fiWWWUser = 94,
  fiMetaCrypto = 95,
  fiMetaCompression = 96
};
inline constexpr int kFrameIDCount = 97;

// The frame class of each identifier, as data; the controller's registry
// turns it into a class.
enum class ID3FrameClassKind {
  AudioEncryptionFrame,
  BinaryFrame,
  ContentFrame,
  DoubleListFrame,
  GeneralObjFrame,
  NumberFrame,
  OwnershipFrame,
  PictureFrame,
  PlayCounterFrame,
  PopularimeterFrame,
  SimpleListFrame,
  SkipFrame,
  TermsOfUseFrame,
  TextFrame,
  TimestampFrame,
  URLFrame,
  URLUserFrame,
  UserFrame
};

// The frame classes whose value is text: ID3CustomTextFrame's kin that the
// tag component's text properties offer.
constexpr bool IsTextFrameKind(ID3FrameClassKind kind) {
  return kind == ID3FrameClassKind::TextFrame || kind == ID3FrameClassKind::NumberFrame ||
         kind == ID3FrameClassKind::SimpleListFrame || kind == ID3FrameClassKind::TimestampFrame;
}

enum class ID3FrameMultiplicity {
  OnePerTag,  // a second frame of the identifier is a duplicate and is refused
  Keyed,      // any number; a later frame with the same key as an earlier one is a duplicate
  Kept,       // held as read: never a duplicate, never added by the program
};

enum class ID3TextCheck {
  None,
  Date,       // TDAT: DDMM
  Time,       // TIME: HHMM
  PartInSet,  // TPOS, TRCK: N or N/M
  Year,       // TYER, TORY: below 10000
  Language,   // TLAN: ISO 639-2 codes or XXX
  ListItems,  // "/" lists: no item holds the separator
};

enum class ID3ListLayout {
  None,         // not a list frame
  Separator,    // items separated by "/" (or NUL, as read)
  FixedLength,  // items of three characters, one after the other (or NUL-separated, as read)
  Terminated,   // every item NUL-terminated (TCON)
};

// The counterpart of an identifier that has none.
inline constexpr ID3FrameID kNoCounterpart = fiUnknownFrame;

struct ID3FrameRow {
  ID3FrameID ID;
  std::string_view ID2_2;  // the ID3v2.2 ID, empty when that version has none
  std::string_view ID2_3;  // the ID3v2.3 and ID3v2.4 ID, likewise
  ID3FrameClassKind Kind;
  // The versions a frame of the identifier is written in.
  EnumSet<ID3Version> Versions;
  ID3FrameMultiplicity Multiplicity;
  ID3TextCheck Check;
  ID3ListLayout List;
  // The decimal format of a number frame: at least this many digits.
  int NumberDigits;
  // What the frame becomes in the versions that lack it (TYER, TDAT and TIME
  // make TDRC; TDRC makes TYER, TDAT and TIME back), kNoCounterpart when
  // nothing.
  ID3FrameID Counterpart;
};

const ID3FrameRow& FrameRow(ID3FrameID id);
// The rows of all identifiers, in ordinal order.
std::span<const ID3FrameRow> FrameRows();

ID3FrameClassKind FrameClassKindOf(ID3FrameID id);
// Whether a frame of `id` is written in a tag of `version`; never in a
// version outside ID3v2.2 to 2.4.
bool FrameAllowedIn(ID3FrameID id, ID3Version version);

// The identifier for an ID text read from a tag: fiPaddingFrame for an empty
// or all-NUL text, fiErrorFrame for a character outside 0-9 and A-Z or a
// length other than 3 or 4, fiUnknownFrame for a well-formed ID not in the
// table.
ID3FrameID FrameIDFromText(std::string_view text);

// The table's ID of the given length (3 or 4), empty when the identifier has
// none; any other length raises ID3Error "Frame ID size can only be 3 or 4".
std::string FrameIDToText(ID3FrameID id, int length);

}  // namespace tagvale::id3
