#include "id3/frames/id3_text_frame_rules.h"

#include <algorithm>
#include <limits>

namespace tagvale::id3 {

namespace {

using C = ID3TextCheck;
using L = ID3ListLayout;

constexpr bool Y = true;
constexpr bool N = false;

// Versions: ID3v2.2, ID3v2.3, ID3v2.4.
constexpr ID3TextFrameRule kRules[] = {
    {fiAlbum, Y, Y, Y, C::None, L::None, 0},
    {fiBPM, Y, Y, Y, C::None, L::None, 1},
    {fiComposer, Y, Y, Y, C::ListItems, L::Separator, 0},
    {fiContentType, Y, Y, Y, C::None, L::Terminated, 0},
    {fiCopyright, Y, Y, Y, C::None, L::None, 0},
    {fiDate, Y, Y, N, C::Date, L::None, 0},
    {fiEncodingTime, N, N, Y, C::None, L::None, 0},
    {fiPlaylistDelay, Y, Y, Y, C::None, L::None, 1},
    {fiOrigReleaseTime, N, N, Y, C::None, L::None, 0},
    {fiRecordingTime, N, N, Y, C::None, L::None, 0},
    {fiReleaseTime, N, N, Y, C::None, L::None, 0},
    {fiTaggingTime, N, N, Y, C::None, L::None, 0},
    {fiEncodedBy, Y, Y, Y, C::None, L::None, 0},
    {fiLyricist, Y, Y, Y, C::ListItems, L::Separator, 0},
    {fiFileType, Y, Y, Y, C::None, L::None, 0},
    {fiTime, Y, Y, N, C::Time, L::None, 0},
    {fiContentGroup, Y, Y, Y, C::None, L::None, 0},
    {fiTitle, Y, Y, Y, C::None, L::None, 0},
    {fiSubTitle, Y, Y, Y, C::None, L::None, 0},
    {fiInitialKey, Y, Y, Y, C::None, L::None, 0},
    {fiLanguage, Y, Y, Y, C::Language, L::FixedLength, 0},
    {fiSongLen, Y, Y, Y, C::None, L::None, 1},
    {fiMediaType, Y, Y, Y, C::None, L::None, 0},
    {fiMood, N, N, Y, C::None, L::None, 0},
    {fiOrigAlbum, Y, Y, Y, C::None, L::None, 0},
    {fiOrigFileName, Y, Y, Y, C::None, L::None, 0},
    {fiOrigLyricist, Y, Y, Y, C::ListItems, L::Separator, 0},
    {fiOrigArtist, Y, Y, Y, C::ListItems, L::Separator, 0},
    {fiOrigYear, Y, Y, N, C::Year, L::None, 4},
    {fiFileOwner, N, Y, Y, C::None, L::None, 0},
    {fiLeadArtist, Y, Y, Y, C::ListItems, L::Separator, 0},
    {fiBand, Y, Y, Y, C::None, L::None, 0},
    {fiConductor, Y, Y, Y, C::None, L::None, 0},
    {fiMixArtist, Y, Y, Y, C::None, L::None, 0},
    {fiPartInSet, Y, Y, Y, C::PartInSet, L::None, 0},
    {fiProducedNotice, N, N, Y, C::None, L::None, 0},
    {fiPublisher, Y, Y, Y, C::None, L::None, 0},
    {fiTrackNum, Y, Y, Y, C::PartInSet, L::None, 0},
    {fiRecordingDates, Y, Y, N, C::None, L::None, 0},
    {fiNetRadioStation, Y, Y, Y, C::None, L::None, 0},
    {fiNetRadioOwner, Y, Y, Y, C::None, L::None, 0},
    {fiSize, Y, Y, N, C::None, L::None, 1},
    {fiAlbumSortOrder, N, N, Y, C::None, L::None, 0},
    {fiPerformerSortOrder, N, N, Y, C::None, L::None, 0},
    {fiTitleSortOrder, N, N, Y, C::None, L::None, 0},
    {fiISRC, Y, Y, Y, C::None, L::None, 0},
    {fiEncoderSettings, Y, Y, Y, C::None, L::None, 0},
    {fiSetSubTitle, N, N, Y, C::None, L::None, 0},
    {fiYear, Y, Y, N, C::Year, L::None, 4},
};

constexpr ID3TextFrameRule kDefaultRule{fiUnknownFrame, Y, Y, Y, C::None, L::None, 1};

const ID3TextFrameRule* FindRule(ID3FrameID id) {
  auto it = std::find_if(std::begin(kRules), std::end(kRules),
                         [id](const ID3TextFrameRule& rule) { return rule.ID == id; });
  return it == std::end(kRules) ? nullptr : &*it;
}

}  // namespace

const ID3TextFrameRule& TextFrameRule(ID3FrameID id) {
  const ID3TextFrameRule* rule = FindRule(id);
  return rule ? *rule : kDefaultRule;
}

bool HasTextFrameRule(ID3FrameID id) {
  return FindRule(id) != nullptr;
}

bool TextFrameAllowedIn(ID3FrameID id, ID3Version version) {
  const ID3TextFrameRule& rule = TextFrameRule(id);
  switch (version) {
    case ive2_2:
      return rule.In2_2;
    case ive2_3:
      return rule.In2_3;
    case ive2_4:
      return rule.In2_4;
    default:
      return false;
  }
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    if (value > (std::numeric_limits<std::int64_t>::max() - (c - '0')) / 10) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

}  // namespace tagvale::id3
