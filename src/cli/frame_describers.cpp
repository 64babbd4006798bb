/*
 * Turns frames that are not text frames into named JSON values. Each describer casts the frame it
 * is given to one concrete class and appends that class's decoded values to the caller's
 * ReportFields, keeping a fixed order. A table pairs the describers with a frame class and a kind
 * name, and OtherFrameDescribers hands it out as a span. The casts are unchecked, so a caller has
 * to match the frame's class against a row before calling that row's describer.
 */
#include "cli/frame_describers.h"

#include <QJsonArray>

#include "id3/frames/id3_audio_encryption_frame.h"
#include "id3/frames/id3_content_frame.h"
#include "id3/frames/id3_double_list_frame.h"
#include "id3/frames/id3_general_obj_frame.h"
#include "id3/frames/id3_ownership_frame.h"
#include "id3/frames/id3_picture_frame.h"
#include "id3/frames/id3_play_counter_frame.h"
#include "id3/frames/id3_popularimeter_frame.h"
#include "id3/frames/id3_terms_of_use_frame.h"
#include "id3/frames/id3_url_frame.h"
#include "id3/frames/id3_url_user_frame.h"
#include "id3/frames/id3_user_frame.h"

namespace tagvale {

namespace {

using namespace id3;

// The bytes are read as UTF-8; what is not valid UTF-8 comes out as replacement characters instead
// of failing.
QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// A static_cast checks nothing at run time: the frame must be a `Frame` or derive from it, or
// reading through the result is undefined behaviour.
template <typename Frame>
const Frame& As(const ID3Frame& frame) {
  return static_cast<const Frame&>(frame);
}

// The text of a frame and, when it holds more than one, every value.
void AddText(const char* name, const std::string& first, const std::vector<std::string>& further,
             ReportFields& fields) {
  fields.emplace_back(name, Text(first));
  // A single value stays a plain string with no "values" field beside it.
  if (further.empty()) return;
  // The array repeats the first value, so it is complete by itself: "a" with the further values
  // "b" and "c" gives `name` = "a" and "values" = ["a","b","c"].
  QJsonArray values{Text(first)};
  for (const std::string& value : further) values.append(Text(value));
  fields.emplace_back("values", values);
}

void DescribePicture(const ID3Frame& frame, ReportFields& fields) {
  const auto& picture = As<ID3PictureFrame>(frame);
  fields.emplace_back("mimeType", Text(picture.MIMEType()));
  // The braces refuse a narrowing conversion at compile time, so the value reaches the JSON number
  // unchanged.
  fields.emplace_back("pictureType", int{picture.PictureType()});
  fields.emplace_back("description", Text(picture.Description()));
  // Left out altogether for a picture that is not a link, rather than given as null.
  if (picture.IsLink()) fields.emplace_back("url", Text(picture.URL()));
  // Only the size is told, not the image bytes. QJsonValue takes int, qint64 and double, so an
  // unsigned size would be ambiguous without the cast.
  fields.emplace_back("dataSize", static_cast<qint64>(picture.DataSize()));
}

void DescribeGeneralObject(const ID3Frame& frame, ReportFields& fields) {
  const auto& object = As<ID3GeneralObjFrame>(frame);
  fields.emplace_back("mimeType", Text(object.MIMEType()));
  fields.emplace_back("fileName", Text(object.FileName()));
  fields.emplace_back("description", Text(object.ContentDescription()));
  fields.emplace_back("dataSize", static_cast<qint64>(object.DataSize()));
}

void DescribeAudioEncryption(const ID3Frame& frame, ReportFields& fields) {
  const auto& encryption = As<ID3AudioEncryptionFrame>(frame);
  fields.emplace_back("owner", Text(encryption.OwnerID()));
  fields.emplace_back("previewStart", encryption.PreviewStart());
  fields.emplace_back("previewLength", encryption.PreviewLength());
  fields.emplace_back("dataSize", static_cast<qint64>(encryption.DataSize()));
}

void DescribeContent(const ID3Frame& frame, ReportFields& fields) {
  const auto& content = As<ID3ContentFrame>(frame);
  fields.emplace_back("language", Text(content.Language()));
  fields.emplace_back("description", Text(content.Description()));
  // Comes last because it may append two fields, "text" and then "values".
  AddText("text", content.Text(), content.FurtherTexts(), fields);
}

void DescribeTermsOfUse(const ID3Frame& frame, ReportFields& fields) {
  const auto& terms = As<ID3TermsOfUseFrame>(frame);
  fields.emplace_back("language", Text(terms.Language()));
  AddText("text", terms.Text(), terms.FurtherTexts(), fields);
}

void DescribeUserText(const ID3Frame& frame, ReportFields& fields) {
  const auto& user = As<ID3UserFrame>(frame);
  fields.emplace_back("description", Text(user.Description()));
  // Here the first value's field is called "value"; "values" joins it only when there are further
  // ones.
  AddText("value", user.Value(), user.FurtherValues(), fields);
}

void DescribeLink(const ID3Frame& frame, ReportFields& fields) {
  fields.emplace_back("url", Text(As<ID3URLFrame>(frame).URL()));
}

void DescribeUserLink(const ID3Frame& frame, ReportFields& fields) {
  const auto& link = As<ID3URLUserFrame>(frame);
  fields.emplace_back("description", Text(link.Description()));
  fields.emplace_back("url", Text(link.URL()));
}

void DescribePeople(const ID3Frame& frame, ReportFields& fields) {
  QJsonArray entries;
  for (const std::string& entry : As<ID3DoubleListFrame>(frame).List()) {
    auto [name, value] = ID3DoubleListFrame::SplitEntry(entry);
    // Each entry becomes a two-element array inside the outer one. This keeps the order of the
    // list and repeated names, both of which an object keyed by name would lose.
    entries.append(QJsonArray{Text(name), Text(value)});
  }
  // Added even when the list is empty, as an empty array.
  fields.emplace_back("entries", entries);
}

void DescribeOwnership(const ID3Frame& frame, ReportFields& fields) {
  const auto& ownership = As<ID3OwnershipFrame>(frame);
  const ID3DateTime& date = ownership.DateOfPurch();
  fields.emplace_back("price", Text(ownership.PricePayed()));
  // A zero date becomes JSON null instead of a text like 0000-00-00. Other dates are padded with
  // zeros to a fixed width: year 2004, month 3, day 7 gives "2004-03-07".
  fields.emplace_back("date", date.IsZero() ? QJsonValue()
                                            : QStringLiteral("%1-%2-%3")
                                                  .arg(date.Year, 4, 10, QChar('0'))
                                                  .arg(date.Month, 2, 10, QChar('0'))
                                                  .arg(date.Day, 2, 10, QChar('0')));
  fields.emplace_back("seller", Text(ownership.Seller()));
}

void DescribePlayCounter(const ID3Frame& frame, ReportFields& fields) {
  fields.emplace_back("counter", static_cast<qint64>(As<ID3PlayCounterFrame>(frame).FullCounter()));
}

void DescribePopularimeter(const ID3Frame& frame, ReportFields& fields) {
  const auto& rating = As<ID3PopularimeterFrame>(frame);
  fields.emplace_back("email", Text(rating.EMailAddress()));
  fields.emplace_back("rating", int{rating.Rating()});
  fields.emplace_back("counter", static_cast<qint64>(rating.FullCounter()));
}

// The describer in a row casts to the class named in the same row, so the two must be changed
// together. The first fitting row is taken; a base class placed above a class derived from it
// would therefore take that class's frames too.
constexpr FrameDescriber kDescribers[] = {
    {&ID3PictureFrame::Class, "picture", &DescribePicture},
    {&ID3GeneralObjFrame::Class, "object", &DescribeGeneralObject},
    {&ID3AudioEncryptionFrame::Class, "encryption", &DescribeAudioEncryption},
    {&ID3ContentFrame::Class, "content", &DescribeContent},
    {&ID3TermsOfUseFrame::Class, "terms", &DescribeTermsOfUse},
    {&ID3UserFrame::Class, "usertext", &DescribeUserText},
    {&ID3URLFrame::Class, "link", &DescribeLink},
    {&ID3URLUserFrame::Class, "userlink", &DescribeUserLink},
    {&ID3DoubleListFrame::Class, "people", &DescribePeople},
    {&ID3OwnershipFrame::Class, "ownership", &DescribeOwnership},
    {&ID3PlayCounterFrame::Class, "counter", &DescribePlayCounter},
    {&ID3PopularimeterFrame::Class, "popularimeter", &DescribePopularimeter},
};

}  // namespace

// The span refers to a table with static storage, so it stays valid for the whole program and
// callers need not copy it.
std::span<const FrameDescriber> OtherFrameDescribers() {
  return kDescribers;
}

}  // namespace tagvale
