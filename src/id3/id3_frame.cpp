/*
 * Holds what frames of a tag have in common: identifier and name, header fields, and the reading
 * and writing of a body around the ReadData and WriteData of its class. ReadFrame takes over the
 * parsed header fields, then has ReadData parse the body, through a scratch stream when ID3v2.4
 * unsynchronisation applies; a compressed, encrypted or unreadable body is kept as bytes in raw_.
 * While raw_ is set, WriteFrame puts those bytes back instead of calling WriteData, and only in
 * the version they came from; SizeChanged drops them. The controller is optional: without one,
 * classes come from the global registry, and names and changes are reported to nobody.
 */
#include "id3/id3_frame.h"

#include <algorithm>
#include <cctype>

#include "id3/frames/id3_frame_rules.h"
#include "id3/id3_error.h"
#include "id3/id3_frame_owner.h"
#include "id3/id3_frame_registry.h"
#include "id3/id3_stream.h"
#include "id3/text/id3_text_string.h"

namespace tagvale::id3 {

namespace {

bool AcceptsNoFrame(const ID3FrameOwner&, ID3FrameID) {
  return false;
}

// The largest body the size field of a version holds.
std::uint32_t MaxFrameSize(ID3Version version) {
  // ID3v2.2 stores the size in three bytes, at most 16,777,215. The other versions share a limit
  // of 28 bits, 268,435,455, which is what the four seven-bit bytes of ID3v2.4 hold.
  return version == ive2_2 ? 0xFFFFFFu : 0x0FFFFFFFu;
}

}  // namespace

// One object for the whole program, built on the first call. Classes are compared by address in
// the identifier checks, so a copy of it would not match.
const ID3FrameClass& ID3Frame::Class() {
  static const ID3FrameClass frameClass{"ID3Frame", nullptr, nullptr, nullptr, &AcceptsNoFrame};
  return frameClass;
}

bool ID3Frame::AcceptsNewFrame(const ID3FrameOwner& controller, ID3FrameID id) {
  return AcceptsNewFrameByRule(controller, id);
}

// class_ and controller_ have to be set before the check, which compares against the one and looks
// the identifier up through the other. An identifier registered for another class raises, and no
// frame comes into being.
ID3Frame::ID3Frame(const ID3FrameClass& frameClass, ID3FrameOwner* controller, ID3FrameID id)
    : class_(&frameClass), controller_(controller) {
  CheckFrameIDClass(id);
  frameID_ = id;
}

ID3Frame::~ID3Frame() {
  // The owner is called here, so a controller_ that is not null must still point to a living owner
  // when the frame is destroyed.
  if (controller_ != nullptr && !name_.empty()) controller_->ReleaseFrameName(name_);
}

void ID3Frame::SetName(std::string name) {
  if (name == name_) return;
  if (controller_ != nullptr) {
    // name_ still holds the old name at this point; it has to be released before the assignment
    // below overwrites it.
    if (!name_.empty()) controller_->ReleaseFrameName(name_);
    controller_->RegisterFrameName(name);
  }
  name_ = std::move(name);
}

// --- identifier and name ---

void ID3Frame::SetFrameID(ID3FrameID id) {
  CheckFrameIDClass(id);
  frameID_ = id;
  // A kept name takes precedence over frameID_ in NameForVersion, so leaving it would hide the new
  // identifier.
  keptName_.clear();
}

std::string ID3Frame::FrameName() const {
  return NameForVersion(ive2_3);
}

// Empty text only drops the kept name and leaves the identifier as it is. Other text is compared
// in upper case, so "tit2" counts as "TIT2", and a name of another frame class raises before
// anything changes.
void ID3Frame::SetFrameName(std::string_view text) {
  if (text.empty()) {
    keptName_.clear();
    return;
  }
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  CheckFrameNameClass(upper);
  ID3FrameID id = FrameIDFromText(upper);
  SetFrameID(id);
  // An unknown identifier has no text of its own, so the name is kept to be written back. This
  // must follow SetFrameID, which clears keptName_.
  if (id == fiUnknownFrame) keptName_ = upper;
}

std::string ID3Frame::NameForVersion(ID3Version version) const {
  // The kept name is returned for every version, whatever its length. StoredInVersion compares the
  // length, so a kept name of four characters is not written where identifiers have three.
  if (!keptName_.empty()) return keptName_;
  switch (version) {
    case ive2_2:
      return FrameIDToText(frameID_, 3);
    case ive2_3:
    case ive2_4:
      return FrameIDToText(frameID_, 4);
    default:
      FrameError("Unknown version");
  }
}

void ID3Frame::CheckFrameIDClass(ID3FrameID id) const {
  const ID3FrameClass& registered =
      controller_ ? controller_->FrameClassFor(id) : FrameClassFor(id);
  // The identifier must be registered for exactly this frame's class; identifiers ordered before
  // fiUnknownFrame are refused even if the class matches.
  if (id < fiUnknownFrame || &registered != class_) {
    FrameError("Frame ID '" + FrameIDToText(id, 4) + "' not supported by this frame");
  }
}

void ID3Frame::CheckFrameNameClass(std::string_view text) const {
  ID3FrameID id = FrameIDFromText(text);
  const ID3FrameClass& registered =
      controller_ ? controller_->FrameClassFor(id) : FrameClassFor(id);
  if (id < fiUnknownFrame || &registered != class_) {
    FrameError("Frame ID string '" + std::string(text) + "' not supported by this frame");
  }
}

// --- header fields ---

void ID3Frame::SetEncoding(ID3Encoding encoding) {
  CheckEncoding(encoding);
  // Setting the same encoding again must not reach SizeChanged, which would discard the stored
  // bytes of a raw frame.
  if (encoding == encoding_) return;
  encoding_ = encoding;
  SizeChanged();
}

// Only turning compression or encryption on is refused. A frame read with such a flag may keep or
// lose it, and a refusal leaves flags_ unchanged.
void ID3Frame::SetFlags(ID3FrameHeaderFlags flags) {
  std::string controllerName = controller_ ? controller_->Name() : std::string();
  if (flags.Contains(fhfIsCompressed) && !flags_.Contains(fhfIsCompressed)) {
    RaiseID3Error("Controller does not support compression", controllerName);
  }
  if (flags.Contains(fhfIsEncrypted) && !flags_.Contains(fhfIsEncrypted)) {
    RaiseID3Error("Controller does not support encryption", controllerName);
  }
  flags_ = flags;
}

void ID3Frame::Assign(const ID3Frame* source) {
  if (source == nullptr) {
    ClearData();
    return;
  }
  flags_ = source->flags_;
  encryptionID_ = source->encryptionID_;
  groupID_ = source->groupID_;
  decompressedSize_ = source->decompressedSize_;
  encoding_ = source->encoding_;
  dataLengthIndicator_ = source->dataLengthIndicator_;
  SizeChanged();
  // SizeChanged has just reset raw_ and computed the size from the fields, so the stored bytes are
  // copied after it and the size is then taken from them.
  raw_ = source->raw_;
  if (raw_) frameSize_ = static_cast<std::uint32_t>(raw_->Bytes.size());
}

[[noreturn]] void ID3Frame::FrameError(const std::string& message) const {
  std::string name;
  // Turning the identifier into text may itself raise. That error is swallowed, leaving the name
  // empty, so that the caller's message is the one reported.
  try {
    name = keptName_.empty() ? FrameIDToText(frameID_, 4) : keptName_;
  } catch (const ID3Error&) {
  }
  RaiseID3Error("Error in frame " + name + " (" + name_ + "), " + message,
                controller_ ? controller_->Name() : std::string());
}

ID3Frame* ID3Frame::ControllerFrameOf(ID3FrameID id) const {
  return controller_ ? controller_->FrameOfID(id) : nullptr;
}

// --- encoding byte ---

void ID3Frame::ReadEncoding(ID3Stream& stream) {
  if (!stream.CanRead(1)) {
    // An empty body: no encoding byte, no text.
    stream.SetSourceEncoding(encoding_);
    encoding_ = stream.EffectiveEncoding();
    return;
  }
  std::uint8_t value = stream.ReadByte();
  // In ReadFrame this error leads to the body being kept raw, not to the loss of the frame.
  if (value > ienUTF_8) FrameError("Unknown encoding");
  stream.SetSourceEncoding(static_cast<ID3Encoding>(value));
  encoding_ = stream.EffectiveEncoding();
}

void ID3Frame::WriteEncoding(ID3Stream& stream) {
  // WriteFrame may have overridden the encoding, so the byte comes from the stream and not from
  // encoding_; it has to match the text that follows.
  stream.WriteByte(static_cast<std::uint8_t>(stream.EffectiveEncoding()));
}

// Unlike SizeChanged, this keeps the raw bytes and notifies nobody.
void ID3Frame::RecalcSize() {
  frameSize_ = raw_ ? static_cast<std::uint32_t>(raw_->Bytes.size()) : DataSizeFor(encoding_);
}

// --- reading ---

void ID3Frame::ReadFrame(ID3Stream& stream, ID3Stream& scratch, const ID3FrameHeader& header,
                         ID3Version version, bool tagUnsynchronised) {
  flags_ = header.Flags;
  decompressedSize_ = header.DecompressedSize;
  dataLengthIndicator_ = header.DataLengthIndicator;
  encryptionID_ = header.EncryptionID;
  groupID_ = header.GroupID;
  frameSize_ = header.DataSize;
  if (!stream.CanRead(frameSize_)) {
    // The frame runs past the tag data: it stays empty and reading ends.
    stream.OpenFrameRead(std::max<std::int64_t>(stream.BytesLeft(), 0));
    stream.CloseFrameRead();
    return;
  }
  // The tag's flag is recorded on the frame, so a later write as ID3v2.4 unsynchronises it again
  // even when the tag does not ask for it.
  if (version == ive2_4 && tagUnsynchronised) flags_.Insert(fhfUnsynchronisationApplied);
  bool unsynchronised = version == ive2_4 && flags_.Contains(fhfUnsynchronisationApplied);
  if (flags_.Contains(fhfIsCompressed) || flags_.Contains(fhfIsEncrypted)) {
    ReadRaw(stream, version);
    return;
  }
  // A failed ReadData may stop anywhere in the body, while ReadRaw has to start at its first byte.
  std::int64_t start = stream.Position();
  try {
    ReadBody(stream, scratch, unsynchronised);
  } catch (const ID3Error&) {
    // A body its class cannot read is kept as stored.
    stream.Seek(start);
    ReadRaw(stream, version);
  }
}

void ID3Frame::ReadBody(ID3Stream& stream, ID3Stream& scratch, bool unsynchronised) {
  if (!unsynchronised) {
    stream.OpenFrameRead(frameSize_);
    try {
      ReadData(stream);
    } catch (...) {
      // The frame is closed on failure too, because ReadFrame then opens the same bytes again for
      // ReadRaw.
      stream.CloseFrameRead();
      throw;
    }
    stream.CloseFrameRead();
    return;
  }
  // ID3v2.4 frame unsynchronisation: the stored bytes are resynchronised
  // into the scratch stream and the body is read from there.
  stream.OpenFrameRead(frameSize_);
  scratch.LoadFromStream(stream, frameSize_, true);
  stream.CloseFrameRead();
  scratch.CopyEncodingsFrom(stream);
  // Resynchronising can shorten the body, so its length is the scratch size: the stored bytes FF
  // 00 E0 give frameSize_ 3 but a body of 2, FF E0.
  scratch.OpenFrameRead(scratch.Size());
  try {
    ReadData(scratch);
  } catch (...) {
    scratch.CloseFrameRead();
    throw;
  }
  scratch.CloseFrameRead();
}

void ID3Frame::ReadRaw(ID3Stream& stream, ID3Version version) {
  RawFrame raw;
  // The layout of the bytes and the meaning of their flags belong to this version; StoredInVersion
  // lets them be written to no other.
  raw.Version = version;
  raw.Bytes.resize(frameSize_);
  stream.OpenFrameRead(frameSize_);
  stream.Read(raw.Bytes.data(), raw.Bytes.size());
  stream.CloseFrameRead();
  raw_ = std::move(raw);
}

const std::vector<std::uint8_t>& ID3Frame::RawBytes() const {
  // Lets a reference be returned when there are no raw bytes. A reference to real ones lasts only
  // until raw_ is replaced or reset.
  static const std::vector<std::uint8_t> none;
  return raw_ ? raw_->Bytes : none;
}

// --- writing ---

ID3FrameHeader ID3Frame::HeaderFields() const {
  ID3FrameHeader header;
  header.Flags = flags_;
  header.DecompressedSize = decompressedSize_;
  header.DataLengthIndicator = dataLengthIndicator_;
  header.EncryptionID = encryptionID_;
  header.GroupID = groupID_;
  return header;
}

bool ID3Frame::AllowedInVersion(ID3Version version) const {
  return FrameAllowedIn(frameID_, version);
}

bool ID3Frame::StoredInVersion(ID3Version version) const {
  const bool allowed = raw_ ? raw_->Version == version : AllowedInVersion(version);
  // A frame without an identifier of this length in the version cannot be
  // written: a reader would stop at it.
  return allowed &&
         NameForVersion(version).size() == static_cast<std::size_t>(FrameIDLength(version));
}

void ID3Frame::WriteFrame(ID3Stream& stream, ID3Stream& scratch, ID3Version version,
                          bool unsynchronise) {
  // A frame the version cannot hold is left out silently; nothing is written and no error is
  // raised.
  if (!StoredInVersion(version)) return;
  ID3FrameHeader header = HeaderFields();
  header.ID = NameForVersion(version);
  if (raw_) {
    WriteRaw(stream, version);
    return;
  }
  // The encoding is settled before WriteBody, since both the body size and the encoding byte
  // follow from it. UTF-8 is used only for ID3v2.4, as earlier versions do not define it.
  stream.SetSourceEncoding(encoding_);
  if (stream.EffectiveEncoding() == ienISO_8859_1 && !TextsFitLatin1()) {
    // No text is lost.
    stream.OverrideEffectiveEncoding(version == ive2_4 ? ienUTF_8 : ienUTF_16);
  }
  // Compression and encryption are never applied on writing; a flag the
  // version has no bit for is dropped.
  header.Flags = FrameHeaderFlagsIn(version, header.Flags);
  header.Flags.Erase(fhfIsCompressed);
  header.Flags.Erase(fhfIsEncrypted);
  // ID3v2.4 unsynchronisation works per frame: for the
  // frame's own flag and for the tag's.
  bool unsynchronised =
      version == ive2_4 && (unsynchronise || flags_.Contains(fhfUnsynchronisationApplied));
  WriteBody(stream, scratch, version, header, unsynchronised);
}

// The bytes are already compressed, encrypted or unsynchronised as they were read, so they go out
// with the frame's own flags and none of it is applied again.
void ID3Frame::WriteRaw(ID3Stream& stream, ID3Version version) {
  ID3FrameHeader header = HeaderFields();
  header.ID = NameForVersion(version);
  WriteFrameHeader(stream, version, header, static_cast<std::uint32_t>(raw_->Bytes.size()));
  stream.Write(raw_->Bytes.data(), raw_->Bytes.size());
}

void ID3Frame::WriteBody(ID3Stream& stream, ID3Stream& scratch, ID3Version version,
                         ID3FrameHeader& header, bool unsynchronise) {
  std::uint32_t size = DataSizeFor(stream.EffectiveEncoding());
  // Checked before the header goes out, so a frame that is too big leaves no part of itself in the
  // stream.
  if (size > MaxFrameSize(version)) RaiseID3Error("Frame size is too big", name_);
  if (!unsynchronise) {
    // A data length indicator carries the real body length.
    header.DataLengthIndicator = size;
    WriteFrameHeader(stream, version, header, size);
    stream.OpenFrameWrite(size);
    WriteData(stream);
    stream.CloseFrameWrite();
    return;
  }
  // ID3v2.4 frame unsynchronisation: the body is written into the scratch
  // stream, unsynchronised there and copied after the header.
  scratch.Clear();
  scratch.CopyEncodingsFrom(stream);
  scratch.OpenFrameWrite(size);
  WriteData(scratch);
  scratch.CloseFrameWrite();
  const std::int64_t bodyLength = scratch.Position();
  // Each inserted zero byte lengthens the body, which is why the header can only be written
  // afterwards. A body FF E0 becomes FF 00 E0: storedLength 3 goes into the size field, bodyLength
  // 2 into the data length indicator.
  scratch.Unsynchronise(0, bodyLength);
  const std::int64_t storedLength = scratch.Position();
  header.Flags.Insert(fhfUnsynchronisationApplied);
  header.Flags.Insert(fhfDataLengthIndicator);
  header.DataLengthIndicator = static_cast<std::uint32_t>(bodyLength);
  WriteFrameHeader(stream, version, header, static_cast<std::uint32_t>(storedLength));
  stream.Write(scratch.Bytes().data(), static_cast<std::size_t>(storedLength));
}

// --- virtual operations: the base behaviour ---

void ID3Frame::ConvertToVersion(ID3Version) {}

bool ID3Frame::IsBlank() const {
  return true;
}

bool ID3Frame::HasSameKeyAs(const ID3Frame& frame) const {
  if (frame.FrameID() != frameID_) return false;
  const std::optional<ID3DuplicateKey> mine = DuplicateKey();
  const std::optional<ID3DuplicateKey> theirs = frame.DuplicateKey();
  // Frames without a key never match, not even a frame compared with itself.
  return mine && theirs && SameDuplicateKey(*mine, *theirs);
}

std::optional<ID3DuplicateKey> ID3Frame::DuplicateKey() const {
  return std::nullopt;
}

void ID3Frame::TakeValuesOf(std::span<const ID3Frame* const>) {}

// To be called after a change to the fields: the stored bytes no longer describe the frame and
// would otherwise be written in place of the new values. The size is updated before the
// notification, so the owner sees the new one.
void ID3Frame::SizeChanged() {
  raw_.reset();
  frameSize_ = DataSizeFor(encoding_);
  NotifyChanged();
}

void ID3Frame::NotifyChanged() {
  if (controller_ != nullptr) controller_->Notify(neFrameChanged, this);
}

bool ID3Frame::ValidateFrame(FrameCheckAction) {
  return false;
}

void ID3Frame::ClearData() {
  SizeChanged();
}

bool ID3Frame::TextsFitLatin1() const {
  // Without texts there is nothing Latin-1 could lose, so WriteFrame keeps the encoding.
  return true;
}

void ID3Frame::Report(ID3FieldReport&) const {}

}  // namespace tagvale::id3
