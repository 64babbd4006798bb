// Records the changes made to files through the engine's file layer while a
// FileCallRecording lives: what a killed process cannot show (the order of
// writes, flushes and renames as the disk sees them) is read from this.
#pragma once

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "id3/id3_file.h"

namespace tagvale::test {

struct FileCall {
  id3::FileChange change;
  std::string path;
  std::int64_t offset = 0;
  std::size_t length = 0;
  std::string movedFrom;  // a replacement's new file
};

class FileCallRecording {
 public:
  FileCallRecording() {
    const std::lock_guard lock(Mutex());
    Calls().clear();
    id3::SetFileChangeRecorderForTesting(&Record);
  }
  ~FileCallRecording() { id3::SetFileChangeRecorderForTesting(nullptr); }
  FileCallRecording(const FileCallRecording&) = delete;
  FileCallRecording& operator=(const FileCallRecording&) = delete;

  std::vector<FileCall> Recorded() const {
    const std::lock_guard lock(Mutex());
    return Calls();
  }

 private:
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::vector<FileCall>& Calls() {
    static std::vector<FileCall> calls;
    return calls;
  }
  static void Record(const id3::FileChangeRecord& record) {
    const std::lock_guard lock(Mutex());
    Calls().push_back({record.change, record.path, record.offset, record.length,
                       record.movedFrom ? *record.movedFrom : std::string()});
  }
};

// Whether the file that the rename at `index` of `calls` moves was flushed
// before it and not written after that flush: a crash finds it whole.
inline bool MovesAFlushedFile(const std::vector<FileCall>& calls, std::size_t index) {
  const auto rename = calls.begin() + static_cast<std::ptrdiff_t>(index);
  const std::string& moved = rename->movedFrom;
  const auto flushed = std::find_if(calls.begin(), rename, [&](const FileCall& call) {
    return call.change == id3::FileChange::Flush && call.path == moved;
  });
  return flushed != rename && std::none_of(flushed, rename, [&](const FileCall& call) {
           return call.change == id3::FileChange::Write && call.path == moved;
         });
}

}  // namespace tagvale::test
