#!/usr/bin/env bash
# Times `tagvale --run-now` over a generated corpus in three passes, next to
# a floor program (per file only open, read the tag, write it back, close)
# and a small TagLib-based program making the same four edits, and prints
# medians and ratios. Figures go to bench/README.md.
#   bench/run_bench.sh [FILES] [REPEATS] [AUDIO_BYTES]
#
# Pass 1: the first run over fresh files: every tag grows (album, artist,
#         title and track set by the rules; the generated tags have no padding).
# Pass 2: a run over changed rules: every tag changes and fits in place.
# Pass 3: the same rules again: nothing to change, nothing written.
set -euo pipefail
cd "$(dirname "$0")/.."

files=${1:-10000}
repeats=${2:-5}
audio=${3:-100000}

tools/ensure_packages.sh g++ cmake make pkg-config qt6-base-dev libbenchmark-dev libtag1-dev time

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTAGVALE_BENCH=ON -DTAGVALE_TESTS=OFF >/dev/null
cmake --build build-bench --parallel 2 >/dev/null

bin=build-bench
root=$PWD/build-bench/timing
pristine=$root/pristine
work=$root/work
results=$root/results
rm -rf "$root"
mkdir -p "$pristine" "$results"
"$bin/bench/corpus/tagvale_corpus_tool" make "$pristine/files" "$files" --size "$audio"
small=$((files / 10))
"$bin/bench/corpus/tagvale_corpus_tool" make "$root/small/files" "$small" --size "$audio"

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
make_data "$root/small-rules" "$root/small/files" "Bench Album" "Bench Artist"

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
done
measure tagvale-small-pass1 "$bin/tagvale" --run-now --data-dir "$root/small-rules"

median() {  # FILE COLUMN
  cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo
echo "$files files of about $audio bytes of audio, $repeats repeats; medians"
printf "%-22s %10s %14s\n" "program" "seconds" "max RSS KiB"
for name in tagvale-pass1 tagvale-pass2 tagvale-pass3 floor taglib-pass1 taglib-pass2 taglib-pass3; do
  printf "%-22s %10s %14s\n" "$name" "$(median "$results/$name" 1)" "$(median "$results/$name" 2)"
done
printf "%-22s %10s %14s\n" "tagvale-pass1 ($small)" "$(median "$results/tagvale-small-pass1" 1)" \
  "$(median "$results/tagvale-small-pass1" 2)"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
echo
echo "tagvale pass 2 / floor:        $(ratio "$(median "$results/tagvale-pass2" 1)" "$(median "$results/floor" 1)")  (target: at most 2)"
echo "tagvale pass 2 / TagLib pass 2: $(ratio "$(median "$results/tagvale-pass2" 1)" "$(median "$results/taglib-pass2" 1)")  (target: below 1)"
echo "tagvale pass 1 / TagLib pass 1: $(ratio "$(median "$results/tagvale-pass1" 1)" "$(median "$results/taglib-pass1" 1)")"
echo "tagvale pass 3 / TagLib pass 3: $(ratio "$(median "$results/tagvale-pass3" 1)" "$(median "$results/taglib-pass3" 1)")"
