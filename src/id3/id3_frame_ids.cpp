/*
 * Holds one constant table row for each frame identifier and answers lookups on it: the row, the
 * frame class, the allowed versions, and the ID text in both directions. A row sits at the index
 * equal to its identifier's number, so FrameRow is a plain array access and the other lookups by
 * identifier go through it. The static_asserts check that order, the uniqueness of the IDs, the
 * text columns and the counterparts while compiling, so a bad edit of a row stops the build. Text
 * read from a tag goes the other way: FrameIDFromText settles padding and malformed IDs itself and
 * leaves well-formed ones to ID3TermFinder.
 */
#include "id3/id3_frame_ids.h"

#include <algorithm>
#include <array>

#include "id3/id3_error.h"
#include "id3/id3_term_finder.h"

namespace tagvale::id3 {

namespace {

using K = ID3FrameClassKind;
using M = ID3FrameMultiplicity;
using C = ID3TextCheck;
using L = ID3ListLayout;

// All is also the full set from which CounterpartsAreConsistent subtracts: All - UpTo23 gives
// Only24, and All - Only24 gives UpTo23. A further version would have to be added here and in
// FrameAllowedIn, which names the versions one by one.
constexpr EnumSet<ID3Version> All{ive2_2, ive2_3, ive2_4};
// Of the rows with this set, TYER, TDAT, TIME, TORY and IPLS name an ID3v2.4 counterpart. TRDA and
// TSIZ name none, so the table offers no frame to take over their value in ID3v2.4.
constexpr EnumSet<ID3Version> UpTo23{ive2_2, ive2_3};
// The rows with this set (OWNE, TOWN, USER) leave the ID3v2.2 column empty and have no
// counterpart. Giving them one would need a row that exists in ID3v2.2 alone, and there is none.
constexpr EnumSet<ID3Version> From23{ive2_3, ive2_4};
// These rows fill the column shared by ID3v2.3 and ID3v2.4, so a four-character ID does not show
// that ID3v2.3 has the frame: TDRC has one, and only this set keeps it out of ID3v2.3.
constexpr EnumSet<ID3Version> Only24{ive2_4};
// This value is the ordinal of fiUnknownFrame, which has a row of its own. Code must test for it
// before using a counterpart as an index, or it would quietly read that row instead of failing.
constexpr ID3FrameID No = kNoCounterpart;

// One row per identifier, in ordinal order. Columns: identifier, ID3v2.2 ID,
// ID3v2.3/2.4 ID, frame class, versions, how many per tag, value check, list
// layout, number digits, counterpart. Text frames are OnePerTag: their class
// refuses a second frame and merges a later one into the first. ID3v2.2's
// TSS is "Software/hardware and settings used for encoding"; the set
// subtitle first came with ID3v2.4. Of the links, commercial information and
// artist pages may be several.
// clang-format off
constexpr std::array<ID3FrameRow, kFrameIDCount> kFrameTable = {{
    {fiErrorFrame,         "",    "",     K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiPaddingFrame,       "",    "",     K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiUnknownFrame,       "",    "",     K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiAudioCrypto,        "CRA", "AENC", K::AudioEncryptionFrame, All,    M::Keyed,     C::None,      L::None,        0, No},
    {fiPicture,            "PIC", "APIC", K::PictureFrame,         All,    M::Keyed,     C::None,      L::None,        0, No},
    {fiAudioSeekPoint,     "",    "ASPI", K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiComment,            "COM", "COMM", K::ContentFrame,         All,    M::Keyed,     C::None,      L::None,        0, No},
    {fiCommercial,         "",    "COMR", K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiCryptoReg,          "",    "ENCR", K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiEqualization2,      "",    "EQU2", K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiEqualization,       "EQU", "EQUA", K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiEventTiming,        "ETC", "ETCO", K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiGeneralObject,      "GEO", "GEOB", K::GeneralObjFrame,      All,    M::Keyed,     C::None,      L::None,        0, No},
    {fiGroupingReg,        "",    "GRID", K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiInvolvedPeople,     "IPL", "IPLS", K::DoubleListFrame,      UpTo23, M::OnePerTag, C::None,      L::None,        0, fiInvolvedPeople2},
    {fiLinkedInfo,         "LNK", "LINK", K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiCDID,               "MCI", "MCDI", K::BinaryFrame,          All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiMPEGLookup,         "MLL", "MLLT", K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiOwnership,          "",    "OWNE", K::OwnershipFrame,       From23, M::OnePerTag, C::None,      L::None,        0, No},
    {fiPrivate,            "",    "PRIV", K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiPlayCounter,        "CNT", "PCNT", K::PlayCounterFrame,     All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiPopularimeter,      "POP", "POPM", K::PopularimeterFrame,   All,    M::Keyed,     C::None,      L::None,        0, No},
    {fiPositionsync,       "",    "POSS", K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiBufferSize,         "BUF", "RBUF", K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiVolumeAdj2,         "",    "RVA2", K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiVolumeAdj,          "RVA", "RVAD", K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiReverb,             "REV", "RVRB", K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiSeekFrame,          "",    "SEEK", K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiSignature,          "",    "SIGN", K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiSyncedLyrics,       "SLT", "SYLT", K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiSyncedTempo,        "STC", "SYTC", K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiAlbum,              "TAL", "TALB", K::TextFrame,            All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiBPM,                "TBP", "TBPM", K::NumberFrame,          All,    M::OnePerTag, C::None,      L::None,        1, No},
    {fiComposer,           "TCM", "TCOM", K::SimpleListFrame,      All,    M::OnePerTag, C::ListItems, L::Separator,   0, No},
    {fiContentType,        "TCO", "TCON", K::SimpleListFrame,      All,    M::OnePerTag, C::None,      L::Terminated,  0, No},
    {fiCopyright,          "TCR", "TCOP", K::TextFrame,            All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiDate,               "TDA", "TDAT", K::TextFrame,            UpTo23, M::OnePerTag, C::Date,      L::None,        0, fiRecordingTime},
    {fiEncodingTime,       "",    "TDEN", K::TimestampFrame,       Only24, M::OnePerTag, C::None,      L::None,        0, No},
    {fiPlaylistDelay,      "TDY", "TDLY", K::NumberFrame,          All,    M::OnePerTag, C::None,      L::None,        1, No},
    {fiOrigReleaseTime,    "",    "TDOR", K::TimestampFrame,       Only24, M::OnePerTag, C::None,      L::None,        0, fiOrigYear},
    {fiRecordingTime,      "",    "TDRC", K::TimestampFrame,       Only24, M::OnePerTag, C::None,      L::None,        0, fiYear},
    {fiReleaseTime,        "",    "TDRL", K::TimestampFrame,       Only24, M::OnePerTag, C::None,      L::None,        0, No},
    {fiTaggingTime,        "",    "TDTG", K::TimestampFrame,       Only24, M::OnePerTag, C::None,      L::None,        0, No},
    {fiInvolvedPeople2,    "",    "TIPL", K::DoubleListFrame,      Only24, M::OnePerTag, C::None,      L::None,        0, fiInvolvedPeople},
    {fiEncodedBy,          "TEN", "TENC", K::TextFrame,            All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiLyricist,           "TXT", "TEXT", K::SimpleListFrame,      All,    M::OnePerTag, C::ListItems, L::Separator,   0, No},
    {fiFileType,           "TFT", "TFLT", K::TextFrame,            All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiTime,               "TIM", "TIME", K::TextFrame,            UpTo23, M::OnePerTag, C::Time,      L::None,        0, fiRecordingTime},
    {fiContentGroup,       "TT1", "TIT1", K::TextFrame,            All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiTitle,              "TT2", "TIT2", K::TextFrame,            All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiSubTitle,           "TT3", "TIT3", K::TextFrame,            All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiInitialKey,         "TKE", "TKEY", K::TextFrame,            All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiLanguage,           "TLA", "TLAN", K::SimpleListFrame,      All,    M::OnePerTag, C::Language,  L::FixedLength, 0, No},
    {fiSongLen,            "TLE", "TLEN", K::NumberFrame,          All,    M::OnePerTag, C::None,      L::None,        1, No},
    {fiMusicianCreditList, "",    "TMCL", K::DoubleListFrame,      Only24, M::OnePerTag, C::None,      L::None,        0, fiInvolvedPeople},
    {fiMediaType,          "TMT", "TMED", K::TextFrame,            All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiMood,               "",    "TMOO", K::TextFrame,            Only24, M::OnePerTag, C::None,      L::None,        0, No},
    {fiOrigAlbum,          "TOT", "TOAL", K::TextFrame,            All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiOrigFileName,       "TOF", "TOFN", K::TextFrame,            All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiOrigLyricist,       "TOL", "TOLY", K::SimpleListFrame,      All,    M::OnePerTag, C::ListItems, L::Separator,   0, No},
    {fiOrigArtist,         "TOA", "TOPE", K::SimpleListFrame,      All,    M::OnePerTag, C::ListItems, L::Separator,   0, No},
    {fiOrigYear,           "TOR", "TORY", K::NumberFrame,          UpTo23, M::OnePerTag, C::Year,      L::None,        4, fiOrigReleaseTime},
    {fiFileOwner,          "",    "TOWN", K::TextFrame,            From23, M::OnePerTag, C::None,      L::None,        0, No},
    {fiLeadArtist,         "TP1", "TPE1", K::SimpleListFrame,      All,    M::OnePerTag, C::ListItems, L::Separator,   0, No},
    {fiBand,               "TP2", "TPE2", K::TextFrame,            All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiConductor,          "TP3", "TPE3", K::TextFrame,            All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiMixArtist,          "TP4", "TPE4", K::TextFrame,            All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiPartInSet,          "TPA", "TPOS", K::TextFrame,            All,    M::OnePerTag, C::PartInSet, L::None,        0, No},
    {fiProducedNotice,     "",    "TPRO", K::TextFrame,            Only24, M::OnePerTag, C::None,      L::None,        0, No},
    {fiPublisher,          "TPB", "TPUB", K::TextFrame,            All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiTrackNum,           "TRK", "TRCK", K::TextFrame,            All,    M::OnePerTag, C::PartInSet, L::None,        0, No},
    {fiRecordingDates,     "TRD", "TRDA", K::TextFrame,            UpTo23, M::OnePerTag, C::None,      L::None,        0, No},
    {fiNetRadioStation,    "TRN", "TRSN", K::TextFrame,            All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiNetRadioOwner,      "TRO", "TRSO", K::TextFrame,            All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiSize,               "TSI", "TSIZ", K::NumberFrame,          UpTo23, M::OnePerTag, C::None,      L::None,        1, No},
    {fiAlbumSortOrder,     "",    "TSOA", K::TextFrame,            Only24, M::OnePerTag, C::None,      L::None,        0, No},
    {fiPerformerSortOrder, "",    "TSOP", K::TextFrame,            Only24, M::OnePerTag, C::None,      L::None,        0, No},
    {fiTitleSortOrder,     "",    "TSOT", K::TextFrame,            Only24, M::OnePerTag, C::None,      L::None,        0, No},
    {fiISRC,               "TRC", "TSRC", K::TextFrame,            All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiEncoderSettings,    "TSS", "TSSE", K::TextFrame,            All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiSetSubTitle,        "",    "TSST", K::TextFrame,            Only24, M::OnePerTag, C::None,      L::None,        0, No},
    {fiUserText,           "TXX", "TXXX", K::UserFrame,            All,    M::Keyed,     C::None,      L::None,        0, No},
    {fiYear,               "TYE", "TYER", K::NumberFrame,          UpTo23, M::OnePerTag, C::Year,      L::None,        4, fiRecordingTime},
    {fiUniqueFileID,       "UFI", "UFID", K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiTermsOfUse,         "",    "USER", K::TermsOfUseFrame,      From23, M::OnePerTag, C::None,      L::None,        0, No},
    {fiUnsyncedLyrics,     "ULT", "USLT", K::ContentFrame,         All,    M::Keyed,     C::None,      L::None,        0, No},
    {fiWWWCommercialInfo,  "WCM", "WCOM", K::URLFrame,             All,    M::Keyed,     C::None,      L::None,        0, No},
    {fiWWWCopyright,       "WCP", "WCOP", K::URLFrame,             All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiWWWAudioFile,       "WAF", "WOAF", K::URLFrame,             All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiWWWArtist,          "WAR", "WOAR", K::URLFrame,             All,    M::Keyed,     C::None,      L::None,        0, No},
    {fiWWWAudioSource,     "WAS", "WOAS", K::URLFrame,             All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiWWWRadioPage,       "WRA", "WORS", K::URLFrame,             All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiWWWPayment,         "WPY", "WPAY", K::URLFrame,             All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiWWWPublisher,       "WPB", "WPUB", K::URLFrame,             All,    M::OnePerTag, C::None,      L::None,        0, No},
    {fiWWWUser,            "WXX", "WXXX", K::URLUserFrame,         All,    M::Keyed,     C::None,      L::None,        0, No},
    {fiMetaCrypto,         "CRM", "",     K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
    {fiMetaCompression,    "CDM", "",     K::SkipFrame,            All,    M::Kept,      C::None,      L::None,        0, No},
}};
// clang-format on

constexpr bool RowsFollowOrdinals() {
  // A row left out at the end of the table is also caught: the language fills the missing element
  // with zeros, so its ID is 0 while its index is not.
  for (int i = 0; i < kFrameIDCount; ++i) {
    // If the rows of fiAlbum (31) and fiBPM (32) were swapped, index 31 would hold ID 32 and the
    // check would fail there.
    if (kFrameTable[i].ID != i) return false;
  }
  return true;
}
// FrameRow and the steps through counterparts below index the table by identifier and rest on
// this. Without it, FrameRow(fiTitle) could hand back another frame's class and versions.
static_assert(RowsFollowOrdinals(), "the row of each identifier must sit at its ordinal");

// A reader finds one identifier for an ID of either length.
constexpr bool IDsAreUnique() {
  // Starting j at i + 1 compares each pair of rows once and never a row with itself: 97 rows make
  // 4656 pairs, all of them done while compiling.
  for (int i = 0; i < kFrameIDCount; ++i) {
    for (int j = i + 1; j < kFrameIDCount; ++j) {
      const ID3FrameRow& a = kFrameTable[i];
      const ID3FrameRow& b = kFrameTable[j];
      // An empty ID means the version has none, and several rows may share that: PRIV and OWNE
      // both leave this column empty and must not count as equal. The two columns are compared
      // separately because IDs of three and four characters cannot be equal.
      if (!a.ID2_2.empty() && a.ID2_2 == b.ID2_2) return false;
      // Empty in this column are the three special identifiers at the top of the table and CRM and
      // CDM at its bottom.
      if (!a.ID2_3.empty() && a.ID2_3 == b.ID2_3) return false;
    }
  }
  return true;
}
// An ID shared by two rows would leave the lookup from text to identifier without a single answer.
static_assert(IDsAreUnique(), "an ID names one identifier");

// The text columns belong to the text classes: digits to number frames, a
// layout to list frames.
constexpr bool TextColumnsFitTheKind() {
  // Comparing two conditions with == ties them in both directions: a number frame must have digits
  // and a frame of another kind must have 0. TBPM has 1, TYER has 4 and TALB has 0. The list
  // layout is tied to SimpleListFrame in the same way.
  return std::ranges::all_of(kFrameTable, [](const ID3FrameRow& row) {
    // The value check is tied in one direction only: a text frame may go without one, as TALB
    // does, but a kind that is not text, such as PictureFrame, must have None.
    return (IsTextFrameKind(row.Kind) || row.Check == ID3TextCheck::None) &&
           (row.NumberDigits > 0) == (row.Kind == K::NumberFrame) &&
           (row.List != ID3ListLayout::None) == (row.Kind == K::SimpleListFrame);
  });
}
// A new row that names NumberFrame but leaves its digits at 0 fails here, and so does a
// SimpleListFrame row with no layout.
static_assert(TextColumnsFitTheKind(), "text columns only where the class reads them");

// A counterpart exists exactly in the versions its frame lacks, and the
// counterpart's own counterpart leads back to the same one (TDAT -> TDRC ->
// TYER -> TDRC).
constexpr bool CounterpartsAreConsistent() {
  // Follows two steps from each row that has a counterpart. Several frames may share one: TMCL and
  // TIPL both lead to IPLS, while IPLS names only TIPL. For TMCL the path is IPLS, then TIPL, then
  // IPLS again, which passes.
  return std::ranges::all_of(kFrameTable, [](const ID3FrameRow& row) {
    if (row.Counterpart == kNoCounterpart) return true;
    // An index outside the array is a compile error here, since the function runs as a constant
    // expression.
    const ID3FrameRow& counterpart = kFrameTable[row.Counterpart];
    // The sets must complement each other exactly: TYER has UpTo23, so TDRC must have Only24. The
    // middle test keeps the last one from reading the row of fiUnknownFrame. The last test
    // compares with row.Counterpart and not with row.ID, because TDAT leads to TDRC, which names
    // TYER and not TDAT.
    return counterpart.Versions == All - row.Versions &&
           counterpart.Counterpart != kNoCounterpart &&
           kFrameTable[counterpart.Counterpart].Counterpart == row.Counterpart;
  });
}
static_assert(CounterpartsAreConsistent(), "counterparts must pair the versions up");

// Plain ranges keep the locale out of the decision. Lower-case letters, spaces and NUL are
// refused, and so are bytes above 127, whether char is signed or not.
bool IsFrameIDCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

}  // namespace

// The order of the tests decides the result. NUL is not an ID character, so the padding test has
// to come before the character test, or padding would come back as fiErrorFrame.
// ID3Frames::ReadFromStream stops at either of the two, but reads on after fiUnknownFrame.
ID3FrameID FrameIDFromText(std::string_view text) {
  if (text.empty()) return fiPaddingFrame;
  // The length is judged before the content, so five NUL characters give fiErrorFrame and not
  // fiPaddingFrame.
  if (text.size() != 3 && text.size() != 4) return fiErrorFrame;
  // Every character has to be NUL. A text such as TT2 followed by one NUL is not padding; it goes
  // on to the character test and fails there.
  if (std::all_of(text.begin(), text.end(), [](char c) { return c == '\0'; })) {
    return fiPaddingFrame;
  }
  if (!std::all_of(text.begin(), text.end(), IsFrameIDCharacter)) return fiErrorFrame;
  // Three- and four-character IDs take the same lookup, and nothing here ties the length to a tag
  // version. The caller does that by the number of characters it reads.
  return ID3TermFinder::Instance().FrameIDOf(text);
}

const ID3FrameRow& FrameRow(ID3FrameID id) {
  // The checked access turns a number outside the table into std::out_of_range: -1 becomes a huge
  // index through the cast and is refused. The reference points into the constant table and stays
  // valid for the whole run.
  return kFrameTable.at(static_cast<std::size_t>(id));
}

std::span<const ID3FrameRow> FrameRows() {
  // The span looks at the constant table without copying it, and its element i is the row of
  // identifier i.
  return kFrameTable;
}

ID3FrameClassKind FrameClassKindOf(ID3FrameID id) {
  // The kind is only data; the registry's FrameClassFor maps it to a class.
  return FrameRow(id).Kind;
}

bool FrameAllowedIn(ID3FrameID id, ID3Version version) {
  // The version is tested first, so a version outside the three returns false before the row is
  // looked up, even for an invalid id. For example, fiDate is allowed in ID3v2.3 but not in
  // ID3v2.4, where fiRecordingTime is.
  return (version == ive2_2 || version == ive2_3 || version == ive2_4) &&
         FrameRow(id).Versions.Contains(version);
}

// The length stands for the version: 3 for ID3v2.2, 4 for the later two. The row is fetched before
// the length is looked at, so an id outside the table raises std::out_of_range whatever the length
// is.
std::string FrameIDToText(ID3FrameID id, int length) {
  const ID3FrameRow& row = FrameRow(id);
  // An empty result is possible even where FrameAllowedIn says yes: fiPrivate has the set All but
  // no three-character ID. Callers that need an ID must test for it.
  if (length == 3) return std::string(row.ID2_2);
  if (length == 4) return std::string(row.ID2_3);
  // No return follows, so RaiseID3Error has to leave by an exception.
  RaiseID3Error("Frame ID size can only be 3 or 4");
}

}  // namespace tagvale::id3
