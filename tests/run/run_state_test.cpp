/*
 * Writes small state files, reads them back and checks when a file counts as already right.
 * RunStateWriter stores entries together with a data folder and the time the state was taken;
 * RunState::Load returns them and reports through its out parameter whether the state is known,
 * missing, damaged or foreign. KnowsRight then compares a file's identity and digest with the
 * stored entry and also wants its last change to be old enough. The fixture keeps one state file
 * per test, which tests rewrite through the writer or alter byte by byte. Entries have to be added
 * in rising order.
 */
#include "run/run_state.h"

#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "test_files.h"

namespace tagvale {
namespace {

constexpr std::int64_t kSecond = 1'000'000'000;
// Times are in nanoseconds. Entries are dated relative to this moment, so their age when the state
// was taken is exact and no test depends on the clock.
constexpr std::int64_t kTaken = 1'700'000'000 * kSecond;

// By default the change lies 10 seconds before the state was taken, old enough to be trusted by
// KnowsRight. The digest grows with the inode, so two entries never share one: inode 5 gives a
// digest ending in 678E.
RunState::Entry MakeEntry(std::uint64_t inode, std::int64_t changedNs = kTaken - 10 * kSecond) {
  return {7, inode, 1000, kTaken - 20 * kSecond, changedNs, 0xABCDEF0123456789ULL + inode};
}

FileIdentity IdentityOf(const RunState::Entry& entry) {
  return {entry.device, entry.inode, entry.size, entry.modifiedNs, entry.changedNs};
}

class RunStateTest : public testing::Test {
 protected:
  QString Path() const { return QString::fromStdString((dir_ / "state").string()); }

  // The entries must already be in rising order, because Add throws otherwise.
  void Write(const std::vector<RunState::Entry>& entries, const QString& folder = "/data") {
    RunStateWriter writer(Path(), folder, kTaken);
    for (const RunState::Entry& entry : entries) writer.Add(entry);
    writer.Commit();
  }
  RunState Load(RunState::Loaded& loaded, const QString& folder = "/data") const {
    return RunState::Load(Path(), folder, loaded);
  }
  test::Bytes Bytes() const { return test::ReadFileBytes(dir_ / "state"); }
  void SetBytes(const test::Bytes& bytes) const { test::WriteFileBytes(dir_ / "state", bytes); }

  test::TempDir dir_;
};

TEST_F(RunStateTest, WrittenEntriesAreReadBackAndTakeFortyEightBytesEach) {
  const std::vector<RunState::Entry> entries{MakeEntry(3), MakeEntry(5), MakeEntry(90)};
  Write(entries);
  RunState::Loaded loaded{};
  const RunState state = Load(loaded);
  EXPECT_EQ(loaded, RunState::Loaded::Known);
  EXPECT_EQ(state.Entries(), entries);
  EXPECT_EQ(state.TakenNs(), kTaken);
  Write({});
  // The size of a state without entries is what the format costs by itself. Subtracting it leaves
  // the entries alone: 3 * 48 = 144 bytes.
  const std::size_t empty = Bytes().size();
  Write(entries);
  EXPECT_EQ(Bytes().size(), empty + 3 * 48);
}

TEST_F(RunStateTest, DamagedMissingOrForeignStatesKnowNothing) {
  Write({MakeEntry(3), MakeEntry(5)});
  const test::Bytes good = Bytes();
  struct Case {
    const char* what;
    std::function<void()> change;
    RunState::Loaded loaded;
    QString folder = "/data";
  };
  // Starts from the good bytes each time and inverts the lowest bit, so exactly one bit differs
  // whatever the byte held.
  const auto flip = [&](std::size_t at) {
    test::Bytes bytes = good;
    bytes[at] ^= 0x01;
    SetBytes(bytes);
  };
  const auto cut = [&](std::size_t size) {
    SetBytes(test::Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)));
  };
  // Cutting 48 bytes removes exactly one entry and leaves no half entry behind, yet it must still
  // be noticed. A changed version is Foreign, not Damaged. The folder is compared as exact text,
  // so "/data/" does not match "/data".
  const Case cases[] = {
      {"missing", [&] { QFile::remove(Path()); }, RunState::Loaded::Missing},
      {"empty", [&] { cut(0); }, RunState::Loaded::Damaged},
      {"cut in the header", [&] { cut(10); }, RunState::Loaded::Damaged},
      {"cut in an entry", [&] { cut(good.size() - 30); }, RunState::Loaded::Damaged},
      {"cut by a whole entry", [&] { cut(good.size() - 48); }, RunState::Loaded::Damaged},
      {"a bit of an entry flipped", [&] { flip(good.size() - 40); }, RunState::Loaded::Damaged},
      {"a bit of the count flipped", [&] { flip(good.size() - 10); }, RunState::Loaded::Damaged},
      {"another signature", [&] { flip(0); }, RunState::Loaded::Damaged},
      {"another format version", [&] { flip(8); }, RunState::Loaded::Foreign},
      {"another data folder", [] {}, RunState::Loaded::Foreign, "/other"},
      {"a longer data folder", [] {}, RunState::Loaded::Foreign, "/data/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Restores the file before each change, which also brings it back after the case that removes
    // it.
    SetBytes(good);
    c.change();
    RunState::Loaded loaded{};
    const RunState state = Load(loaded, c.folder);
    EXPECT_EQ(loaded, c.loaded);
    EXPECT_TRUE(state.Entries().empty());
    // This entry is in the good file and old enough, so only the rejected load can make it
    // unknown.
    EXPECT_FALSE(state.KnowsRight(IdentityOf(MakeEntry(3)), MakeEntry(3).digest));
  }
}

TEST_F(RunStateTest, EntriesOutOfOrderAreNotWrittenAndNotRead) {
  RunStateWriter writer(Path(), "/data", kTaken);
  writer.Add(MakeEntry(5));
  EXPECT_THROW(writer.Add(MakeEntry(3)), std::logic_error);
  // An equal entry is refused like a smaller one. It also shows that the refused 3 did not become
  // the last entry, or 5 would now be accepted.
  EXPECT_THROW(writer.Add(MakeEntry(5)), std::logic_error);
}

TEST_F(RunStateTest, KnowsAFileRightOnlyWhenEverythingMatchesAndItsChangeIsOldEnough) {
  const RunState::Entry entry = MakeEntry(5);
  Write({MakeEntry(3), entry, MakeEntry(8, kTaken - kSecond), MakeEntry(9, kTaken + kSecond),
         MakeEntry(10, kTaken - 2 * kSecond)});
  RunState::Loaded loaded{};
  const RunState state = Load(loaded);
  ASSERT_EQ(loaded, RunState::Loaded::Known);
  struct Case {
    const char* what;
    std::function<void(FileIdentity&)> change;
    std::uint64_t digest;
    bool known;
  };
  // Each case departs from the stored entry in one value, by as little as one nanosecond. Inode 4
  // falls between the stored 3 and 5, so a search that settles for a neighbour would be caught.
  const Case cases[] = {
      {"the same", [](FileIdentity&) {}, entry.digest, true},
      {"other rules", [](FileIdentity&) {}, entry.digest + 1, false},
      {"another device", [](FileIdentity& f) { ++f.device; }, entry.digest, false},
      {"another inode", [](FileIdentity& f) { f.inode = 4; }, entry.digest, false},
      {"another size", [](FileIdentity& f) { ++f.size; }, entry.digest, false},
      {"another modification time", [](FileIdentity& f) { ++f.modifiedNs; }, entry.digest, false},
      {"another change time", [](FileIdentity& f) { ++f.changedNs; }, entry.digest, false},
      {"no change time", [](FileIdentity& f) { f.changedNs = FileIdentity::kNoChangeTime; },
       entry.digest, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileIdentity identity = IdentityOf(entry);
    c.change(identity);
    EXPECT_EQ(state.KnowsRight(identity, c.digest), c.known);
  }
  // Changed a second, or after, or exactly the margin before the state was
  // taken: a change in the same clock tick would not have moved it.
  for (const RunState::Entry& recent :
       {MakeEntry(8, kTaken - kSecond), MakeEntry(9, kTaken + kSecond),
        MakeEntry(10, kTaken - 2 * kSecond)}) {
    // Identity and digest match here, so age alone decides: 1, -1 and exactly 2 seconds are all
    // too recent, while the 10 seconds of inode 3 below are enough.
    EXPECT_FALSE(state.KnowsRight(IdentityOf(recent), recent.digest)) << recent.inode;
  }
  EXPECT_TRUE(state.KnowsRight(IdentityOf(MakeEntry(3)), MakeEntry(3).digest));
}

TEST_F(RunStateTest, ForgottenFilesAreNoLongerKnown) {
  Write({MakeEntry(3), MakeEntry(5), MakeEntry(8)});
  RunState::Loaded loaded{};
  RunState state = Load(loaded);
  // The second identity shares inode 3 with a stored entry but has device 99 instead of 7. It must
  // remove nothing, and the entries left keep their order.
  state.Forget({IdentityOf(MakeEntry(5)), {99, 3}});
  EXPECT_EQ(state.Entries(), std::vector<RunState::Entry>({MakeEntry(3), MakeEntry(8)}));
}

}  // namespace
}  // namespace tagvale
