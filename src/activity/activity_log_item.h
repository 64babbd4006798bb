// One activity record: a processed MP3 file with its collection's rules.
#pragma once

#include <QString>

#include "base/variant.h"

namespace tagvale {

struct ActivityLogItem {
  QString MP3Collection;
  QString Folder;
  Variant OverrideID3TagArtist;  // a Boolean when set
  QString ReplaceID3TagArtist;
  Variant OverrideID3TagAlbum;  // a Boolean when set
  QString ReplaceID3TagAlbum;
  Variant OverrideID3TagTitle;        // a Boolean when set
  Variant OverrideID3TagTitlePrefix;  // a Boolean when set
  QString MP3FileName;

  bool operator==(const ActivityLogItem&) const = default;
};

}  // namespace tagvale
