// The run's work list: every file found, sorted by its joined line with the
// collation of the default locale (the system's) ignoring letter case, and numbered per collection.
#pragma once

#include <QByteArray>
#include <QCollator>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "run/file_identity.h"
#include "run/scan_record.h"

namespace tagvale {

class WorkList {
 public:
  // Records whose lines a sort holds at once: a longer list is sorted in
  // runs of this many, which are then merged making each line once more, so
  // that a sort over a million files does not hold a million lines.
  static constexpr std::size_t kSortRunSize = std::size_t{1} << 16;

  explicit WorkList(std::size_t sortRunSize = kSortRunSize);

  // A collection folder whose files are added next; gives its number for Add.
  std::uint32_t AddFolder(const QString& collectionName, const QString& folder);
  // Adds a file the scan found in `folder` (a number AddFolder gave), by its
  // name's bytes as listed, with the date of its last write and its identity.
  void Add(std::uint32_t folder, std::string_view nativeName, QDate lastWriteDate,
           const FileIdentity& identity = {});
  // Sorts what the scan added. A record whose line is the very same text as
  // one added before, with the same name bytes, is dropped (the same file
  // listed twice for collections of one name and folder). Lines that only compare equal under the
  // collation (names differing in letter case) are different files here and
  // are both kept, ordered by their exact text.
  void Sort();
  // For each collection name in `collectionNames` (in order, repeats
  // included), numbers the records of exactly that name from 1 in the
  // current order, then sorts again.
  void Number(const QStringList& collectionNames);

  const std::vector<ScanRecord>& Records() const { return records_; }

  // A record's texts, made when asked for.
  const QString& CollectionName(const ScanRecord& record) const;
  // The identity the scan saw.
  const FileIdentity& Identity(const ScanRecord& record) const {
    return identities_[record.scanIndex];
  }
  // The name as shown, without folder: what cannot be shown is replaced.
  QString FileName(const ScanRecord& record) const;
  QString TitleKey(const ScanRecord& record) const;
  // The path as shown, in texts for the user.
  QString Path(const ScanRecord& record) const;
  // The path to open: the name's bytes as listed, which need not be valid
  // text (a Latin-1 name copied from an old disk).
  QByteArray NativePath(const ScanRecord& record) const;
  // The fields joined by ";", the track number once per numbering of the
  // collection's name: the text the work list sorts.
  QString Line(const ScanRecord& record) const;

 private:
  struct Folder {
    QString collectionName;
    QString path;  // as stored in the collection
    QByteArray nativePath;
    int numberings = 0;  // how often Number numbered the collection's name
  };

  // The place of `date` in the table of dates, added when new.
  std::uint32_t DateIndex(QDate date);
  std::string_view NativeName(const ScanRecord& record) const;
  // Whether lines are ordered by their collation keys rather than by the
  // collator's comparison.
  bool OrdersByKeys() const;
  // Below 0 when line `a` goes before line `b` under the collation, 0 when
  // they collate equal.
  int Collate(const QString& a, const QString& b) const;
  // The order of records `a` and `b`, whose lines `aLine` and `bLine`
  // collate equal: by the lines' exact texts, then the name bytes; 0 when
  // they are the same file.
  int TieOrder(const QString& aLine, const ScanRecord& a, const QString& bLine,
               const ScanRecord& b) const;
  // Whether every record goes before the next (no two the same file).
  bool InStrictOrder() const;
  void SortAll();
  // Sorts the records by what `make` gives for each line (made once per
  // record), ordered by `compare`, and drops the second of a same file.
  template <typename Make, typename Compare>
  void SortBy(Make make, Compare compare);
  // Merges the sorted runs [first, second) of the records, by `order` of
  // the values `make` gives for their lines, dropping the second of a same file.
  template <typename Make, typename Order>
  void MergeRuns(const std::vector<std::pair<std::size_t, std::size_t>>& runs, Make make,
                 Order order);

  std::size_t sortRunSize_;
  QCollator collator_;
  std::vector<Folder> folders_;
  QStringList dateStamps_;                  // each date of a last write once, as its stamp
  QHash<qint64, std::uint32_t> dateIndex_;  // Julian day -> place in dateStamps_
  std::string names_;                       // every record's name bytes, one after the other
  std::vector<ScanRecord> records_;
  std::vector<FileIdentity> identities_;  // in the order the scan found the files
};

}  // namespace tagvale
