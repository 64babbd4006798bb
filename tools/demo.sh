#!/usr/bin/env bash
# The demo: a data folder with two MP3 collections of generated files (tags of
# ID3v2.2, 2.3, 2.4 and none), one tag update run, and each file's tag before
# and after it.
#   tools/demo.sh [BUILD_DIR]     (./run.sh --demo builds and calls it)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
tagvale=$build/tagvale
corpus=$build/bench/corpus/tagvale_corpus_tool
demo=$PWD/demo

rm -rf "$demo"
mkdir -p "$demo/data"
"$corpus" make "$demo/Morning Show" 6 --size 20000
"$corpus" make "$demo/Tech; Talk" 5 --size 20000 --first 6
# Episodes recorded on 12 March 2024: the date the second collection puts in
# front of their titles.
touch -d "2024-03-12 09:00" "$demo/Tech; Talk"/*

# Two collections: the first renumbers its tracks, sets album and artist and
# takes titles from the file names; the second puts the file's date in front
# of each title and leaves the rest alone.
cat > "$demo/data/DI3DedUrizezi.xml" <<XML
<?xml version="1.0" encoding="utf-8"?>
<ID3Updater><Global><ScheduledFrequency>Daily</ScheduledFrequency><Every>07:30:00 AM</Every></Global><Podcast><MP3Folder>$demo/Morning Show</MP3Folder><PodcastName>Morning Show</PodcastName><MP3ArtistReplacement>The Morning Crew</MP3ArtistReplacement><OverrideMP3Artist>True</OverrideMP3Artist><MP3AlbumReplacement>Morning Show 2024</MP3AlbumReplacement><OverrideMP3Title>True</OverrideMP3Title><PrefixMP3TitleWithDate>False</PrefixMP3TitleWithDate><ResortTrackNo>True</ResortTrackNo><OverrideMP3Album>True</OverrideMP3Album></Podcast><Podcast><MP3Folder>$demo/Tech; Talk</MP3Folder><PodcastName>Tech; Talk</PodcastName><MP3ArtistReplacement></MP3ArtistReplacement><OverrideMP3Artist>False</OverrideMP3Artist><MP3AlbumReplacement></MP3AlbumReplacement><OverrideMP3Title>False</OverrideMP3Title><PrefixMP3TitleWithDate>True</PrefixMP3TitleWithDate><ResortTrackNo>False</ResortTrackNo><OverrideMP3Album>False</OverrideMP3Album></Podcast></ID3Updater>
XML

show_tags() {
  for folder in "$demo/Morning Show" "$demo/Tech; Talk"; do
    echo "== $(basename "$folder")"
    "$corpus" show "$folder"/*
  done
}

echo "### Tags before the run"
show_tags
echo
echo "### tagvale --run-now --data-dir $demo/data"
status=0
"$tagvale" --run-now --data-dir "$demo/data" || status=$?
echo "(exit code $status)"
echo
echo "### Tags after the run"
show_tags
exit "$status"
