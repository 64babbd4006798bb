#!/usr/bin/env bash
# Runs each fuzz target for a short while (60 s by default, the three side by
# side) under ASan and UBSan: the tag reader from the shared corpus of real
# files when it is there, every target from small seeds made here otherwise.
# Any finding (a crash, a sanitizer report, a broken promise the target
# checks) fails the check; its input is kept in build-fuzz/findings/.
#   tools/fuzz_smoke.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

tools/ensure_packages.sh clang libclang-rt-14-dev cmake make qt6-base-dev

targets=(tag_reader_fuzzer settings_loader_fuzzer activity_loader_fuzzer)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DTAGVALE_FUZZ=ON -DTAGVALE_TESTS=OFF \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]}"

seeds=build-fuzz/seeds
rm -rf "$seeds" && mkdir -p "$seeds"/{tag_reader_fuzzer,settings_loader_fuzzer,activity_loader_fuzzer}
# An ID3v2.3 tag with a title, then an MPEG audio frame of silence.
{
  printf 'ID3\x03\x00\x00\x00\x00\x00\x10TIT2\x00\x00\x00\x06\x00\x00\x00Title'
  printf '\xff\xfb\x90\x64'
  head -c 413 /dev/zero
} > "$seeds"/tag_reader_fuzzer/tagged.mp3
# A settings file with the schedule and one collection.
cat > "$seeds"/settings_loader_fuzzer/settings.xml <<'XML'
<?xml version="1.0" encoding="utf-8"?>
<ID3Updater><Global><ScheduledFrequency>Weekly</ScheduledFrequency><Every>1</Every><Weekday>Monday</Weekday></Global><Podcast><MP3Folder>/music/show</MP3Folder><PodcastName>Show</PodcastName><MP3ArtistReplacement>Artist</MP3ArtistReplacement><OverrideMP3Artist>True</OverrideMP3Artist><MP3AlbumReplacement>Album</MP3AlbumReplacement><OverrideMP3Title>False</OverrideMP3Title><PrefixMP3TitleWithDate>True</PrefixMP3TitleWithDate><ResortTrackNo>False</ResortTrackNo><OverrideMP3Album>True</OverrideMP3Album></Podcast></ID3Updater>
XML
# An activity file with one item: the collection marker, a list of named
# values (text, a true flag), the list's and the collection's end bytes.
printf '\x0e\x01\x0dMP3Collection\x06\x04Show\x06Folder\x06\x06/music\x14OverrideID3TagArtist\x09\x00\x00' \
  > "$seeds"/activity_loader_fuzzer/activity.dat

corpus=${TAGVALE_CORPUS:-../shared/corpus}
pids=()
for target in "${targets[@]}"; do
  inputs=("$seeds/$target")
  [[ $target == tag_reader_fuzzer && -d $corpus ]] && inputs+=("$corpus")
  mkdir -p build-fuzz/corpus/"$target" build-fuzz/findings
  # The first folder gathers the inputs found; the others are only read.
  build-fuzz/fuzz/"$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build-fuzz/findings/"$target"- \
    build-fuzz/corpus/"$target" "${inputs[@]}" > build-fuzz/"$target".log 2>&1 &
  pids+=($!)
done
failed=()
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz_smoke: ${targets[$i]}: $(grep -E '^stat::number_of_executed_units' build-fuzz/"${targets[$i]}".log | tr -dc 0-9) inputs, no finding"
  else
    failed+=("${targets[$i]}")
    tail -n 40 build-fuzz/"${targets[$i]}".log >&2
  fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzz_smoke: findings in ${failed[*]} (inputs in build-fuzz/findings/)" >&2
  exit 1
fi
