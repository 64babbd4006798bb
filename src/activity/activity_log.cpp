/*
 * Turns the bytes of the activity file into records. Load reads the whole file into memory and
 * hands it to ReadCollection, which moves one ObjectStreamReader forward through a leading type
 * byte and then record after record until a zero byte. A record is a run of name and value pairs,
 * and a table of member pointers decides which field a name fills. The reader's position is the
 * state the helpers share, so each must consume exactly its own bytes. Format errors travel up to
 * Load as ObjectStreamError and become a false result there.
 */
#include "activity/activity_log.h"

#include <QFile>
#include <array>
#include <cstdio>
#include <variant>

#include "activity/object_stream_reader.h"
#include "base/data_folder.h"

namespace tagvale {

namespace {

using TextProperty = QString ActivityLogItem::*;
using VariantProperty = Variant ActivityLogItem::*;

// The alternative held by member also sets the type rule: a TextProperty accepts text values only,
// a VariantProperty takes whatever the stream holds.
struct PropertyRow {
  const char* name;
  std::variant<TextProperty, VariantProperty> member;
};

const std::array<PropertyRow, 9> kProperties = {{
    {"MP3Collection", &ActivityLogItem::MP3Collection},
    {"Folder", &ActivityLogItem::Folder},
    {"OverrideID3TagArtist", &ActivityLogItem::OverrideID3TagArtist},
    {"ReplaceID3TagArtist", &ActivityLogItem::ReplaceID3TagArtist},
    {"OverrideID3TagAlbum", &ActivityLogItem::OverrideID3TagAlbum},
    {"ReplaceID3TagAlbum", &ActivityLogItem::ReplaceID3TagAlbum},
    {"OverrideID3TagTitle", &ActivityLogItem::OverrideID3TagTitle},
    {"OverrideID3TagTitlePrefix", &ActivityLogItem::OverrideID3TagTitlePrefix},
    {"MP3FileName", &ActivityLogItem::MP3FileName},
}};

// Property names are matched without regard to letter case, as the stream's
// writer resolves them.
const PropertyRow& FindProperty(const QString& name) {
  for (const PropertyRow& row : kProperties) {
    if (name.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0) return row;
  }
  throw ObjectStreamError("an activity record has no property " + name.toStdString());
}

void ReadProperty(ObjectStreamReader& reader, const QString& name, ActivityLogItem& item) {
  // The lookup comes before the value is read, so an unknown name fails the whole load instead of
  // being skipped.
  const PropertyRow& row = FindProperty(name);
  ObjectValue value = reader.ReadValue();
  if (const auto* text = std::get_if<TextProperty>(&row.member)) {
    if (!value.IsText()) {
      throw ObjectStreamError(std::string("the text property ") + row.name +
                              " holds a value of type " + std::to_string(value.type));
    }
    item.*(*text) = std::get<QString>(value.value);
  } else {
    item.*std::get<VariantProperty>(row.member) = std::move(value.value);
  }
}

// The caller has already taken the first byte to test for the end mark, so it is passed in. With
// the bytes 2, 7, 1 the record has an 8-bit order number 7, and the 1 (vaList) opens its
// properties.
ActivityLogItem ReadItem(ObjectStreamReader& reader, std::uint8_t first) {
  if (first == vaInt8 || first == vaInt16 || first == vaInt32) {
    reader.ReadInteger(first == vaInt8 ? 1 : first == vaInt16 ? 2 : 4);  // order number, unused
    first = reader.ReadByte();
  }
  if (first != vaList) throw ObjectStreamError("an activity record does not start as a list");
  ActivityLogItem item;
  // A zero length byte reads as an empty name and ends the record. Properties that did not occur
  // keep their defaults; a repeated name overwrites the earlier value.
  for (QString name = reader.ReadShortText(); !name.isEmpty(); name = reader.ReadShortText()) {
    ReadProperty(reader, name, item);
  }
  return item;
}

std::vector<ActivityLogItem> ReadCollection(const QByteArray& bytes) {
  ObjectStreamReader reader(bytes);
  reader.ReadByte();  // the collection's value type, not checked
  std::vector<ActivityLogItem> items;
  for (std::uint8_t next = reader.ReadByte(); next != 0; next = reader.ReadByte()) {
    items.push_back(ReadItem(reader, next));
  }
  return items;
}

}  // namespace

QString LogFileName() {
  return DataFolder::ActivityPath();
}

bool ActivityLog::Load(const QString& fileName) {
  items_.clear();
  QFile file(fileName);
  // A missing file counts as a successful load of an empty store.
  if (!file.exists()) return true;
  try {
    if (!file.open(QIODevice::ReadOnly)) throw ObjectStreamError(file.errorString().toStdString());
    // The assignment happens only once the whole collection has been read, so an error in a late
    // record leaves no earlier ones behind.
    items_ = ReadCollection(file.readAll());
    return true;
  } catch (const ObjectStreamError& error) {
    std::fprintf(stderr,
                 "tagvale: the activity file \"%s\" cannot be read (%s); starting with an empty "
                 "activity store\n",
                 qPrintable(fileName), error.what());
    return false;
  }
}

}  // namespace tagvale
