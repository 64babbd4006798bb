#include "id3/id3_frame_ids.h"

#include <algorithm>
#include <array>

#include "id3/id3_error.h"
#include "id3/id3_term_finder.h"

namespace tagvale::id3 {

namespace {

struct FrameIDRow {
  ID3FrameID id;
  std::string_view id2_2;  // ID3v2.2 ID, empty when that version has no such frame
  std::string_view id2_3;  // ID3v2.3 and ID3v2.4 ID, likewise
  ID3FrameClassKind kind;
};

using K = ID3FrameClassKind;

// One row per identifier, in ordinal order.
constexpr std::array<FrameIDRow, kFrameIDCount> kFrameIDTable = {{
    {fiErrorFrame, "", "", K::SkipFrame},
    {fiPaddingFrame, "", "", K::SkipFrame},
    {fiUnknownFrame, "", "", K::SkipFrame},
    {fiAudioCrypto, "CRA", "AENC", K::AudioEncryptionFrame},
    {fiPicture, "PIC", "APIC", K::PictureFrame},
    {fiAudioSeekPoint, "", "ASPI", K::SkipFrame},
    {fiComment, "COM", "COMM", K::ContentFrame},
    {fiCommercial, "", "COMR", K::SkipFrame},
    {fiCryptoReg, "", "ENCR", K::SkipFrame},
    {fiEqualization2, "", "EQU2", K::SkipFrame},
    {fiEqualization, "EQU", "EQUA", K::SkipFrame},
    {fiEventTiming, "ETC", "ETCO", K::SkipFrame},
    {fiGeneralObject, "GEO", "GEOB", K::GeneralObjFrame},
    {fiGroupingReg, "", "GRID", K::SkipFrame},
    {fiInvolvedPeople, "IPL", "IPLS", K::DoubleListFrame},
    {fiLinkedInfo, "LNK", "LINK", K::SkipFrame},
    {fiCDID, "MCI", "MCDI", K::BinaryFrame},
    {fiMPEGLookup, "MLL", "MLLT", K::SkipFrame},
    {fiOwnership, "", "OWNE", K::OwnershipFrame},
    {fiPrivate, "", "PRIV", K::SkipFrame},
    {fiPlayCounter, "CNT", "PCNT", K::PlayCounterFrame},
    {fiPopularimeter, "POP", "POPM", K::PopularimeterFrame},
    {fiPositionsync, "", "POSS", K::SkipFrame},
    {fiBufferSize, "BUF", "RBUF", K::SkipFrame},
    {fiVolumeAdj2, "", "RVA2", K::SkipFrame},
    {fiVolumeAdj, "RVA", "RVAD", K::SkipFrame},
    {fiReverb, "REV", "RVRB", K::SkipFrame},
    {fiSeekFrame, "", "SEEK", K::SkipFrame},
    {fiSignature, "", "SIGN", K::SkipFrame},
    {fiSyncedLyrics, "SLT", "SYLT", K::SkipFrame},
    {fiSyncedTempo, "STC", "SYTC", K::SkipFrame},
    {fiAlbum, "TAL", "TALB", K::TextFrame},
    {fiBPM, "TBP", "TBPM", K::NumberFrame},
    {fiComposer, "TCM", "TCOM", K::SimpleListFrame},
    {fiContentType, "TCO", "TCON", K::SimpleListFrame},
    {fiCopyright, "TCR", "TCOP", K::TextFrame},
    {fiDate, "TDA", "TDAT", K::TextFrame},
    {fiEncodingTime, "", "TDEN", K::TimestampFrame},
    {fiPlaylistDelay, "TDY", "TDLY", K::NumberFrame},
    {fiOrigReleaseTime, "", "TDOR", K::TimestampFrame},
    {fiRecordingTime, "", "TDRC", K::TimestampFrame},
    {fiReleaseTime, "", "TDRL", K::TimestampFrame},
    {fiTaggingTime, "", "TDTG", K::TimestampFrame},
    {fiInvolvedPeople2, "", "TIPL", K::DoubleListFrame},
    {fiEncodedBy, "TEN", "TENC", K::TextFrame},
    {fiLyricist, "TXT", "TEXT", K::SimpleListFrame},
    {fiFileType, "TFT", "TFLT", K::TextFrame},
    {fiTime, "TIM", "TIME", K::TextFrame},
    {fiContentGroup, "TT1", "TIT1", K::TextFrame},
    {fiTitle, "TT2", "TIT2", K::TextFrame},
    {fiSubTitle, "TT3", "TIT3", K::TextFrame},
    {fiInitialKey, "TKE", "TKEY", K::TextFrame},
    {fiLanguage, "TLA", "TLAN", K::SimpleListFrame},
    {fiSongLen, "TLE", "TLEN", K::NumberFrame},
    {fiMusicianCreditList, "", "TMCL", K::DoubleListFrame},
    {fiMediaType, "TMT", "TMED", K::TextFrame},
    {fiMood, "", "TMOO", K::TextFrame},
    {fiOrigAlbum, "TOT", "TOAL", K::TextFrame},
    {fiOrigFileName, "TOF", "TOFN", K::TextFrame},
    {fiOrigLyricist, "TOL", "TOLY", K::SimpleListFrame},
    {fiOrigArtist, "TOA", "TOPE", K::SimpleListFrame},
    {fiOrigYear, "TOR", "TORY", K::NumberFrame},
    {fiFileOwner, "", "TOWN", K::TextFrame},
    {fiLeadArtist, "TP1", "TPE1", K::SimpleListFrame},
    {fiBand, "TP2", "TPE2", K::TextFrame},
    {fiConductor, "TP3", "TPE3", K::TextFrame},
    {fiMixArtist, "TP4", "TPE4", K::TextFrame},
    {fiPartInSet, "TPA", "TPOS", K::TextFrame},
    {fiProducedNotice, "", "TPRO", K::TextFrame},
    {fiPublisher, "TPB", "TPUB", K::TextFrame},
    {fiTrackNum, "TRK", "TRCK", K::TextFrame},
    {fiRecordingDates, "TRD", "TRDA", K::TextFrame},
    {fiNetRadioStation, "TRN", "TRSN", K::TextFrame},
    {fiNetRadioOwner, "TRO", "TRSO", K::TextFrame},
    {fiSize, "TSI", "TSIZ", K::NumberFrame},
    {fiAlbumSortOrder, "", "TSOA", K::TextFrame},
    {fiPerformerSortOrder, "", "TSOP", K::TextFrame},
    {fiTitleSortOrder, "", "TSOT", K::TextFrame},
    {fiISRC, "TRC", "TSRC", K::TextFrame},
    // ID3v2.2's TSS is "Software/hardware and settings used for encoding";
    // the set subtitle first came with ID3v2.4.
    {fiEncoderSettings, "TSS", "TSSE", K::TextFrame},
    {fiSetSubTitle, "", "TSST", K::TextFrame},
    {fiUserText, "TXX", "TXXX", K::UserFrame},
    {fiYear, "TYE", "TYER", K::NumberFrame},
    {fiUniqueFileID, "UFI", "UFID", K::SkipFrame},
    {fiTermsOfUse, "", "USER", K::TermsOfUseFrame},
    {fiUnsyncedLyrics, "ULT", "USLT", K::ContentFrame},
    {fiWWWCommercialInfo, "WCM", "WCOM", K::URLFrame},
    {fiWWWCopyright, "WCP", "WCOP", K::URLFrame},
    {fiWWWAudioFile, "WAF", "WOAF", K::URLFrame},
    {fiWWWArtist, "WAR", "WOAR", K::URLFrame},
    {fiWWWAudioSource, "WAS", "WOAS", K::URLFrame},
    {fiWWWRadioPage, "WRA", "WORS", K::URLFrame},
    {fiWWWPayment, "WPY", "WPAY", K::URLFrame},
    {fiWWWPublisher, "WPB", "WPUB", K::URLFrame},
    {fiWWWUser, "WXX", "WXXX", K::URLUserFrame},
    {fiMetaCrypto, "CRM", "", K::SkipFrame},
    {fiMetaCompression, "CDM", "", K::SkipFrame},
}};

constexpr bool RowsFollowOrdinals() {
  for (int i = 0; i < kFrameIDCount; ++i) {
    if (kFrameIDTable[i].id != i) return false;
  }
  return true;
}
static_assert(RowsFollowOrdinals(), "the row of each identifier must sit at its ordinal");

const FrameIDRow& RowOf(ID3FrameID id) {
  return kFrameIDTable.at(static_cast<std::size_t>(id));
}

bool IsFrameIDCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

}  // namespace

ID3FrameID FrameIDFromText(std::string_view text) {
  if (text.empty()) return fiPaddingFrame;
  if (text.size() != 3 && text.size() != 4) return fiErrorFrame;
  if (std::all_of(text.begin(), text.end(), [](char c) { return c == '\0'; })) {
    return fiPaddingFrame;
  }
  if (!std::all_of(text.begin(), text.end(), IsFrameIDCharacter)) return fiErrorFrame;
  return ID3TermFinder::Instance().FrameIDOf(text);
}

std::string FrameIDToText(ID3FrameID id, int length) {
  const FrameIDRow& row = RowOf(id);
  if (length == 3) return std::string(row.id2_2);
  if (length == 4) return std::string(row.id2_3);
  RaiseID3Error("Frame ID size can only be 3 or 4");
}

ID3FrameClassKind FrameClassKindOf(ID3FrameID id) {
  return RowOf(id).kind;
}

}  // namespace tagvale::id3
