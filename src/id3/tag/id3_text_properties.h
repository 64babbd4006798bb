// The text properties of ID3Text, one row per frame identifier whose class
// is a text class: the kind of value and the property name. The identifier
// is the name with the prefix "fi" (Album -> fiAlbum). `Property` is called
// as Property(Kind, Name) with Kind one of String (ID3TextFrame), List
// (ID3SimpleListFrame), Number (ID3NumberFrame) and Timestamp
// (ID3TimestampFrame). The kind gives each accessor its C++ type, so it is
// written here rather than looked up in the identifier table at run time;
// the tests hold the two to the same class.
#pragma once

// clang-format off
#define TAGVALE_ID3_TEXT_PROPERTIES(Property) \
  Property(String,    Album)                  \
  Property(String,    AlbumSortOrder)         \
  Property(String,    Band)                   \
  Property(Number,    BPM)                    \
  Property(List,      Composer)               \
  Property(String,    Conductor)              \
  Property(List,      ContentType)            \
  Property(String,    ContentGroup)           \
  Property(String,    Copyright)              \
  Property(String,    Date)                   \
  Property(String,    EncodedBy)              \
  Property(String,    EncoderSettings)        \
  Property(Timestamp, EncodingTime)           \
  Property(String,    FileOwner)              \
  Property(String,    FileType)               \
  Property(String,    InitialKey)             \
  Property(String,    ISRC)                   \
  Property(List,      Language)               \
  Property(List,      LeadArtist)             \
  Property(List,      Lyricist)               \
  Property(String,    MediaType)              \
  Property(String,    MixArtist)              \
  Property(String,    Mood)                   \
  Property(String,    NetRadioOwner)          \
  Property(String,    NetRadioStation)        \
  Property(String,    OrigAlbum)              \
  Property(List,      OrigArtist)             \
  Property(String,    OrigFileName)           \
  Property(List,      OrigLyricist)           \
  Property(Timestamp, OrigReleaseTime)        \
  Property(Number,    OrigYear)               \
  Property(String,    PartInSet)              \
  Property(String,    PerformerSortOrder)     \
  Property(Number,    PlaylistDelay)          \
  Property(String,    ProducedNotice)         \
  Property(String,    Publisher)              \
  Property(String,    RecordingDates)         \
  Property(Timestamp, RecordingTime)          \
  Property(Timestamp, ReleaseTime)            \
  Property(String,    SetSubTitle)            \
  Property(Number,    Size)                   \
  Property(Number,    SongLen)                \
  Property(String,    SubTitle)               \
  Property(Timestamp, TaggingTime)            \
  Property(String,    Time)                   \
  Property(String,    Title)                  \
  Property(String,    TitleSortOrder)         \
  Property(String,    TrackNum)               \
  Property(Number,    Year)
// clang-format on
