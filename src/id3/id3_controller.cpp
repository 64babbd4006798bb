#include "id3/id3_controller.h"

#include <algorithm>
#include <cstring>

#include "id3/id3_assert.h"
#include "id3/id3_crc32.h"
#include "id3/id3_error.h"
#include "id3/id3_file.h"
#include "id3/id3_frame.h"
#include "id3/id3_frame_registry.h"
#include "id3/id3_tag_file.h"
#include "id3/id3_unsynchronisation.h"

namespace tagvale::id3 {

namespace {

// The ID3v2.4 footer (structure section 3.4) follows the padding when the
// header flags it; it repeats the header with "3DI".
constexpr std::int64_t kFooterSize = 10;

// A writing attempt converges when the extended header's padding size is the
// padding written; with whole-tag unsynchronisation that can take a few rounds.
constexpr int kMaxExtendedHeaderRounds = 4;

constexpr const char* kPastEndOfFile = "Tag extends past the end of the file";

bool IsFrameIDByte(std::uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The padding after a tag of `tagSize` bytes: what fills the old area when
// the tag is smaller, else what grows the area.
std::uint32_t PaddingAfter(std::uint64_t tagSize, std::uint32_t oldSize) {
  if (tagSize < oldSize) return static_cast<std::uint32_t>(oldSize - tagSize);
  return PaddingFor(oldSize,
                    static_cast<std::uint32_t>(std::min<std::uint64_t>(tagSize, 0xFFFFFFFFu)));
}

}  // namespace

ID3Controller::ID3Controller() : frames_(this), header_(this), extendedHeader_(this) {}

ID3Controller::~ID3Controller() {
  try {
    SetActive(false);
  } catch (...) {
    // Closing frees frames only; nothing may escape a destructor.
  }
  listeners_.clear();
  frames_.SetDestroying();
  frames_.ClearFrames();
}

// --- Active, FileName, SaveTag ---

void ID3Controller::SetActive(bool value) {
  if (value == active_) return;
  if (value) {
    DoOpen();
  } else {
    DoClose();
  }
  // A copy: a callback may remove listeners.
  auto listeners = listeners_;
  for (auto& [listener, callback] : listeners) {
    if (callback) callback(listener, *this, active_);
  }
}

void ID3Controller::SetFileName(const std::string& fileName) {
  if (fileName == fileName_) return;
  bool wasActive = active_;
  CloseTag();
  fileName_ = fileName;
  if (wasActive) OpenTag();
}

void ID3Controller::SaveTag() {
  PrepareSave();
  WriteTag();
  modified_ = false;
}

void ID3Controller::PreviewSave(TagWriteObserver& observer) {
  PrepareSave();
  WriteTagArea(ID3File::Access::Read, &observer);
}

void ID3Controller::PrepareSave() {
  if (!active_) RaiseID3Error("Controller is not active");
  if (!tagDamage_.empty()) RaiseSaveRefused(tagDamage_);
  if (options_.Contains(PurgeEmptyOnSave)) frames_.PurgeEmptyFrames();
  frames_.ValidateFrames(options_.Contains(FixFramesOnSave) ? fcaCorrect : fcaRaise);
  // A frame the version written lacks becomes its counterpart there (a TYER
  // read from an ID3v2.4 tag keeps its year as TDRC); only frames without
  // one are dropped.
  frames_.ConvertToVersion(WritingVersion());
}

void ID3Controller::DoOpen() {
  ID3File file(fileName_, ID3File::Access::Read);
  ReadTag(file);
  file.Close();
  active_ = true;
  if (readVersionPolicy_ != vpAuto) frames_.ConvertToVersion(VersionOfPolicy(readVersionPolicy_));
}

void ID3Controller::DoClose() {
  frames_.ClearFrames();
  read_ = {};
  fileInfo_.Reset();
  tagDamage_.clear();
  active_ = false;
  modified_ = false;
}

void ID3Controller::NoteTagDamage(const std::string& reason) {
  if (tagDamage_.empty()) tagDamage_ = reason;
}

// --- listeners and notification ---

void ID3Controller::AddActiveListener(const void* listener, ActiveCallback callback) {
  listeners_.emplace_back(listener, std::move(callback));
}

void ID3Controller::RemoveActiveListener(const void* listener) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(),
                         [listener](const auto& entry) { return entry.first == listener; });
  if (it != listeners_.end()) listeners_.erase(it);
}

void ID3Controller::Notify(ID3NotifyEvent event, ID3Frame*) {
  switch (event) {
    case neFrameChanged:
    case neFrameListChanged:
      if (!reading_ && !writing_) modified_ = true;
      break;
    case neUpdateEnded:
      updateCount_ = 0;
      break;
  }
}

// --- frames ---

const ID3FrameClass& ID3Controller::FrameClassFor(ID3FrameID id) const {
  return id3::FrameClassFor(id);
}

ID3Frame* ID3Controller::AddFrame(ID3FrameID id) {
  return AddFrame(id, true);
}

ID3Frame* ID3Controller::AddFrameAsCopy(ID3FrameID id) {
  return AddFrame(id, false);
}

ID3Frame* ID3Controller::AddFrame(ID3FrameID id, bool checkAccepted) {
  if (!active_ && !reading_) RaiseID3Error("Controller is not active", name_);
  std::unique_ptr<ID3Frame> frame;
  try {
    const ID3FrameClass& frameClass = FrameClassFor(id);
    ID3Assert(frameClass.Create != nullptr, "Abstract frame class");
    frame = frameClass.Create(this, id);
    std::string base;
    for (char c : frame->FrameName()) {
      if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') {
        base.push_back(c);
      }
    }
    // A frame name must be an identifier: one that would not be takes its class name in front.
    if (base.empty() || (base[0] >= '0' && base[0] <= '9')) base = frameClass.Name + base;
    frame->SetName(UniqueFrameName(base));
    if (!checkAccepted) return frames_.AppendFrame(std::move(frame));
    return frames_.AttachFrame(std::move(frame));
  } catch (const ID3Error&) {
    if (reading_) return nullptr;
    throw;
  }
}

bool ID3Controller::MayAddFrame(ID3FrameID id) const {
  if (reading_) return true;
  const ID3FrameClass& frameClass = FrameClassFor(id);
  return frameClass.AcceptsNewFrame != nullptr && frameClass.AcceptsNewFrame(*this, id);
}

bool ID3Controller::HasFrameOf(ID3FrameID id) const {
  return frames_.FrameOfID(id) != nullptr;
}

void ID3Controller::ConvertToVersion(ID3Version version) {
  frames_.ConvertToVersion(version);
  header_.ConvertToVersion(version);
  extendedHeader_.ConvertToVersion(version);
}

// --- component names ---

std::string ID3Controller::UniqueFrameName(std::string_view base) {
  std::string key(base);
  int& attempt = nextAttempt_[key];
  if (attempt < 1) attempt = 1;
  for (;; ++attempt) {
    std::string candidate = name_ + key;
    if (attempt > 1) candidate += std::to_string(attempt);
    if (frameNames_.insert(candidate).second) {
      ++attempt;
      return candidate;
    }
  }
}

void ID3Controller::RegisterFrameName(const std::string& name) {
  if (!name.empty()) frameNames_.insert(name);
}

void ID3Controller::ReleaseFrameName(const std::string& name) {
  if (frameNames_.erase(name) > 0) nextAttempt_.clear();
}

ID3Frame* ID3Controller::FrameOfID(ID3FrameID id) const {
  return frames_.FrameOfID(id);
}

ID3Version ID3Controller::LayoutVersion() const {
  return reading_ ? header_.Version() : WritingVersion();
}

// --- reading and writing states ---

void ID3Controller::EnterReading() {
  if (reading_ || writing_) RaiseID3Error("Already reading or writing", name_);
  reading_ = true;
  mainStream_ = std::make_unique<ID3Stream>();
  ++updateCount_;
}

void ID3Controller::LeaveReading() {
  if (!reading_) RaiseID3Error("Not reading", name_);
  reading_ = false;
  mainStream_.reset();
  if (--updateCount_ <= 0) Notify(neUpdateEnded, nullptr);
}

void ID3Controller::EnterWriting() {
  if (reading_ || writing_) RaiseID3Error("Already reading or writing", name_);
  writing_ = true;
  mainStream_ = std::make_unique<ID3Stream>();
  ++updateCount_;
}

void ID3Controller::LeaveWriting() {
  if (!writing_) RaiseID3Error("Not writing", name_);
  writing_ = false;
  mainStream_.reset();
  if (--updateCount_ <= 0) Notify(neUpdateEnded, nullptr);
}

ID3Stream& ID3Controller::MainStream() {
  ID3Assert(mainStream_ != nullptr, "Not reading or writing");
  return *mainStream_;
}

ID3Version ID3Controller::VersionOfPolicy(VersionPolicy policy) const {
  switch (policy) {
    case vp2_2:
      return ive2_2;
    case vp2_3:
      return ive2_3;
    case vp2_4:
      return ive2_4;
    default:
      RaiseID3Error("Unknown version", name_);
  }
}

ID3Version ID3Controller::WritingVersion() const {
  if (writing_) return writingVersion_;
  if (writeVersionPolicy_ != vpAuto) return VersionOfPolicy(writeVersionPolicy_);
  // A file without a tag has version 0 here unless the tag was converted to
  // another version in memory; that version is then the one written.
  ID3Version version = header_.Version();
  if (version == ive2_2 || version == ive2_3 || version == ive2_4) return version;
  return ive2_4;
}

// --- reading ---

void ID3Controller::ReadTag(ID3File& file) {
  EnterReading();
  try {
    header_.Reset();
    extendedHeader_.Reset();
    frames_.ClearFrames();
    fileInfo_.Reset();
    tagDamage_.clear();
    // A file without a tag (or too short for a header) has an empty area.
    read_ = {true, {}, file.Size(), file.ModificationTime()};
    if (file.Size() >= ID3Header::kSize) ReadFrames(file);
  } catch (...) {
    LeaveReading();
    throw;
  }
  LeaveReading();
}

void ID3Controller::ReadFrames(ID3File& file) {
  ID3Stream& stream = MainStream();
  file.Seek(0);
  stream.LoadFrom(file, ID3Header::kSize);
  header_.ReadFrom(stream);
  ID3Version version = header_.Version();
  bool readable = header_.HasTag() && (version == ive2_2 || version == ive2_3 || version == ive2_4);
  if (readable) {
    ID3Version readingVersion =
        readVersionPolicy_ != vpAuto ? VersionOfPolicy(readVersionPolicy_) : version;
    stream.SetEncodingPolicy(readingVersion, readEncodingPolicy_);
    // A header may declare more than the file holds (cut files whose frames
    // are complete, a flipped bit in the size): read what is there, never
    // more, and never write over it, since where the tag really ends is
    // unknown.
    const std::int64_t inFile = file.Size() - ID3Header::kSize;
    if (header_.Size() > inFile) NoteTagDamage(kPastEndOfFile);
    std::int64_t size = std::min<std::int64_t>(header_.Size(), inFile);
    // The tag's stored bytes are kept as they are: a save compares the area
    // it builds with them.
    std::vector<std::uint8_t>& area = read_.Area;
    area.resize(ID3Header::kSize + static_cast<std::size_t>(size));
    file.Seek(0);
    file.ReadExact(area.data(), area.size());
    // ID3v2.4 unsynchronisation is removed per frame.
    stream.LoadFromBytes(std::span(area).subspan(ID3Header::kSize),
                         header_.Flags().Contains(hfUnsynchronisation) && version != ive2_4);
    if (header_.Flags().Contains(hfExtendedHeader)) ReadExtendedHeader();
    frames_.ReadFromStream(stream, version, header_.Flags().Contains(hfUnsynchronisation));
  }
  // A save replaces a footer too, and the whole declared area of a tag it
  // cannot read; those it measures on the file.
  if (header_.HasTag()) {
    read_.Complete = readable && tagDamage_.empty() &&
                     !(version == ive2_4 && header_.Flags().Contains(hfFooterPresent));
  }
  if (!readsAudioSummary_) return;
  std::int64_t audioOffset = 0;
  if (header_.HasTag()) {
    audioOffset = std::int64_t{header_.Size()} + ID3Header::kSize;
    if (version == ive2_4 && header_.Flags().Contains(hfFooterPresent)) audioOffset += kFooterSize;
    // Where a damaged tag really ends is unknown: the audio is looked for
    // from the end of its frames on (a sync must be confirmed by the next).
    if (readable && !tagDamage_.empty()) audioOffset = ID3Header::kSize + frames_.ReadEnd();
  }
  ReadFileInfo(file, audioOffset, fileInfo_);
}

void ID3Controller::ReadExtendedHeader() {
  // Some taggers set the flag without writing an extended header: when the
  // bytes there form a frame identifier, there is none.
  ID3Stream& stream = MainStream();
  if (stream.Size() >= 4) {
    const auto& bytes = stream.Bytes();
    if (std::all_of(bytes.begin(), bytes.begin() + 4, IsFrameIDByte)) {
      ID3HeaderFlags flags = header_.Flags();
      flags.Erase(hfExtendedHeader);
      header_.SetFlags(flags);
      return;
    }
  }
  try {
    extendedHeader_.ReadFrom(stream, header_.Version());
  } catch (const ID3Error&) {
    // Its size runs past the tag: the frames cannot be found after it.
    NoteTagDamage("Extended header extends past the end of the tag");
    extendedHeader_.Reset();
    stream.Seek(stream.Size());
  }
}

// --- writing ---

std::uint32_t ID3Controller::OldTagAreaSize(ID3File& file) const {
  std::uint32_t old = ExistingTagSize(file);
  if (old == 0) return 0;
  // Checked again on the file being written: it may have been cut since it
  // was read.
  if (old > file.Size()) RaiseSaveRefused(kPastEndOfFile);
  // A footer belongs to the old tag area: the new tag (which has none) and
  // its padding take its place.
  std::uint8_t header[ID3Header::kSize] = {};
  file.Seek(0);
  file.Read(header, sizeof header);
  if (header[3] == 4 && (header[5] & 0x10) != 0 && file.Size() >= old + kFooterSize) {
    std::uint8_t footer[3] = {};
    file.Seek(old);
    if (file.Read(footer, 3) == 3 && std::memcmp(footer, "3DI", 3) == 0) old += kFooterSize;
  }
  return old;
}

void ID3Controller::WriteTag() {
  WriteTagArea(ID3File::Access::ReadWrite, writeObserver_);
}

void ID3Controller::WriteTagArea(ID3File::Access access, TagWriteObserver* observer) {
  ID3Version version = WritingVersion();
  EnterWriting();
  try {
    writingVersion_ = version;
    MainStream().SetEncodingPolicy(writingVersion_, writeEncodingPolicy_);
    SaveTagArea(access, observer);
  } catch (...) {
    LeaveWriting();
    throw;
  }
  LeaveWriting();
}

void ID3Controller::SaveTagArea(ID3File::Access access, TagWriteObserver* observer) {
  std::vector<std::uint8_t> area;
  if (read_.Complete) {
    area = BuildTagArea(static_cast<std::uint32_t>(read_.Area.size()));
    // The file held these very bytes when it was read: nothing to write and
    // nothing to tell, and no second open of a file the run leaves alone.
    if (area == read_.Area) return;
    if (access == ID3File::Access::Read) {
      if (observer) {
        observer->BeforeTagWrite(
            {fileName_, read_.Area, read_.FileSize, read_.ModificationTime, area});
      }
      return;
    }
  }
  // One handle with its exclusive lock for the whole save: the old area is
  // measured, compared and (in place) written through it.
  ID3File file(fileName_, access);
  const std::uint32_t oldSize = OldTagAreaSize(file);
  if (!read_.Complete || oldSize != read_.Area.size()) area = BuildTagArea(oldSize);
  if (observer) {
    const std::vector<std::uint8_t> oldArea = ReadTagArea(file, oldSize);
    if (oldArea != area) {
      observer->BeforeTagWrite({fileName_, oldArea, file.Size(), file.ModificationTime(), area});
    }
  }
  if (access == ID3File::Access::Read) return;
  // The file no longer holds what was read.
  read_.Complete = false;
  // In place when the area keeps its size (and not at all when the file
  // holds these bytes already), else through a new file.
  ChangeTagSize(file, oldSize, area, replacementGroup_);
}

// Header, frames and padding: the frames are written once, then the body
// around them is laid out until the padding is settled.
std::vector<std::uint8_t> ID3Controller::BuildTagArea(std::uint32_t oldSize) {
  const ID3Version version = writingVersion_;
  ID3HeaderFlags flags = HeaderFlagsToWrite(version);
  const std::vector<std::uint8_t> frames = WriteFrameBytes(version, flags);
  const TagBody body = SettleBodyAndPadding(version, flags, frames, oldSize);
  return AssembleTagArea(version, flags, body);
}

ID3HeaderFlags ID3Controller::HeaderFlagsToWrite(ID3Version version) const {
  ID3HeaderFlags flags = header_.Flags();
  flags.Erase(hfFooterPresent);                          // no footer is written
  if (version == ive2_2) flags.Erase(hfExtendedHeader);  // ID3v2.2 has none
  return flags;
}

std::vector<std::uint8_t> ID3Controller::WriteFrameBytes(ID3Version version,
                                                         ID3HeaderFlags& flags) {
  ID3Stream& stream = MainStream();
  stream.Clear();
  const bool unsynchronised = flags.Contains(hfUnsynchronisation);
  const bool everyFrameUnsynchronised =
      frames_.WriteFrames(stream, version, version == ive2_4 && unsynchronised);
  // ID3v2.4 unsynchronises frame by frame: the header flag tells that every
  // frame is.
  if (version == ive2_4) flags.Set(hfUnsynchronisation, unsynchronised && everyFrameUnsynchronised);
  return stream.Bytes();
}

// The extended header holds the padding size and a CRC that covers the
// padding in ID3v2.4, and whole-tag unsynchronisation may change its length
// and with it the padding: the body is laid out again until padding size and
// padding agree, and without extended header after the last round.
ID3Controller::TagBody ID3Controller::SettleBodyAndPadding(ID3Version version,
                                                           ID3HeaderFlags& flags,
                                                           const std::vector<std::uint8_t>& frames,
                                                           std::uint32_t oldSize) {
  ID3Crc32 framesCrc;
  framesCrc.Update(frames.data(), frames.size());
  std::uint32_t padding = 0;
  for (int round = 0;; ++round) {
    std::vector<std::uint8_t> bytes = LayOutBody(version, flags, frames, framesCrc, padding);
    const std::uint32_t needed = PaddingAfter(ID3Header::kSize + bytes.size(), oldSize);
    if (!flags.Contains(hfExtendedHeader) || needed == padding) return {std::move(bytes), needed};
    padding = needed;
    if (round + 1 >= kMaxExtendedHeaderRounds) flags.Erase(hfExtendedHeader);
  }
}

std::vector<std::uint8_t> ID3Controller::LayOutBody(ID3Version version, ID3HeaderFlags flags,
                                                    const std::vector<std::uint8_t>& frames,
                                                    const ID3Crc32& framesCrc,
                                                    std::uint32_t padding) {
  ID3Stream& stream = MainStream();
  stream.Clear();
  if (flags.Contains(hfExtendedHeader)) WriteExtendedHeader(version, framesCrc, padding);
  stream.Write(frames.data(), frames.size());
  // ID3v2.2 and ID3v2.3 unsynchronise the whole tag after its header.
  if (version != ive2_4 && flags.Contains(hfUnsynchronisation)) {
    return Unsynchronised(stream.Bytes().data(), stream.Bytes().size());
  }
  return stream.Bytes();
}

void ID3Controller::WriteExtendedHeader(ID3Version version, const ID3Crc32& framesCrc,
                                        std::uint32_t padding) {
  extendedHeader_.SetSizeOfPadding(padding);
  // The CRC covers the frames in ID3v2.3 (section 3.2), and all data after
  // the extended header, padding included, in ID3v2.4 (section 3.2).
  ID3Crc32 crc = framesCrc;
  if (version == ive2_4) crc.UpdateZeros(padding);
  extendedHeader_.SetTotalFrameCRC(crc.Value());
  extendedHeader_.WriteTo(MainStream(), version);
}

std::vector<std::uint8_t> ID3Controller::AssembleTagArea(ID3Version version, ID3HeaderFlags flags,
                                                         const TagBody& body) {
  const std::uint64_t size = std::uint64_t{body.Bytes.size()} + body.Padding;
  if (size > ID3Header::kMaxTagSize) RaiseID3Error("Tag is too big", name_);
  header_.SetSize(static_cast<std::uint32_t>(size));
  ID3Stream& stream = MainStream();
  stream.Clear();
  header_.WriteTo(stream, version, flags);
  stream.Write(body.Bytes.data(), body.Bytes.size());
  stream.WriteZeros(body.Padding);
  return stream.Bytes();
}

}  // namespace tagvale::id3
