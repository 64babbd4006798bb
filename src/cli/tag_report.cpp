#include "cli/tag_report.h"

#include <QFile>
#include <QJsonArray>
#include <filesystem>
#include <span>
#include <system_error>

#include "cli/frame_describers.h"
#include "id3/frames/id3_binary_frame.h"
#include "id3/frames/id3_number_frame.h"
#include "id3/frames/id3_simple_list_frame.h"
#include "id3/frames/id3_skip_frame.h"
#include "id3/frames/id3_text_frame.h"
#include "id3/frames/id3_timestamp_frame.h"
#include "id3/id3_error.h"
#include "id3/tag/id3_tag.h"

namespace tagvale {

namespace {

using namespace id3;

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

QJsonArray TextArray(const std::vector<std::string>& texts) {
  QJsonArray array;
  for (const std::string& text : texts) array.append(FromUtf8(text));
  return array;
}

// Every value of a text frame, the first as its class reads it; only when
// the frame holds more than one.
void AddFurtherValues(const ID3CustomTextFrame& frame, ReportFields& fields) {
  if (frame.FurtherValues().empty()) return;
  std::vector<std::string> values{frame.GetTextString().Ansi()};
  for (const ID3TextString& value : frame.FurtherValues()) {
    values.push_back(value.Ansi());
  }
  fields.emplace_back("values", TextArray(values));
}

void DescribeText(const ID3Frame& frame, ReportFields& fields) {
  const auto& text = static_cast<const ID3TextFrame&>(frame);
  fields.emplace_back("text", FromUtf8(text.Text()));
  AddFurtherValues(text, fields);
}

void DescribeList(const ID3Frame& frame, ReportFields& fields) {
  const auto& list = static_cast<const ID3SimpleListFrame&>(frame);
  fields.emplace_back("items", TextArray(list.List().Items()));
}

void DescribeNumber(const ID3Frame& frame, ReportFields& fields) {
  const auto& number = static_cast<const ID3NumberFrame&>(frame);
  fields.emplace_back("number", static_cast<qint64>(number.Value()));
  if (number.HasKeptText()) {
    fields.emplace_back("text", FromUtf8(number.GetTextString().Ansi()));
  }
  AddFurtherValues(number, fields);
}

void DescribeTimestamp(const ID3Frame& frame, ReportFields& fields) {
  const auto& timestamp = static_cast<const ID3TimestampFrame&>(frame);
  fields.emplace_back("text", FromUtf8(timestamp.GetTextString().Ansi()));
  const ID3DateTime& value = timestamp.Value();
  fields.emplace_back(
      "date", value.IsZero() ? QJsonValue() : FromUtf8(ID3TimestampFrame::FormatTimestamp(value)));
  AddFurtherValues(timestamp, fields);
}

void DescribeBinary(const ID3Frame& frame, ReportFields& fields) {
  fields.emplace_back("dataSize",
                      static_cast<qint64>(static_cast<const ID3BinaryFrame&>(frame).DataSize()));
}

// One row per frame class; a frame takes the first row whose class it is or
// derives from, so rows of derived classes come before those of their bases.
constexpr FrameDescriber kDescribers[] = {
    {&ID3TextFrame::Class, "text", &DescribeText},
    {&ID3SimpleListFrame::Class, "list", &DescribeList},
    {&ID3NumberFrame::Class, "number", &DescribeNumber},
    {&ID3TimestampFrame::Class, "timestamp", &DescribeTimestamp},
    {&ID3SkipFrame::Class, "skip", &DescribeBinary},
    {&ID3BinaryFrame::Class, "binary", &DescribeBinary},
};

const FrameDescriber* DescriberOf(const ID3Frame& frame) {
  // The other kinds first: some derive from the binary frame.
  for (std::span<const FrameDescriber> describers :
       {OtherFrameDescribers(), std::span<const FrameDescriber>(kDescribers)}) {
    for (const FrameDescriber& describer : describers) {
      if (frame.FrameClass().InheritsFrom(describer.frameClass())) return &describer;
    }
  }
  return nullptr;
}

FrameReport DescribeFrame(const ID3Frame& frame, ID3Version version) {
  FrameReport report;
  report.id = FromUtf8(frame.NameForVersion(version));
  report.kind = frame.FrameClass().Name;
  if (const FrameDescriber* describer = DescriberOf(frame)) {
    report.kind = describer->kind;
    // A compressed or encrypted frame is kept as stored: only its size is known.
    if (!frame.IsRaw()) describer->describe(frame, report.fields);
  }
  if (frame.IsRaw() || report.fields.empty()) {
    std::size_t size = frame.IsRaw() ? frame.RawBytes().size() : frame.FrameSize();
    report.fields.emplace_back("dataSize", static_cast<qint64>(size));
  }
  if (frame.IsRaw()) report.fields.emplace_back("stored", true);
  return report;
}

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
  return mode >= 0 && mode < 4 ? kNames[mode] : QString();
}

ReportFields DescribeAudio(const ID3FileInfo& info) {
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

}  // namespace

QString UnreadableFileReason(const QByteArray& nativePath) {
  std::error_code error;
  const std::filesystem::file_status status =
      std::filesystem::status(nativePath.toStdString(), error);
  if (!std::filesystem::exists(status)) return "no such file";
  if (std::filesystem::is_directory(status)) return "is a folder, not a file";
  return {};
}

TagReport ReadTagReport(const QByteArray& nativePath) {
  TagReport report;
  report.file = QFile::decodeName(nativePath);
  report.error = UnreadableFileReason(nativePath);
  if (!report.error.isEmpty()) return report;
  ID3Tag tag;
  try {
    tag.SetFileName(nativePath.toStdString());
    tag.OpenTag();
  } catch (const std::system_error& error) {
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
    report.damage = FromUtf8(tag.TagDamage());
    const ID3Version version = tag.Version();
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
