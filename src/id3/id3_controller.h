// The tag controller: the ID3v2 tag of
// one MP3 file in memory. Opening reads header, extended header and frames
// and the MPEG audio summary; SaveTag writes the whole tag back, in place
// when it fits and by moving the audio when it grows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "id3/id3_extended_header.h"
#include "id3/id3_file.h"
#include "id3/id3_file_info.h"
#include "id3/id3_frame_class.h"
#include "id3/id3_frame_ids.h"
#include "id3/id3_frame_owner.h"
#include "id3/id3_frames.h"
#include "id3/id3_header.h"
#include "id3/id3_stream.h"
#include "id3/id3_tag_write_observer.h"
#include "id3/id3_types.h"

namespace tagvale::id3 {

class ID3Crc32;
class ID3Frame;
class ID3ReplacementGroup;

class ID3Controller : public ID3FrameOwner {
 public:
  // Called with (listener, controller, new value of Active) after Active changed.
  using ActiveCallback =
      std::function<void(const void* listener, ID3Controller& controller, bool active)>;

  ID3Controller();
  virtual ~ID3Controller();
  ID3Controller(const ID3Controller&) = delete;
  ID3Controller& operator=(const ID3Controller&) = delete;

  // The component name: put in front of error messages ("<name>: ...") and
  // of the frames' component names.
  const std::string& Name() const override { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool Active() const { return active_; }
  const std::string& FileName() const { return fileName_; }
  // A different name (case-sensitive) closes the tag and, when it was open,
  // opens it again from the new file.
  void SetFileName(const std::string& fileName);
  // OpenTag reads the tag of FileName, CloseTag forgets it; a change of
  // Active is told to every listener.
  void OpenTag() { SetActive(true); }
  void CloseTag() { SetActive(false); }
  // Purges blank frames, validates the frames (by Options) and converts
  // those the writing version lacks (ConvertToVersion), then writes the tag
  // into the file. "Controller is not active" when not open;
  // ID3SaveRefused, with the file left as it is, when the tag read is
  // damaged (TagDamage).
  void SaveTag();
  // Why the tag read from the file must not be written back: a size field
  // that runs past what holds it, so that the tag's true end is unknown and
  // a rewrite could overwrite audio. Empty when the tag is sound.
  const std::string& TagDamage() const { return tagDamage_; }
  // Does what SaveTag does up to the writing, with the file opened for
  // reading only: `observer` learns what a save would change, and nothing
  // when it would change nothing.
  void PreviewSave(TagWriteObserver& observer);
  // Told by every save before it changes the file; nullptr: nobody.
  void SetWriteObserver(TagWriteObserver* observer) { writeObserver_ = observer; }
  // Where a save whose tag grows leaves its new file to be flushed and put in
  // place together with others (ID3ReplacementGroup); nullptr: each such
  // save completes on its own.
  void SetReplacementGroup(ID3ReplacementGroup* group) { replacementGroup_ = group; }

  bool Modified() const { return modified_; }
  ID3Frames& Frames() override { return frames_; }
  const ID3Frames& Frames() const override { return frames_; }
  ID3Header& Header() { return header_; }
  const ID3Header& Header() const { return header_; }
  ID3ExtendedHeader& ExtendedHeader() { return extendedHeader_; }
  const ID3ExtendedHeader& ExtendedHeader() const { return extendedHeader_; }
  const ID3FileInfo& FileInfo() const { return fileInfo_; }
  // Whether opening also reads the MPEG audio summary (FileInfo) and looks
  // for an ID3v1 tag at the end: on by default; a run that only rewrites
  // tags switches it off and saves a read at each end of the audio.
  void SetReadsAudioSummary(bool reads) { readsAudioSummary_ = reads; }

  ID3ControllerOptions Options() const { return options_; }
  EncodingPolicy ReadEncodingPolicy() const { return readEncodingPolicy_; }
  virtual void SetReadEncodingPolicy(EncodingPolicy policy) { readEncodingPolicy_ = policy; }
  EncodingPolicy WriteEncodingPolicy() const { return writeEncodingPolicy_; }
  virtual void SetWriteEncodingPolicy(EncodingPolicy policy) { writeEncodingPolicy_ = policy; }
  VersionPolicy ReadVersionPolicy() const { return readVersionPolicy_; }
  void SetReadVersionPolicy(VersionPolicy policy) { readVersionPolicy_ = policy; }
  VersionPolicy WriteVersionPolicy() const { return writeVersionPolicy_; }
  void SetWriteVersionPolicy(VersionPolicy policy) { writeVersionPolicy_ = policy; }

  // WriteVersionPolicy when set, else the header's version when it is 2.2 to
  // 2.4, else 2.4.
  ID3Version WritingVersion() const;

 protected:
  // What the tag component built on the controller uses: it listens to
  // Active, fixes its options and converts through its Version.
  virtual void AddActiveListener(const void* listener, ActiveCallback callback);
  // Removes the first registration of `listener`, if any.
  virtual void RemoveActiveListener(const void* listener);
  void SetOptions(ID3ControllerOptions options) { options_ = options; }
  // Converts the frames, then the header and the extended header.
  void ConvertToVersion(ID3Version version);

  virtual void DoOpen();
  virtual void DoClose();

 private:
  // Setting true reads the tag of FileName, false forgets it; then every
  // listener is told. Setting the value it has does nothing.
  void SetActive(bool value);

  // What frames and the frame list ask of their tag (ID3FrameOwner).
  const ID3FrameClass& FrameClassFor(ID3FrameID id) const override;
  // Creates a frame of FrameClassFor(id), names it and appends it. While
  // reading a frame that cannot be made is dropped silently (nullptr).
  ID3Frame* AddFrame(ID3FrameID id) override;
  bool HasFrameOf(ID3FrameID id) const override;
  bool Reading() const override { return reading_; }
  // Called by the readers of the tag's parts; the first reason is kept.
  void NoteTagDamage(const std::string& reason) override;
  void Notify(ID3NotifyEvent event, ID3Frame* frame) override;
  // The same without asking the frame's class whether the tag accepts one
  // more: for copying a whole tag, which may hold frames the program itself
  // would never add (skip frames, duplicates).
  ID3Frame* AddFrameAsCopy(ID3FrameID id) override;
  // True while reading; otherwise what the class of `id` says.
  bool MayAddFrame(ID3FrameID id) const override;
  // Writes the tag into FileName.
  void WriteTag();
  // A component name "<Name()><base>" or "<Name()><base><i>" (i = 2, 3, ...)
  // that no frame of this controller has; registered until released.
  std::string UniqueFrameName(std::string_view base);
  void RegisterFrameName(const std::string& name) override;
  void ReleaseFrameName(const std::string& name) override;
  ID3Frame* FrameOfID(ID3FrameID id) const override;
  // The header's version while reading, else WritingVersion.
  ID3Version LayoutVersion() const override;

  // The reading and writing states: each holds the tag stream, which exists
  // only in them.
  void EnterReading();
  void LeaveReading();
  void EnterWriting();
  void LeaveWriting();
  ID3Stream& MainStream();

  // What the file held when its tag was read: a save that would write the
  // same bytes is left out without opening the file again, and a preview
  // tells its change from these.
  struct ReadSnapshot {
    // Whether Area is the whole area a save replaces, byte for byte (not so
    // for a tag of an unknown version, a damaged one or one with a footer:
    // those saves look at the file).
    bool Complete = false;
    std::vector<std::uint8_t> Area;
    std::int64_t FileSize = 0;
    std::filesystem::file_time_type ModificationTime;
  };

  // Reads header, extended header, frames and audio summary from `file`.
  void ReadTag(ID3File& file);
  ID3Version VersionOfPolicy(VersionPolicy policy) const;
  ID3Frame* AddFrame(ID3FrameID id, bool checkAccepted);
  void ReadFrames(ID3File& file);
  void ReadExtendedHeader();
  void PrepareSave();
  // Builds the tag area for the file; with write access puts it in, after
  // telling `observer` (when given) what is about to change.
  void WriteTagArea(ID3File::Access access, TagWriteObserver* observer);
  // WriteTagArea's work between entering and leaving the writing state.
  void SaveTagArea(ID3File::Access access, TagWriteObserver* observer);
  std::vector<std::uint8_t> BuildTagArea(std::uint32_t oldSize);
  // The bytes after the tag header (extended header and frames,
  // unsynchronised when the whole tag is) and the padding that follows.
  struct TagBody {
    std::vector<std::uint8_t> Bytes;
    std::uint32_t Padding = 0;
  };
  // The steps of BuildTagArea; each writes through the main stream.
  ID3HeaderFlags HeaderFlagsToWrite(ID3Version version) const;
  // The frames' bytes; sets the ID3v2.4 unsynchronisation flag in `flags`.
  std::vector<std::uint8_t> WriteFrameBytes(ID3Version version, ID3HeaderFlags& flags);
  // May clear the extended header flag in `flags`.
  TagBody SettleBodyAndPadding(ID3Version version, ID3HeaderFlags& flags,
                               const std::vector<std::uint8_t>& frames, std::uint32_t oldSize);
  std::vector<std::uint8_t> LayOutBody(ID3Version version, ID3HeaderFlags flags,
                                       const std::vector<std::uint8_t>& frames,
                                       const ID3Crc32& framesCrc, std::uint32_t padding);
  void WriteExtendedHeader(ID3Version version, const ID3Crc32& framesCrc, std::uint32_t padding);
  std::vector<std::uint8_t> AssembleTagArea(ID3Version version, ID3HeaderFlags flags,
                                            const TagBody& body);
  std::uint32_t OldTagAreaSize(ID3File& file) const;

  std::unique_ptr<ID3Stream> mainStream_;
  ID3Frames frames_;
  std::vector<std::pair<const void*, ActiveCallback>> listeners_;
  ID3FileInfo fileInfo_;
  ID3Header header_;
  ID3ExtendedHeader extendedHeader_;
  ReadSnapshot read_;
  std::string name_;
  bool active_ = false;
  std::string fileName_;
  bool modified_ = false;
  std::string tagDamage_;
  TagWriteObserver* writeObserver_ = nullptr;
  ID3ReplacementGroup* replacementGroup_ = nullptr;
  ID3ControllerOptions options_{FixFramesOnSave, PurgeEmptyOnSave};
  EncodingPolicy writeEncodingPolicy_ = epAuto;
  EncodingPolicy readEncodingPolicy_ = epAuto;
  VersionPolicy readVersionPolicy_ = vpAuto;
  VersionPolicy writeVersionPolicy_ = vpAuto;
  bool reading_ = false;
  bool readsAudioSummary_ = true;
  bool writing_ = false;
  int updateCount_ = 0;
  ID3Version writingVersion_ = ive2_4;
  // Component names of the frames, and per base the lowest attempt number
  // that may be free (so that naming stays fast with many frames).
  std::unordered_set<std::string> frameNames_;
  std::unordered_map<std::string, int> nextAttempt_;
};

}  // namespace tagvale::id3
