/*
 * Reads one audio file and turns its tag and audio data into a report of named fields, independent
 * of how the report is printed later. ReadTagReport checks the path, opens the tag and passes each
 * frame to DescribeFrame, which searches a table for the frame's class and lets the matching
 * function append its fields. Field order is the order of appending. Failures to open or parse end
 * up as text in the report's error, and the audio fields are added after the frames.
 */
#include "app/tag_report.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <system_error>

#include "id3/frames/id3_audio_encryption_frame.h"
#include "id3/frames/id3_binary_frame.h"
#include "id3/frames/id3_content_frame.h"
#include "id3/frames/id3_double_list_frame.h"
#include "id3/frames/id3_general_obj_frame.h"
#include "id3/frames/id3_number_frame.h"
#include "id3/frames/id3_ownership_frame.h"
#include "id3/frames/id3_picture_frame.h"
#include "id3/frames/id3_play_counter_frame.h"
#include "id3/frames/id3_popularimeter_frame.h"
#include "id3/frames/id3_simple_list_frame.h"
#include "id3/frames/id3_skip_frame.h"
#include "id3/frames/id3_terms_of_use_frame.h"
#include "id3/frames/id3_text_frame.h"
#include "id3/frames/id3_timestamp_frame.h"
#include "id3/frames/id3_url_frame.h"
#include "id3/frames/id3_url_user_frame.h"
#include "id3/frames/id3_user_frame.h"
#include "id3/id3_error.h"
#include "id3/id3_tag.h"

namespace tagvale {

namespace {

using namespace id3;

// The bytes are decoded as UTF-8 whatever encoding the frame was stored in, so callers must pass
// text already converted; malformed sequences become replacement characters.
QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

// An empty vector gives an empty array, not null.
QJsonArray TextArray(const std::vector<std::string>& texts) {
  QJsonArray array;
  for (const std::string& text : texts) array.append(FromUtf8(text));
  return array;
}

// Every value of a text frame, the first as its class reads it; only when
// the frame holds more than one.
void AddFurtherValues(const ID3CustomTextFrame& frame, ReportFields& fields) {
  // A frame with the single value "A" gets no "values" field; one with "A" and "B" gets ["A","B"],
  // so the first value appears both there and in the frame's main field.
  if (frame.FurtherValues().empty()) return;
  std::vector<std::string> values{PairToAnsi(frame.GetTextPair(), frame.Encoding())};
  for (const ID3StringPair& value : frame.FurtherValues()) {
    values.push_back(PairToAnsi(value, frame.Encoding()));
  }
  fields.emplace_back("values", TextArray(values));
}

// Like the other describing functions, this casts without a check. That holds only because
// DescribeFrame calls it after InheritsFrom has confirmed the class, so a table row must pair a
// class with a function that casts to it or to one of its bases.
void DescribeText(const ID3Frame& frame, ReportFields& fields) {
  const auto& text = static_cast<const ID3TextFrame&>(frame);
  fields.emplace_back("text", FromUtf8(text.Text()));
  AddFurtherValues(text, fields);
}

// A list without items still adds a field, an empty array, so DescribeFrame does not fall back to
// a size for it.
void DescribeList(const ID3Frame& frame, ReportFields& fields) {
  const auto& list = static_cast<const ID3SimpleListFrame&>(frame);
  fields.emplace_back("items", TextArray(list.List().Items()));
}

// The number is always given; the stored text joins it only when the frame has kept one.
void DescribeNumber(const ID3Frame& frame, ReportFields& fields) {
  const auto& number = static_cast<const ID3NumberFrame&>(frame);
  fields.emplace_back("number", static_cast<qint64>(number.Value()));
  if (number.HasKeptText()) {
    fields.emplace_back("text", FromUtf8(PairToAnsi(number.GetTextPair(), number.Encoding())));
  }
  AddFurtherValues(number, fields);
}

// Gives the stored text beside the parsed date, so a text that yields no date is still visible.
void DescribeTimestamp(const ID3Frame& frame, ReportFields& fields) {
  const auto& timestamp = static_cast<const ID3TimestampFrame&>(frame);
  fields.emplace_back("text", FromUtf8(PairToAnsi(timestamp.GetTextPair(), timestamp.Encoding())));
  const ID3DateTime& value = timestamp.Value();
  // A zero date becomes JSON null rather than a formatted zero, which keeps the field present for
  // readers of the report.
  fields.emplace_back(
      "date", value.IsZero() ? QJsonValue() : FromUtf8(ID3TimestampFrame::FormatTimestamp(value)));
  AddFurtherValues(timestamp, fields);
}

// Reports the length only, never the bytes. The picture, general object and audio encryption
// functions call it last to add their size, so their frame classes must derive from
// ID3BinaryFrame.
void DescribeBinary(const ID3Frame& frame, ReportFields& fields) {
  fields.emplace_back("dataSize",
                      static_cast<qint64>(static_cast<const ID3BinaryFrame&>(frame).DataSize()));
}

void DescribeContent(const ID3Frame& frame, ReportFields& fields) {
  const auto& content = static_cast<const ID3ContentFrame&>(frame);
  fields.emplace_back("language", FromUtf8(content.Language()));
  fields.emplace_back("description", FromUtf8(content.Description()));
  fields.emplace_back("text", FromUtf8(content.Text()));
}

void DescribePicture(const ID3Frame& frame, ReportFields& fields) {
  const auto& picture = static_cast<const ID3PictureFrame&>(frame);
  fields.emplace_back("mimeType", FromUtf8(picture.MIMEType()));
  fields.emplace_back("pictureType", static_cast<int>(picture.PictureType()));
  fields.emplace_back("description", FromUtf8(picture.Description()));
  // Only a linked picture has "url"; its "dataSize" is still added below.
  if (picture.IsLink()) fields.emplace_back("url", FromUtf8(picture.URL()));
  DescribeBinary(frame, fields);
}

void DescribeGeneralObject(const ID3Frame& frame, ReportFields& fields) {
  const auto& object = static_cast<const ID3GeneralObjFrame&>(frame);
  fields.emplace_back("mimeType", FromUtf8(object.MIMEType()));
  fields.emplace_back("fileName", FromUtf8(object.FileName()));
  fields.emplace_back("description", FromUtf8(object.ContentDescription()));
  DescribeBinary(frame, fields);
}

void DescribeAudioEncryption(const ID3Frame& frame, ReportFields& fields) {
  const auto& encryption = static_cast<const ID3AudioEncryptionFrame&>(frame);
  fields.emplace_back("owner", FromUtf8(encryption.OwnerID()));
  fields.emplace_back("previewStart", encryption.PreviewStart());
  fields.emplace_back("previewLength", encryption.PreviewLength());
  DescribeBinary(frame, fields);
}

void DescribeUserText(const ID3Frame& frame, ReportFields& fields) {
  const auto& user = static_cast<const ID3UserFrame&>(frame);
  fields.emplace_back("description", FromUtf8(user.Description()));
  fields.emplace_back("text", FromUtf8(user.Value()));
  // Copied because the main value is inserted in front below. The early return keeps "values" out
  // of frames with one value, as AddFurtherValues does for the other text frames.
  std::vector<std::string> values = user.FurtherValues();
  if (values.empty()) return;
  values.insert(values.begin(), user.Value());
  fields.emplace_back("values", TextArray(values));
}

void DescribeURL(const ID3Frame& frame, ReportFields& fields) {
  fields.emplace_back("url", FromUtf8(static_cast<const ID3URLFrame&>(frame).URL()));
}

void DescribeUserURL(const ID3Frame& frame, ReportFields& fields) {
  const auto& link = static_cast<const ID3URLUserFrame&>(frame);
  fields.emplace_back("description", FromUtf8(link.Description()));
  fields.emplace_back("url", FromUtf8(link.URL()));
}

// Each list entry holds two texts in one string; SplitEntry parts them, and the pair becomes a
// two-element array, so "entries" is an array of arrays in frame order.
void DescribeInvolvedPeople(const ID3Frame& frame, ReportFields& fields) {
  QJsonArray entries;
  for (const std::string& entry : static_cast<const ID3DoubleListFrame&>(frame).List()) {
    const auto [name, value] = ID3DoubleListFrame::SplitEntry(entry);
    entries.append(QJsonArray{FromUtf8(name), FromUtf8(value)});
  }
  fields.emplace_back("entries", entries);
}

// Counters may be longer than 32 bits; JSON numbers hold them exactly up to 2^53.
QJsonValue CounterValue(std::uint64_t counter) {
  return static_cast<qint64>(counter);
}

void DescribePlayCounter(const ID3Frame& frame, ReportFields& fields) {
  // Takes the full counter, which may exceed 32 bits, and passes it through CounterValue as the
  // popularimeter does.
  fields.emplace_back("counter",
                      CounterValue(static_cast<const ID3PlayCounterFrame&>(frame).FullCounter()));
}

void DescribePopularimeter(const ID3Frame& frame, ReportFields& fields) {
  const auto& popularimeter = static_cast<const ID3PopularimeterFrame&>(frame);
  fields.emplace_back("email", FromUtf8(popularimeter.EMailAddress()));
  fields.emplace_back("rating", popularimeter.Rating());
  fields.emplace_back("counter", CounterValue(popularimeter.FullCounter()));
}

void DescribeOwnership(const ID3Frame& frame, ReportFields& fields) {
  const auto& ownership = static_cast<const ID3OwnershipFrame&>(frame);
  fields.emplace_back("price", FromUtf8(ownership.PricePayed()));
  const ID3DateTime& date = ownership.DateOfPurch();
  // As with timestamps, a zero date is written as null.
  fields.emplace_back(
      "date", date.IsZero() ? QJsonValue() : FromUtf8(ID3TimestampFrame::FormatTimestamp(date)));
  fields.emplace_back("seller", FromUtf8(ownership.Seller()));
}

void DescribeTermsOfUse(const ID3Frame& frame, ReportFields& fields) {
  const auto& terms = static_cast<const ID3TermsOfUseFrame&>(frame);
  fields.emplace_back("language", FromUtf8(terms.Language()));
  fields.emplace_back("text", FromUtf8(terms.Text()));
}

// Ties a frame class to its report name and its describing function. The class is held as the
// address of its accessor, not as an object, so the table can be constexpr and does not depend on
// the order in which static objects are initialised.
struct FrameDescriber {
  const ID3FrameClass& (*frameClass)();
  const char* kind;
  void (*describe)(const ID3Frame& frame, ReportFields& fields);
};

// One row per frame class; a frame takes the first row whose class it is or
// derives from, so rows of derived classes come before those of their bases.
constexpr FrameDescriber kDescribers[] = {
    {&ID3TextFrame::Class, "text", &DescribeText},
    {&ID3SimpleListFrame::Class, "list", &DescribeList},
    {&ID3NumberFrame::Class, "number", &DescribeNumber},
    {&ID3TimestampFrame::Class, "timestamp", &DescribeTimestamp},
    {&ID3ContentFrame::Class, "content", &DescribeContent},
    {&ID3UserFrame::Class, "userText", &DescribeUserText},
    {&ID3URLFrame::Class, "url", &DescribeURL},
    {&ID3URLUserFrame::Class, "userUrl", &DescribeUserURL},
    {&ID3DoubleListFrame::Class, "involvedPeople", &DescribeInvolvedPeople},
    {&ID3PlayCounterFrame::Class, "playCounter", &DescribePlayCounter},
    {&ID3PopularimeterFrame::Class, "popularimeter", &DescribePopularimeter},
    {&ID3OwnershipFrame::Class, "ownership", &DescribeOwnership},
    {&ID3TermsOfUseFrame::Class, "termsOfUse", &DescribeTermsOfUse},
    {&ID3PictureFrame::Class, "picture", &DescribePicture},
    {&ID3GeneralObjFrame::Class, "generalObject", &DescribeGeneralObject},
    {&ID3AudioEncryptionFrame::Class, "audioEncryption", &DescribeAudioEncryption},
    {&ID3SkipFrame::Class, "skip", &DescribeBinary},
    {&ID3BinaryFrame::Class, "binary", &DescribeBinary},
};

// Builds the report of one frame. The identifier depends on the tag version, so the caller passes
// the version of the tag the frame came from.
FrameReport DescribeFrame(const ID3Frame& frame, ID3Version version) {
  FrameReport report;
  report.id = FromUtf8(frame.NameForVersion(version));
  // The class's own name stands when no table row matches; a matching row replaces it.
  report.kind = frame.FrameClass().Name;
  for (const FrameDescriber& describer : kDescribers) {
    if (!frame.FrameClass().InheritsFrom(describer.frameClass())) continue;
    report.kind = describer.kind;
    // A compressed or encrypted frame is kept as stored: only its size is known.
    if (!frame.IsRaw()) describer.describe(frame, report.fields);
    break;
  }
  // Each describing function adds at least one field, so an empty list means that the frame is raw
  // or its class has no row. Either way the reader still gets a size: the stored bytes for a raw
  // frame, FrameSize for an unlisted class.
  if (frame.IsRaw() || report.fields.empty()) {
    std::size_t size = frame.IsRaw() ? frame.RawBytes().size() : frame.FrameSize();
    report.fields.emplace_back("dataSize", static_cast<qint64>(size));
  }
  // Present only when true; frames that were decoded have no "stored" field.
  if (frame.IsRaw()) report.fields.emplace_back("stored", true);
  return report;
}

// Takes the two-bit version field of an MPEG frame header, not a version number: 3 means version
// 1. The reserved value 1, like any value outside the field, gives an empty text.
QString MpegVersionName(int field) {
  switch (field) {
    case 0:
      return "2.5";
    case 2:
      return "2";
    case 3:
      return "1";
  }
  return {};
}

QString ChannelModeName(int mode) {
  static const char* const kNames[] = {"stereo", "joint stereo", "dual channel", "mono"};
  // The range check guards the array index; a mode outside 0 to 3 gives an empty text.
  return mode >= 0 && mode < 4 ? kNames[mode] : QString();
}

// The layer arrives as the header codes it, counting backwards: 1 gives 4 - 1 = 3, and 3 gives
// layer 1. Zero is no layer and becomes null.
ReportFields DescribeAudio(const ID3FileInfo& info) {
  // A negative start means no audio was found, and the report then has no audio fields at all.
  // Zero is a valid start, for a file without a tag in front.
  if (info.AudioStart < 0) return {};
  return {
      {"start", static_cast<qint64>(info.AudioStart)},
      {"bytes", static_cast<qint64>(info.AudioBytes)},
      {"mpegVersion", MpegVersionName(info.MpegVersion)},
      {"layer", info.Layer > 0 ? QJsonValue(4 - info.Layer) : QJsonValue()},
      {"bitrate", static_cast<qint64>(info.Bitrate)},
      {"sampleRate", info.SampleRate},
      {"channelMode", ChannelModeName(info.ChannelMode)},
      {"frames", static_cast<qint64>(info.MpegFrameCount)},
      {"seconds", static_cast<qint64>(info.LengthInSeconds)},
      {"vbrHeader", info.HasVbrHeader},
      {"id3v1", info.HasID3v1Tag},
  };
}

// The reason a path cannot be read as a file; empty when it can be tried.
QString CheckReadableFile(const QString& path) {
  // QFileInfo follows symbolic links, so a link whose target is gone counts as "no such file".
  // Permissions are not tested here; a refusal shows up when the tag is opened.
  const QFileInfo info(path);
  if (!info.exists()) return "no such file";
  if (info.isDir()) return "is a folder, not a file";
  return {};
}

}  // namespace

// The two exception types caught here become the report's error, and the report returned then
// holds just the file and that error. Other exceptions pass through to the caller.
TagReport ReadTagReport(const QString& path) {
  TagReport report;
  report.file = path;
  report.error = CheckReadableFile(path);
  if (!report.error.isEmpty()) return report;
  ID3Tag tag;
  try {
    tag.SetFileName(QFile::encodeName(path).toStdString());
    tag.OpenTag();
  } catch (const std::system_error& error) {
    // Uses the message of the error code instead of what(), which may carry extra context in front
    // of the system's reason.
    report.error = QString::fromStdString(error.code().message());
    return report;
  } catch (const ID3Error& error) {
    report.error = QString::fromStdString(error.what());
    return report;
  }
  report.hasTag = tag.Header().HasTag();
  if (report.hasTag) {
    report.version = QStringLiteral("2.%1").arg(tag.Header().MajorVersion());
    report.size = tag.Header().Size();
    const ID3Version version = tag.Version();
    // This sets the error without returning, so the version, size and audio fields are still
    // filled in for a tag of an unsupported version.
    if (version == iveLowerThan2_2 || version == iveHigherThan2_4) {
      report.error = QStringLiteral("an ID3v%1 tag cannot be read").arg(report.version);
    }
  }
  for (const auto& frame : tag.Frames()) {
    report.frames.push_back(DescribeFrame(*frame, tag.Version()));
  }
  report.audio = DescribeAudio(tag.FileInfo());
  return report;
}

}  // namespace tagvale
