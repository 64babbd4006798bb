// How soon a file that arrives in a watched collection has its tag right, and
// what the watch costs while nothing arrives. Starts `tagvale --watch` on a
// generated collection, lets it tag the collection once, then lands one file
// at a time (written and closed in the folder) and takes the time from its
// close until the run's report is out (the file's tag is right by then: it is
// checked); then samples the idle watch's CPU time from /proc.
//   arrival_latency TAGVALE WORK_DIR [FILES] [ARRIVALS] [IDLE_SECONDS]
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tagged_mp3_maker.h"

namespace {

namespace fs = std::filesystem;

constexpr char kAlbum[] = "Arrived";
constexpr std::size_t kAudioBytes = 8192;

void WriteSettings(const fs::path& dataDir, const fs::path& folder) {
  fs::create_directories(dataDir);
  std::ofstream(dataDir / "DI3DedUrizezi.xml")
      << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ID3Updater><Podcast><MP3Folder>"
      << folder.string()
      << "</MP3Folder><PodcastName>Bench</PodcastName><MP3ArtistReplacement>"
         "</MP3ArtistReplacement><OverrideMP3Artist>False</OverrideMP3Artist>"
         "<MP3AlbumReplacement>"
      << kAlbum
      << "</MP3AlbumReplacement><OverrideMP3Title>True</OverrideMP3Title>"
         "<PrefixMP3TitleWithDate>False</PrefixMP3TitleWithDate><ResortTrackNo>False"
         "</ResortTrackNo><OverrideMP3Album>True</OverrideMP3Album></Podcast></ID3Updater>\n";
}

// An episode as a feed gives it, written and closed in the folder.
void Land(const fs::path& file, int i) {
  const auto tag = tagvale::corpus::MakeTag(
      3, {{"TIT2", "Feed title " + std::to_string(i)}, {"TALB", "Feed"}}, 0);
  tagvale::corpus::WriteMp3File(file, tag, kAudioBytes);
}

bool AlbumIsRight(const fs::path& file) {
  for (const auto& [id, text] : tagvale::corpus::ReadTagOf(file).frames) {
    if (id == "TALB") return text == kAlbum;
  }
  return false;
}

// Reads the watch's standard output until one more report is out.
bool WaitForReport(QProcess& watch, int& reports, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < timeoutMs) {
    watch.waitForReadyRead(50);
    while (watch.canReadLine()) {
      if (watch.readLine().startsWith("Tagvale Processing completed.")) {
        ++reports;
        return true;
      }
    }
  }
  return false;
}

// The process's user and system time, in clock ticks.
long CpuTicks(qint64 pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The fields after the command's closing parenthesis: utime is the 12th, stime the 13th.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 1; i <= 13 && fields >> field; ++i) {
    if (i == 12) utime = std::stol(field);
    if (i == 13) stime = std::stol(field);
  }
  return utime + stime;
}

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  if (argc < 3) {
    std::fputs("usage: arrival_latency TAGVALE WORK_DIR [FILES] [ARRIVALS] [IDLE_SECONDS]\n",
               stderr);
    return 2;
  }
  const QString tagvale = QString::fromLocal8Bit(argv[1]);
  const fs::path work = argv[2];
  const int files = argc > 3 ? std::atoi(argv[3]) : 10000;
  const int arrivals = argc > 4 ? std::atoi(argv[4]) : 100;
  const int idleSeconds = argc > 5 ? std::atoi(argv[5]) : 120;

  fs::remove_all(work);
  const fs::path folder = work / "collection";
  fs::create_directories(folder);
  for (int i = 0; i < files; ++i) Land(folder / ("episode " + std::to_string(i) + ".mp3"), i);
  WriteSettings(work / "data", folder);

  QProcess watch;
  watch.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  watch.start(tagvale, {"--watch", "--data-dir", QString::fromStdString((work / "data").string())});
  if (!watch.waitForStarted()) return 1;
  int reports = 0;
  QElapsedTimer first;
  first.start();
  if (!WaitForReport(watch, reports, 600000)) return 1;
  std::printf("first run over %d files: %.2f s\n", files, first.elapsed() / 1000.0);

  std::vector<double> latencies;
  for (int i = 0; i < arrivals; ++i) {
    const fs::path file = folder / ("arrival " + std::to_string(i) + ".mp3");
    Land(file, files + i);
    QElapsedTimer sinceClose;
    sinceClose.start();
    if (!WaitForReport(watch, reports, 120000) || !AlbumIsRight(file)) {
      std::fprintf(stderr, "arrival %d was not tagged\n", i);
      return 1;
    }
    latencies.push_back(sinceClose.nsecsElapsed() / 1e9);
    std::fprintf(stderr, "\rarrival %d of %d: %.3f s", i + 1, arrivals, latencies.back());
  }
  std::fputs("\n", stderr);
  std::printf(
      "%d arrivals into %d files: from the last close to the tag right: median %.3f s, "
      "90th percentile %.3f s, worst %.3f s (5 s of each are the quiet time)\n",
      arrivals, files, Percentile(latencies, 0.5), Percentile(latencies, 0.9),
      *std::max_element(latencies.begin(), latencies.end()));

  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  const long before = CpuTicks(watch.processId());
  QThread::sleep(static_cast<unsigned long>(idleSeconds));
  const long used = CpuTicks(watch.processId()) - before;
  std::printf("idle watch: %ld clock ticks (1/%ld s) of CPU in %d s, %.3f s per hour\n", used,
              ticksPerSecond, idleSeconds,
              static_cast<double>(used) / ticksPerSecond * 3600.0 / idleSeconds);

  ::kill(static_cast<pid_t>(watch.processId()), SIGTERM);
  watch.waitForFinished(60000);
  return watch.exitCode();
}
