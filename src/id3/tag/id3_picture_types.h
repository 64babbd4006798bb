// The names of the picture types in their order (ptOther ... ptPublisherLogotype):
// `Type` is called as Type(Name) once per type; the property objects of the
// pictures offer one property per name.
#pragma once

#define TAGVALE_ID3_PICTURE_TYPES(Type)                                                      \
  Type(Other) Type(FileIcon) Type(OtherFileIcon) Type(CoverFront) Type(CoverBack)            \
      Type(LeafletPage) Type(Media) Type(LeadArtist) Type(Artist) Type(Conductor) Type(Band) \
          Type(Composer) Type(Lyricist) Type(RecordingLocation) Type(DuringRecording)        \
              Type(DuringPerformance) Type(MovieVideoScreenCapture) Type(BrightColouredFish) \
                  Type(Illustration) Type(BandLogotype) Type(PublisherLogotype)
