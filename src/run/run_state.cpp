/*
 * Loads, queries and writes a binary file of entries sorted by device and inode, which tells
 * whether a file is still as an earlier run left it. The file holds a signature, the version, the
 * data folder's length and bytes, the time taken, the entries, their count and a CRC-32 of all
 * before it. Load accepts the whole file or returns an empty state. RunStateWriter writes the same
 * layout front to back and needs its entries in key order; the new file takes its place on Commit.
 */
#include "run/run_state.h"

#include <sys/stat.h>

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <tuple>

#include "id3/id3_crc32.h"

namespace tagvale {

static_assert(std::endian::native == std::endian::little,
              "the state's entries are read and written as they lie in memory");
// The size is part of the file format: Load divides the bytes it finds by it.
static_assert(sizeof(RunState::Entry) == 48);

namespace {

constexpr std::array<char, 8> kSignature{'T', 'V', 'S', 'T', 'A', 'T', 'E', '\x1A'};
// A state of another format version is foreign: nothing known, no warning.
constexpr std::uint32_t kFormatVersion = 1;
// Far beyond any path: a longer one is damage.
constexpr std::uint32_t kLongestFolder = 1 << 16;
// The count and the CRC-32 after the entries.
constexpr qint64 kTrailerSize = 8 + 4;

// The sort key of the entries: size, times and digest play no part in which file an entry stands
// for.
std::tuple<std::uint64_t, std::uint64_t> Key(const RunState::Entry& entry) {
  return {entry.device, entry.inode};
}

// Reads the state file piece by piece, every byte through the CRC.
class Input {
 public:
  explicit Input(QFile& file) : file_(file) {}

  bool Read(void* data, qint64 size) {
    if (file_.read(static_cast<char*>(data), size) != size) return false;
    crc_.Update(static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size));
    return true;
  }
  template <typename Number>
  bool Read(Number& number) {
    return Read(&number, sizeof number);
  }
  std::uint32_t Crc() const { return crc_.Value(); }

 private:
  QFile& file_;
  id3::ID3Crc32 crc_;
};

// Equal neighbours fail too, so a file that passes holds each key once, as the binary search in
// KnowsRight expects.
bool InStrictOrder(const std::vector<RunState::Entry>& entries) {
  return std::adjacent_find(entries.begin(), entries.end(),
                            [](const RunState::Entry& a, const RunState::Entry& b) {
                              return Key(a) >= Key(b);
                            }) == entries.end();
}

}  // namespace

RunState RunState::Load(const QString& path, const QString& dataFolder, Loaded& loaded) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    loaded = file.exists() ? Loaded::Damaged : Loaded::Missing;
    return {};
  }
  // From here on an early return means damage unless its branch says otherwise.
  loaded = Loaded::Damaged;
  Input input(file);
  std::array<char, 8> signature{};
  std::uint32_t version = 0;
  std::uint32_t folderSize = 0;
  if (!input.Read(signature.data(), signature.size()) || signature != kSignature ||
      !input.Read(version)) {
    return {};
  }
  // Judged before the fields that follow, since another version may lay them out differently.
  if (version != kFormatVersion) {
    loaded = Loaded::Foreign;
    return {};
  }
  if (!input.Read(folderSize) || folderSize > kLongestFolder) return {};
  QByteArray folder(static_cast<qsizetype>(folderSize), '\0');
  RunState state;
  if (!input.Read(folder.data(), folder.size()) || !input.Read(state.takenNs_)) return {};
  // The number of entries comes from the file's size, so a damaged count cannot ask for a huge
  // buffer. With 108 bytes left, 12 are the trailer and 96 make two entries.
  const qint64 entryBytes = file.size() - file.pos() - kTrailerSize;
  if (entryBytes < 0 || entryBytes % static_cast<qint64>(sizeof(Entry)) != 0) return {};
  state.entries_.resize(static_cast<std::size_t>(entryBytes) / sizeof(Entry));
  std::uint64_t count = 0;
  std::uint32_t crc = 0;
  if (!input.Read(state.entries_.data(), entryBytes) || !input.Read(count) ||
      count != state.entries_.size()) {
    return {};
  }
  // Taken before the stored CRC is read, which goes past Input because it is not part of its own
  // sum.
  const std::uint32_t computed = input.Crc();
  if (file.read(reinterpret_cast<char*>(&crc), sizeof crc) != sizeof crc || crc != computed ||
      !InStrictOrder(state.entries_)) {
    return {};
  }
  // Compared after the CRC, so that a damaged folder name counts as damage and not as another
  // folder's state.
  if (folder != dataFolder.toUtf8()) {
    loaded = Loaded::Foreign;
    return {};
  }
  loaded = Loaded::Known;
  return state;
}

// Finds the entry by device and inode, then wants size, both times and digest unchanged. A file
// without a real change time is never known, so it gets read.
bool RunState::KnowsRight(const FileIdentity& identity, std::uint64_t digest) const {
  if (!identity.HasChangeTime()) return false;
  const Entry wanted{identity.device, identity.inode};
  const auto found =
      std::lower_bound(entries_.begin(), entries_.end(), wanted,
                       [](const Entry& a, const Entry& b) { return Key(a) < Key(b); });
  if (found == entries_.end() || Key(*found) != Key(wanted)) return false;
  // A change time this close to the look may hide a change made in the same tick.
  return found->changedNs < takenNs_ - kChangeMarginNs && found->size == identity.size &&
         found->modifiedNs == identity.modifiedNs && found->changedNs == identity.changedNs &&
         found->digest == digest;
}

// Matches by device and inode alone, whatever the size and times given. Erasing keeps the
// remaining entries in order, so the state can still be searched and saved.
void RunState::Forget(const std::vector<FileIdentity>& files) {
  std::vector<std::tuple<std::uint64_t, std::uint64_t>> forgotten;
  forgotten.reserve(files.size());
  for (const FileIdentity& file : files) forgotten.emplace_back(file.device, file.inode);
  std::sort(forgotten.begin(), forgotten.end());
  std::erase_if(entries_, [&forgotten](const Entry& entry) {
    return std::binary_search(forgotten.begin(), forgotten.end(), Key(entry));
  });
}

// The file being written, with its running CRC. QSaveFile keeps the bytes apart from the old state
// until commit, so a writer dropped halfway leaves that one in place.
class RunStateWriter::Output {
 public:
  explicit Output(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::WriteOnly)) Fail();
  }

  void Write(const void* data, std::size_t size) {
    crc_.Update(static_cast<const std::uint8_t*>(data), size);
    if (file_.write(static_cast<const char*>(data), static_cast<qint64>(size)) !=
        static_cast<qint64>(size)) {
      Fail();
    }
  }
  // A number takes the width of its own type in the file, so callers must pass the type that Load
  // reads.
  template <typename Number>
  void Write(Number number) {
    Write(&number, sizeof number);
  }

  void Commit() {
    Write(count);
    const std::uint32_t crc = crc_.Value();
    if (file_.write(reinterpret_cast<const char*>(&crc), sizeof crc) != sizeof crc ||
        !file_.commit()) {
      Fail();
    }
  }

  std::uint64_t count = 0;
  // Until this is true, `last` holds no entry to compare with.
  bool hasLast = false;
  RunState::Entry last;

 private:
  [[noreturn]] void Fail() const { throw std::runtime_error(file_.errorString().toStdString()); }

  QSaveFile file_;
  id3::ID3Crc32 crc_;
};

RunStateWriter::RunStateWriter(const QString& path, const QString& dataFolder, std::int64_t takenNs)
    : output_(std::make_unique<Output>(path)) {
  const QByteArray folder = dataFolder.toUtf8();
  output_->Write(kSignature.data(), kSignature.size());
  output_->Write(kFormatVersion);
  output_->Write(static_cast<std::uint32_t>(folder.size()));
  output_->Write(folder.constData(), static_cast<std::size_t>(folder.size()));
  output_->Write(takenNs);
}

// Defined here, where Output is complete, because unique_ptr must be able to delete it.
RunStateWriter::~RunStateWriter() = default;

void RunStateWriter::Add(const RunState::Entry& entry) {
  // Refuses a duplicate as well as a step back: Load would reject the whole file for either.
  if (output_->hasLast && Key(output_->last) >= Key(entry)) {
    throw std::logic_error("run state entries out of order");
  }
  output_->Write(&entry, sizeof entry);
  output_->last = entry;
  output_->hasLast = true;
  ++output_->count;
}

void RunStateWriter::Commit() {
  output_->Commit();
}

void ForgetInRunState(const QString& path, const QString& dataFolder,
                      const std::vector<std::string>& nativePaths) {
  RunState::Loaded loaded = RunState::Loaded::Missing;
  RunState state = RunState::Load(path, dataFolder, loaded);
  // Without a valid state for this folder there is nothing to forget, and the file is left as it
  // is.
  if (loaded != RunState::Loaded::Known) return;
  std::vector<FileIdentity> files;
  for (const std::string& nativePath : nativePaths) {
    struct stat status {};
    // Forget needs just device and inode. A path that cannot be looked at is passed over, and its
    // entry stays.
    if (::stat(nativePath.c_str(), &status) == 0) files.push_back({status.st_dev, status.st_ino});
  }
  const std::size_t known = state.Entries().size();
  state.Forget(files);
  if (state.Entries().size() == known) return;
  try {
    SaveRunState(path, dataFolder, state);
  } catch (const std::exception&) {
    // The old state still lists the files as known; with it removed, the next load finds nothing
    // and they are read again.
    QFile::remove(path);
  }
}

// Carries over the time the state was taken, so KnowsRight goes on measuring change times against
// the original look, not against this save.
void SaveRunState(const QString& path, const QString& dataFolder, const RunState& state) {
  RunStateWriter writer(path, dataFolder, state.TakenNs());
  for (const RunState::Entry& entry : state.Entries()) writer.Add(entry);
  writer.Commit();
}

}  // namespace tagvale
