#!/usr/bin/env bash
# Times `tagvale --run-now` over a generated corpus in three passes, next to
# the floor programs (bench/floor_tagger.cpp) and a small TagLib-based program
# making the same four edits, and prints medians, ratios side by side with
# their targets, and peak memory; then runs over very many small files for
# peak memory and the time per file at scale. Figures go to bench/README.md.
#   bench/run_bench.sh [FILES] [REPEATS] [AUDIO_BYTES] [SCALE_FILES] [SCALE_BASE]
#
# Pass 1: the first run over fresh files: every tag grows (album, artist,
#         title and track set by the rules; the generated tags have no padding).
#         Beside it the durable floor: the same new files (copies of the files
#         as pass 1 left them) written beside the old ones, one syncfs, renames.
# Pass 2: a run over changed rules: every tag changes and fits in place.
# Pass 3: the same rules again, after a run that has read once more what
#         pass 2 wrote (a file the run wrote is read by the next run, which
#         finds it right): nothing to change, nothing read. Beside it the floor
#         (open, read the tag area, write it back, close) over a copy of the
#         same files, with a warm page cache and, where the machine lets us drop
#         it, a cold one (written back and dropped before each program).
# Start-up: a run over a collection whose folder holds no file.
# Scale: SCALE_FILES and SCALE_BASE small files in one collection (in /dev/shm
#         where there is one): pass 1 and pass 3, peak memory and time per file.
set -euo pipefail
cd "$(dirname "$0")/.."

files=${1:-10000}
repeats=${2:-3}
audio=${3:-100000}
scale_files=${4:-1000000}
scale_base=${5:-100000}
scale_audio=1000
# Past the margin within which a run does not trust a file's change time.
margin=2.1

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
floor_copy=$root/floor-copy
results=$root/results
many=$root/many
if [[ -d /dev/shm && -w /dev/shm ]]; then many=$(mktemp -d /dev/shm/tagvale-bench.XXXXXX); fi
trap 'rm -rf "$many"' EXIT
rm -rf "$root"
mkdir -p "$pristine" "$results" "$root/empty"
"$bin/bench/corpus/tagvale_corpus_tool" make "$pristine/files" "$files" --size "$audio" >/dev/null

can_drop=no
if sync && echo 3 2>/dev/null >/proc/sys/vm/drop_caches; then can_drop=yes; fi
drop_caches() {
  sync
  echo 3 >/proc/sys/vm/drop_caches
}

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
make_data "$root/empty-rules" "$root/empty" "Bench Album" "Bench Artist"

# Runs a command, appending "seconds max-RSS-KiB user-seconds system-seconds"
# to results/NAME.
measure() {  # NAME COMMAND...
  local name=$1
  shift
  sync
  if ! /usr/bin/time -f "%e %M %U %S" -o "$results/$name.last" "$@" >/dev/null; then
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
  measure durable-floor "$bin/bench/floor_tagger" --durable "$work/files"
  measure tagvale-pass2 "$bin/tagvale" --run-now --data-dir "$root/rules2"
  sleep "$margin"
  "$bin/tagvale" --run-now --data-dir "$root/rules2" >/dev/null
  measure tagvale-pass3 "$bin/tagvale" --run-now --data-dir "$root/rules2"
  rm -rf "$floor_copy"
  cp -a "$work" "$floor_copy"
  measure floor "$bin/bench/floor_tagger" "$floor_copy/files"
  if [[ $can_drop == yes ]]; then
    drop_caches
    measure tagvale-pass3-cold "$bin/tagvale" --run-now --data-dir "$root/rules2"
    drop_caches
    measure floor-cold "$bin/bench/floor_tagger" "$floor_copy/files"
  fi

  fresh_copy
  measure taglib-pass1 "$bin/bench/taglib_tagger" "Bench Album" "Bench Artist" "$work/files"
  measure taglib-pass2 "$bin/bench/taglib_tagger" "Bench Album, second edition" \
    "Bench Artist and Guests" "$work/files"
  measure taglib-pass3 "$bin/bench/taglib_tagger" "Bench Album, second edition" \
    "Bench Artist and Guests" "$work/files"
  measure start-up "$bin/tagvale" --run-now --data-dir "$root/empty-rules"
done

# Pass 1, the settling run and pass 3 over COUNT small files, as NAME-pass1/3.
scale_run() {  # NAME COUNT
  echo "scale: $2 small files" >&2
  rm -rf "$many/files"
  "$bin/bench/corpus/tagvale_corpus_tool" make "$many/files" "$2" --size "$scale_audio" >/dev/null
  make_data "$root/$1-rules" "$many/files" "Bench Album" "Bench Artist"
  measure "$1-pass1" "$bin/tagvale" --run-now --data-dir "$root/$1-rules"
  sleep "$margin"
  "$bin/tagvale" --run-now --data-dir "$root/$1-rules" >/dev/null
  measure "$1-pass3" "$bin/tagvale" --run-now --data-dir "$root/$1-rules"
  rm -rf "$many/files"
}
if ((scale_files > 0)); then
  scale_run scale-base "$scale_base"
  scale_run scale "$scale_files"
fi

median() {  # FILE COLUMN
  cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
seconds() { median "$results/$1" 1; }
mebibytes() { awk -v k="$(median "$results/$1" 2)" 'BEGIN { printf "%.1f", k / 1024 }'; }
cpu() { paste -d' ' <(cut -d' ' -f3 "$results/$1") <(cut -d' ' -f4 "$results/$1") | awk '{ print $1 + $2 }' >"$results/$1-cpu"; median "$results/$1-cpu" 1; }
# The median of the ratios of each repeat: the two programs of a repeat run
# minutes apart at most, while a VM's speed may drift between repeats.
ratio() {  # NAME OVER [COLUMN]
  local column=${3:-1} a=$1 b=$2
  if [[ $column == cpu ]]; then cpu "$1" >/dev/null; cpu "$2" >/dev/null; a=$1-cpu b=$2-cpu column=1; fi
  paste -d' ' <(cut -d' ' -f"$column" "$results/$a") <(cut -d' ' -f"$column" "$results/$b") |
    awk '{ print ($2 > 0 ? $1 / $2 : 0) }' >"$results/$a-over-$b"
  median "$results/$a-over-$b" 1 | awk '{ printf "%.2f", $1 }'
}
row() { [[ -s $results/$2 ]] && printf "%-44s %9s %9s %9s\n" "$1" "$(seconds "$2")" "$(cpu "$2")" "$(mebibytes "$2")"; }
target() { printf "%-52s %7s   %s\n" "$1" "$2" "$3"; }

echo
echo "$files files of about $audio bytes of audio, $repeats repeats; medians"
printf "%-44s %9s %9s %9s\n" "program" "seconds" "CPU s" "peak MiB"
row "tagvale pass 1 (tags grow)" tagvale-pass1
row "durable floor (copies, one syncfs, renames)" durable-floor
row "tagvale pass 2 (in place)" tagvale-pass2
row "tagvale pass 3 (nothing to change), warm" tagvale-pass3
row "floor, warm" floor
row "tagvale pass 3, cold" tagvale-pass3-cold
row "floor, cold" floor-cold
row "TagLib pass 1" taglib-pass1
row "TagLib pass 2" taglib-pass2
row "TagLib pass 3" taglib-pass3
row "tagvale start-up (empty folder)" start-up
row "tagvale pass 1, $scale_base small files" scale-base-pass1
row "tagvale pass 3, $scale_base small files" scale-base-pass3
row "tagvale pass 1, $scale_files small files" scale-pass1
row "tagvale pass 3, $scale_files small files" scale-pass3

echo
echo "targets: ratios are medians of the ratios of each repeat"
target "pass 3 warm / floor warm" "$(ratio tagvale-pass3 floor)" "at most 0.5"
if [[ $can_drop == yes ]]; then
  target "pass 3 cold / floor cold" "$(ratio tagvale-pass3-cold floor-cold)" "at most 0.25"
else
  target "pass 3 cold / floor cold" "-" "at most 0.25: this machine cannot drop its page cache"
fi
target "pass 2 / TagLib pass 2" "$(ratio tagvale-pass2 taglib-pass2)" "at most 0.7"
target "pass 1 / durable floor" "$(ratio tagvale-pass1 durable-floor)" "at most 1.2"
target "pass 1 CPU / TagLib pass 1 CPU" "$(ratio tagvale-pass1 taglib-pass1 cpu)" "at most 0.4"
if ((scale_files > 0)); then
  target "peak memory, pass 1 over $scale_files files (MiB)" "$(mebibytes scale-pass1)" "under 256"
  target "peak memory, pass 3 over $scale_files files (MiB)" "$(mebibytes scale-pass3)" "under 256"
  per_file=$(awk -v a="$(seconds scale-pass3)" -v n="$scale_files" -v b="$(seconds scale-base-pass3)" \
    -v m="$scale_base" 'BEGIN { printf "%.2f", (a / n) / (b / m) }')
  target "pass 3 time per file, $scale_files / $scale_base files" "$per_file" "at most 1.3"
fi
