// The text frames of files' tags as mutagen, an independent tagger, reads
// them: the end-to-end tests of the run check with it what the run wrote.
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <vector>

namespace tagvale::test {

// file path -> {frame identifier (ID3v2.4): the frame's texts joined by "/"};
// an empty object for a file without a tag. Empty when mutagen cannot run.
inline QJsonObject MutagenTexts(const std::vector<std::filesystem::path>& files) {
  static constexpr char kScript[] = R"(
import json, sys
from mutagen.id3 import ID3, ID3NoHeaderError
texts = {}
for path in sys.argv[1:]:
    try:
        tag = ID3(path)
    except ID3NoHeaderError:
        texts[path] = {}
        continue
    texts[path] = {key: "/".join(str(item) for item in frame.text)
                   for key, frame in tag.items() if key.startswith("T") and hasattr(frame, "text")}
print(json.dumps(texts))
)";
  QStringList arguments{"-c", kScript};
  for (const std::filesystem::path& file : files)
    arguments << QString::fromStdString(file.string());
  // The system's Python, where test.sh installs mutagen, before another on the path.
  for (const char* candidate : {"/usr/bin/python3", "python3"}) {
    QProcess python;
    python.start(candidate, arguments);
    if (python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit &&
        python.exitCode() == 0) {
      return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    }
  }
  return {};
}

}  // namespace tagvale::test
