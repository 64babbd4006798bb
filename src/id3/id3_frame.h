// The frame base class: identifier and
// name, header fields and flags, the reading and writing of a whole frame,
// and the virtual operations every frame kind implements.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "id3/id3_duplicate_key.h"
#include "id3/id3_frame_class.h"
#include "id3/id3_frame_header.h"
#include "id3/id3_frame_ids.h"
#include "id3/id3_types.h"

namespace tagvale::id3 {

class ID3FieldReport;
class ID3FrameOwner;
class ID3Frames;
class ID3Stream;

class ID3Frame {
 public:
  // The descriptor of the frame base (abstract).
  static const ID3FrameClass& Class();
  // The class operation AcceptsNewFrame of the frame classes that declare
  // none of their own (ID3FrameBase): by the identifier's rule.
  static bool AcceptsNewFrame(const ID3FrameOwner& controller, ID3FrameID id);

  virtual ~ID3Frame();
  ID3Frame(const ID3Frame&) = delete;
  ID3Frame& operator=(const ID3Frame&) = delete;

  const ID3FrameClass& FrameClass() const { return *class_; }
  ID3FrameOwner* Controller() const { return controller_; }
  ID3Frames* Container() const { return container_; }

  // The component name, such as "ID3v2TALB"; it appears in frame errors.
  const std::string& Name() const { return name_; }
  void SetName(std::string name);

  ID3FrameID FrameID() const { return frameID_; }
  // Checks that the identifier belongs to this frame's class, stores it and
  // clears the kept name.
  void SetFrameID(ID3FrameID id);
  // The kept name (an identifier not in the table), else the four-character
  // identifier, also for the frames of an ID3v2.2 tag.
  std::string FrameName() const;
  // Upper-cases `text`, checks its class, sets FrameID from it and keeps the
  // text as the name when it is not in the table. An empty text only clears
  // the kept name.
  void SetFrameName(std::string_view text);
  // The kept name, else the table's identifier for the version.
  std::string NameForVersion(ID3Version version) const;
  void CheckFrameIDClass(ID3FrameID id) const;
  void CheckFrameNameClass(std::string_view text) const;

  ID3Encoding Encoding() const { return encoding_; }
  void SetEncoding(ID3Encoding encoding);
  ID3FrameHeaderFlags Flags() const { return flags_; }
  // Adding compression or encryption raises; the frames read keep theirs.
  void SetFlags(ID3FrameHeaderFlags flags);
  std::uint8_t EncryptionID() const { return encryptionID_; }
  void SetEncryptionID(std::uint8_t value) { encryptionID_ = value; }
  std::uint8_t GroupID() const { return groupID_; }
  void SetGroupID(std::uint8_t value) { groupID_ = value; }
  std::uint32_t FrameSize() const { return frameSize_; }
  std::uint32_t DataLengthIndicator() const { return dataLengthIndicator_; }
  std::uint32_t DecompressedSize() const { return decompressedSize_; }

  // Position in the container, -1 in none. Setting it moves the frame.
  int Index() const;
  void SetIndex(int index);

  // nullptr means ClearData. From another frame: flags, encryption and group
  // IDs, decompressed size, encoding and data length indicator (not the
  // identifier or name), then SizeChanged.
  virtual void Assign(const ID3Frame* source);

  // Raises "Error in frame <FrameName> (<Name>), <message>", named by the
  // controller.
  [[noreturn]] void FrameError(const std::string& message) const;

  // FrameSize := DataSizeFor(Encoding) without notifying.
  void RecalcSize();

  // Reads the body after `header` from `stream`, where the container read
  // the header for a tag of `version`; `tagUnsynchronised` is the header
  // flag of an ID3v2.4 tag, which makes every frame unsynchronised. A body
  // unsynchronised on its own is resynchronised into `scratch` (one for all
  // the frames of a tag) and read there.
  void ReadFrame(ID3Stream& stream, ID3Stream& scratch, const ID3FrameHeader& header,
                 ID3Version version, bool tagUnsynchronised);
  // Whether the identifier exists in `version` (the identifier table).
  bool AllowedInVersion(ID3Version version) const;
  // Whether WriteFrame writes the frame in a tag of `version`: a frame kept
  // as stored only in its own version, any other when its identifier is
  // allowed there and has an ID of the version's length.
  bool StoredInVersion(ID3Version version) const;
  // Writes identifier, header and body for `version` to `stream`; nothing
  // when the frame is not stored in the version. `unsynchronise` asks for
  // ID3v2.4 frame unsynchronisation, for which the body is written into
  // `scratch` first.
  void WriteFrame(ID3Stream& stream, ID3Stream& scratch, ID3Version version, bool unsynchronise);

  // --- a frame kept as stored ---
  // A compressed or encrypted frame, or one whose body its class could not
  // read, is kept as the bytes stored in the tag with its flags and extra
  // header fields. It is written back unchanged while the tag keeps its
  // version, and is not allowed in another. Any change of content through
  // the frame's own setters (SizeChanged) ends that state.
  bool IsRaw() const { return raw_.has_value(); }
  // The version the raw frame was read in.
  ID3Version RawVersion() const { return raw_ ? raw_->Version : ive2_4; }
  const std::vector<std::uint8_t>& RawBytes() const;

  // --- virtual operations ---
  // Reads the body from `body`, whose open read region holds it whole (after
  // unsynchronisation was removed), in the stream's source encoding.
  virtual void ReadData(ID3Stream& body) = 0;
  // Writes the body into the open write region of `body`, whose effective
  // encoding is the one to write texts in.
  virtual void WriteData(ID3Stream& body) = 0;
  virtual void ConvertToVersion(ID3Version version);
  virtual bool IsBlank() const;
  // Asked of an earlier frame of the same identifier with a later one: true
  // makes the later one a duplicate. Both DuplicateKeys compared.
  bool HasSameKeyAs(const ID3Frame& frame) const;
  // What a later frame of the identifier must equal to be a duplicate of
  // this one; none when the frame is never a duplicate (the base).
  virtual std::optional<ID3DuplicateKey> DuplicateKey() const;
  // Takes the values of `duplicates`, later frames of the same key about to
  // be removed, that this frame does not hold yet (as further values or list
  // items), so that no value is lost. The base takes nothing: a frame of one
  // value keeps its own.
  virtual void TakeValuesOf(std::span<const ID3Frame* const> duplicates);
  virtual std::uint32_t DataSizeFor(ID3Encoding encoding) const = 0;
  // FrameSize := DataSizeFor(Encoding), then Notify(0) on the controller.
  virtual void SizeChanged();
  virtual bool ValidateFrame(FrameCheckAction action);
  virtual void ClearData();
  // Whether every text the frame writes in its encoding fits ISO-8859-1;
  // frames whose do not are written in a wide encoding.
  virtual bool TextsFitLatin1() const;
  // Tells `report` the decoded fields by name; the base tells none.
  virtual void Report(ID3FieldReport& report) const;

 protected:
  // `frameClass` is the class being constructed; `id` must belong to it.
  ID3Frame(const ID3FrameClass& frameClass, ID3FrameOwner* controller, ID3FrameID id);

  // The encoding byte of a frame body: reading sets the frame's encoding to
  // the one its texts are held in.
  void ReadEncoding(ID3Stream& stream);
  static void WriteEncoding(ID3Stream& stream);

  // The controller's frame of `id` (first in the tag), nullptr when none.
  ID3Frame* ControllerFrameOf(ID3FrameID id) const;

 private:
  friend class ID3Frames;

  struct RawFrame {
    std::vector<std::uint8_t> Bytes;
    ID3Version Version;
  };

  void ReadRaw(ID3Stream& stream, ID3Version version);
  void ReadBody(ID3Stream& stream, ID3Stream& scratch, bool unsynchronised);
  void WriteRaw(ID3Stream& stream, ID3Version version);
  void WriteBody(ID3Stream& stream, ID3Stream& scratch, ID3Version version, ID3FrameHeader& header,
                 bool unsynchronise);
  ID3FrameHeader HeaderFields() const;
  void NotifyChanged();

  const ID3FrameClass* class_;
  ID3FrameOwner* controller_;
  ID3Frames* container_ = nullptr;
  std::string name_;
  ID3FrameID frameID_ = fiUnknownFrame;
  std::string keptName_;
  std::uint32_t frameSize_ = 0;
  std::uint32_t dataLengthIndicator_ = 0;
  std::uint32_t decompressedSize_ = 0;
  ID3Encoding encoding_ = ienISO_8859_1;
  std::uint8_t encryptionID_ = 0;
  ID3FrameHeaderFlags flags_;
  std::uint8_t groupID_ = 0;
  std::optional<RawFrame> raw_;
};

}  // namespace tagvale::id3
