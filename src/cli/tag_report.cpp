/*
 * Reads one file's tag into a TagReport of plain values. ReadTagReport checks the path, opens the
 * tag and turns the exceptions it catches into the report's error text. It then copies the header
 * values, passes each frame through DescribeFrame and adds the audio summary. Frames tell their
 * own fields to a JsonFieldReport, which appends them in the order of the calls.
 */
#include "cli/tag_report.h"

#include <QFile>
#include <QJsonArray>
#include <filesystem>
#include <system_error>

#include "id3/id3_error.h"
#include "id3/id3_field_report.h"
#include "id3/id3_frame_registry.h"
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

// The fields a frame tells, as named JSON values in its order.
class JsonFieldReport : public ID3FieldReport {
 public:
  // Keeps a reference to the caller's list, which must outlive this object.
  explicit JsonFieldReport(ReportFields& fields) : fields_(fields) {}

  void Text(const char* name, const std::string& text) override {
    fields_.emplace_back(name, FromUtf8(text));
  }
  void Texts(const char* name, const std::vector<std::string>& texts) override {
    fields_.emplace_back(name, TextArray(texts));
  }
  void Number(const char* name, std::int64_t number) override {
    fields_.emplace_back(name, static_cast<qint64>(number));
  }
  // A null keeps the name in the report and tells a missing value from an empty text or a zero.
  void Missing(const char* name) override { fields_.emplace_back(name, QJsonValue()); }
  void Entries(const char* name,
               const std::vector<std::pair<std::string, std::string>>& entries) override {
    QJsonArray array;
    for (const auto& [first, second] : entries) {
      array.append(QJsonArray{FromUtf8(first), FromUtf8(second)});
    }
    fields_.emplace_back(name, array);
  }

 private:
  ReportFields& fields_;
};

FrameReport DescribeFrame(const ID3Frame& frame, ID3Version version) {
  FrameReport report;
  report.id = FromUtf8(frame.NameForVersion(version));
  const char* kind = ReportKindOf(frame.FrameClass());
  // A class without a report kind goes by its own class name.
  report.kind = kind != nullptr ? kind : frame.FrameClass().Name;
  // A compressed or encrypted frame is kept as stored: only its size is known.
  if (!frame.IsRaw()) {
    JsonFieldReport fields(report.fields);
    frame.Report(fields);
  }
  // A frame that told no fields still gets its size, so that it does not stand there with nothing
  // but a kind. For a raw frame this is the number of stored bytes.
  if (frame.IsRaw() || report.fields.empty()) {
    std::size_t size = frame.IsRaw() ? frame.RawBytes().size() : frame.FrameSize();
    report.fields.emplace_back("dataSize", static_cast<qint64>(size));
  }
  if (frame.IsRaw()) report.fields.emplace_back("stored", true);
  return report;
}

// Takes the version bits of an MPEG audio header, not a version number. The value 1 is reserved
// there and, like anything else unlisted, gives an empty name.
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
  // The range is tested before the index is used; a mode outside 0 to 3 gives an empty name.
  return mode >= 0 && mode < 4 ? kNames[mode] : QString();
}

ReportFields DescribeAudio(const ID3FileInfo& info) {
  // A negative start stands for no audio found. The empty list is what the formatters test for.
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
  // The overload with an error code does not throw. Links are followed, so a link to a folder
  // counts as a folder and a dangling link as no such file.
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
    // The code's message is the system's wording alone, without the context that what() may put
    // before it.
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
      // Does not return: the report then has both a tag and an error, and the version and size
      // from the header are still shown.
      report.error = QStringLiteral("an ID3v%1 tag cannot be read").arg(report.version);
    }
  }
  for (const auto& frame : tag.Frames()) {
    report.frames.push_back(DescribeFrame(*frame, tag.Version()));
  }
  // Filled whether or not the file has a tag.
  report.audio = DescribeAudio(tag.FileInfo());
  return report;
}

}  // namespace tagvale
