#!/usr/bin/env bash
# Times `tagvale --run-now` over a generated corpus in three passes, next to
# a floor program (per file only open, read the tag, write it back, close)
# and a small TagLib-based program making the same four edits, and prints
# medians, ratios and peak memory; then runs over many small files for the
# peak memory alone. Figures go to bench/README.md.
#   bench/run_bench.sh [FILES] [REPEATS] [AUDIO_BYTES] [MEMORY_FILES]
#
# Pass 1: the first run over fresh files: every tag grows (album, artist,
#         title and track set by the rules; the generated tags have no padding).
# Pass 2: a run over changed rules: every tag changes and fits in place.
# Pass 3: the same rules again: nothing to change, nothing written.
# Start-up: a run over a collection whose folder holds no file.
set -euo pipefail
cd "$(dirname "$0")/.."

files=${1:-10000}
repeats=${2:-3}
audio=${3:-100000}
memory_files=${4:-100000}
memory_audio=1000

# The collation of a user's language: in the C locale the work list sorts by
# bytes, which costs far less than a real collation.
export LANG=${BENCH_LANG:-en_US.UTF-8}
unset LC_ALL LC_COLLATE

tools/ensure_packages.sh g++ cmake make pkg-config qt6-base-dev libbenchmark-dev libtag1-dev time

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTAGVALE_BENCH=ON -DTAGVALE_TESTS=OFF >/dev/null
cmake --build build-bench --parallel 2 >/dev/null

bin=build-bench
root=$PWD/build-bench/timing
pristine=$root/pristine
work=$root/work
results=$root/results
# The many small files of the memory runs lie in memory when they can: their
# time is not measured, and growing each tag flushes it to disk.
many=$root/many
if [[ -d /dev/shm && -w /dev/shm ]]; then many=$(mktemp -d /dev/shm/tagvale-bench.XXXXXX); fi
trap 'rm -rf "$many"' EXIT
rm -rf "$root"
mkdir -p "$pristine" "$results" "$root/empty"
"$bin/bench/corpus/tagvale_corpus_tool" make "$pristine/files" "$files" --size "$audio"
"$bin/bench/corpus/tagvale_corpus_tool" make "$many/files" "$memory_files" --size "$memory_audio"

# A data folder whose one collection covers FOLDER with the given album and
# artist; title and track rules on.
make_data() {  # DATA_DIR FOLDER ALBUM ARTIST
  mkdir -p "$1"
  cat >"$1/DI3DedUrizezi.xml" <<XML
<?xml version="1.0" encoding="utf-8"?>
<ID3Updater><Global><ScheduledFrequency>Hourly</ScheduledFrequency><Every>1</Every></Global><Podcast><MP3Folder>$2</MP3Folder><PodcastName>Bench</PodcastName><MP3ArtistReplacement>$4</MP3ArtistReplacement><OverrideMP3Artist>True</OverrideMP3Artist><MP3AlbumReplacement>$3</MP3AlbumReplacement><OverrideMP3Title>True</OverrideMP3Title><PrefixMP3TitleWithDate>False</PrefixMP3TitleWithDate><ResortTrackNo>True</ResortTrackNo><OverrideMP3Album>True</OverrideMP3Album></Podcast></ID3Updater>
XML
}
make_data "$root/rules1" "$work/files" "Bench Album" "Bench Artist"
make_data "$root/rules2" "$work/files" "Bench Album, second edition" "Bench Artist and Guests"
make_data "$root/many-rules" "$many/files" "Bench Album" "Bench Artist"
make_data "$root/empty-rules" "$root/empty" "Bench Album" "Bench Artist"

# Runs a command, appending "seconds max-RSS-KiB" to results/NAME.
measure() {  # NAME COMMAND...
  local name=$1
  shift
  sync
  if ! /usr/bin/time -f "%e %M" -o "$results/$name.last" "$@" >/dev/null; then
    echo "$name failed: $*" >&2
    exit 1
  fi
  cat "$results/$name.last" >>"$results/$name"
}

fresh_copy() {
  rm -rf "$work"
  cp -a "$pristine" "$work"
}

for ((r = 1; r <= repeats; r++)); do
  echo "repeat $r of $repeats" >&2
  fresh_copy
  measure tagvale-pass1 "$bin/tagvale" --run-now --data-dir "$root/rules1"
  measure tagvale-pass2 "$bin/tagvale" --run-now --data-dir "$root/rules2"
  measure tagvale-pass3 "$bin/tagvale" --run-now --data-dir "$root/rules2"
  measure floor "$bin/bench/floor_tagger" "$work/files"

  fresh_copy
  measure taglib-pass1 "$bin/bench/taglib_tagger" "Bench Album" "Bench Artist" "$work/files"
  measure taglib-pass2 "$bin/bench/taglib_tagger" "Bench Album, second edition" \
    "Bench Artist and Guests" "$work/files"
  measure taglib-pass3 "$bin/bench/taglib_tagger" "Bench Album, second edition" \
    "Bench Artist and Guests" "$work/files"
  measure start-up "$bin/tagvale" --run-now --data-dir "$root/empty-rules"
done
echo "memory runs over $memory_files files" >&2
measure many-pass1 "$bin/tagvale" --run-now --data-dir "$root/many-rules"
measure many-pass3 "$bin/tagvale" --run-now --data-dir "$root/many-rules"

median() {  # FILE COLUMN
  cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
seconds() { median "$results/$1" 1; }
mebibytes() { awk -v k="$(median "$results/$1" 2)" 'BEGIN { printf "%.1f", k / 1024 }'; }
# The median of the ratios of each repeat: the two programs of a repeat run
# minutes apart at most, while a VM's speed may drift between repeats.
ratio() {  # NAME OVER
  paste -d' ' <(cut -d' ' -f1 "$results/$1") <(cut -d' ' -f1 "$results/$2") |
    awk '{ print ($2 > 0 ? $1 / $2 : 0) }' >"$results/$1-over-$2"
  median "$results/$1-over-$2" 1 | awk '{ printf "%.2f", $1 }'
}
row() { printf "%-34s %10s %12s\n" "$1" "$(seconds "$2")" "$(mebibytes "$2")"; }

echo
echo "$files files of about $audio bytes of audio, $repeats repeats; medians"
printf "%-34s %10s %12s\n" "program" "seconds" "peak MiB"
row "tagvale pass 1 (tags grow)" tagvale-pass1
row "tagvale pass 2 (in place)" tagvale-pass2
row "tagvale pass 3 (nothing to change)" tagvale-pass3
row "floor" floor
row "TagLib pass 1" taglib-pass1
row "TagLib pass 2" taglib-pass2
row "TagLib pass 3" taglib-pass3
row "tagvale start-up (empty folder)" start-up
row "tagvale pass 1, $memory_files small files" many-pass1
row "tagvale pass 3, $memory_files small files" many-pass3

echo
echo "ratios: medians of the ratios of each repeat"
echo "tagvale pass 2 / floor:         $(ratio tagvale-pass2 floor)  (target: at most 1.2)"
echo "tagvale pass 3 / floor:         $(ratio tagvale-pass3 floor)  (target: at most 1.2)"
echo "tagvale pass 1 / floor:         $(ratio tagvale-pass1 floor)"
echo "tagvale pass 1 / TagLib pass 1: $(ratio tagvale-pass1 taglib-pass1)  (target: at most 0.5)"
echo "tagvale pass 2 / TagLib pass 2: $(ratio tagvale-pass2 taglib-pass2)"
echo "tagvale pass 3 / TagLib pass 3: $(ratio tagvale-pass3 taglib-pass3)"
echo "peak memory over $memory_files files: $(mebibytes many-pass1) MiB (target: below 64)"
