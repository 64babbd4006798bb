// The engine's closed list of frame identifiers and their three- and
// four-character IDs (ID3v2.2 and ID3v2.3/2.4), with the frame class that
// represents each one.
#pragma once

#include <string>
#include <string_view>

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

// The identifier for an ID text read from a tag: fiPaddingFrame for an empty
// or all-NUL text, fiErrorFrame for a character outside 0-9 and A-Z or a
// length other than 3 or 4, fiUnknownFrame for a well-formed ID not in the
// table.
ID3FrameID FrameIDFromText(std::string_view text);

// The table's ID of the given length (3 or 4), empty when the identifier has
// none; any other length raises ID3Error "Frame ID size can only be 3 or 4".
std::string FrameIDToText(ID3FrameID id, int length);

ID3FrameClassKind FrameClassKindOf(ID3FrameID id);

}  // namespace tagvale::id3
