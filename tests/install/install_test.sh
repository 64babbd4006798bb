#!/usr/bin/env bash
# The installed program: `cmake --install` into a temporary prefix, the files
# desktops and package managers look for, and the program run from there.
#   install_test.sh CMAKE BUILD_DIR CORPUS_TOOL VERSION MODULE   (registered with CTest)
# MODULE: the tray program's module as installed, relative to the prefix.
set -euo pipefail
cmake=$1 build=$2 corpus_tool=$3 version=$4 module=$5

work=$(mktemp -d)
tray_pid=
cleanup() {
  [[ -z $tray_pid ]] || kill "$tray_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# A space in the prefix: the autostart entry has to quote the program's path.
prefix="$work/install prefix"
tagvale="$prefix/bin/tagvale"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

echo "-- installed files"
# One desktop id names the desktop entry, the AppStream component and the
# icon, and the program uses it for its notifications and autostart entry.
id=org.tagvale.Tagvale
desktop=share/applications/$id.desktop metainfo=share/metainfo/$id.metainfo.xml
files=(bin/tagvale "$module" "$desktop" "$metainfo"
  share/man/man1/tagvale.1.gz share/bash-completion/completions/tagvale
  share/doc/tagvale/README.md share/doc/tagvale/LICENSE share/doc/tagvale/copyright
  share/doc/tagvale/changelog.gz share/icons/hicolor/scalable/apps/$id.svg
  lib/systemd/user/tagvale-watch.service)
for size in 16 22 24 32 48 64 128 256; do
  files+=("share/icons/hicolor/${size}x$size/apps/$id.png")
done
for file in "${files[@]}"; do
  [[ -f "$prefix/$file" ]] || fail "not installed: $file"
done

# Every library the installed files need is in the system's folders: no run
# path, least of all one into the build tree.
for file in bin/tagvale "$module"; do
  runpath=$(readelf -d "$prefix/$file" | grep -E '\((RPATH|RUNPATH)\)' || true)
  [[ -z $runpath ]] || fail "$file carries a run path: $runpath"
done

echo "-- validators"
desktop_check=$(desktop-file-validate "$prefix/$desktop" 2>&1) || fail "desktop-file-validate: $desktop_check"
[[ -z $desktop_check ]] || fail "desktop-file-validate has remarks: $desktop_check"
# Errors and warnings fail it; pedantic remarks (capitals in the id, no list
# of releases) are only shown.
appstreamcli validate --no-net "$prefix/$metainfo" || fail "appstreamcli validate reports errors or warnings"
grep -qx "Icon=$id" "$prefix/$desktop" || fail "the desktop entry's icon is not $id"
grep -qF "<id>$id</id>" "$prefix/$metainfo" || fail "the AppStream id is not $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/$metainfo" ||
  fail "the AppStream component does not launch $id.desktop"

echo "-- manual page"
manual=$(gzip -dc "$prefix/share/man/man1/tagvale.1.gz" | sed 's/\\-/-/g')
for section in NAME SYNOPSIS DESCRIPTION '"DATA FOLDER"' FILES '"EXIT STATUS"' EXAMPLES; do
  grep -qx ".SH $section" <<<"$manual" || fail "manual page has no section $section"
done
# Every option and command of --help is in it: the page is made from that text.
while read -r option; do
  grep -qF -- "$option" <<<"$manual" || fail "manual page lacks $option"
done < <("$tagvale" --help | sed -nE 's/^  (--[a-z-]+|tags [a-z]+) .*/\1/p')
for text in DI3DedUrizezi.xml Tagvale.dat .INI "--run-now >>" OnCalendar tagvale-watch.service; do
  grep -qF -- "$text" <<<"$manual" || fail "manual page lacks $text"
done

echo "-- the installed program"
[[ $("$tagvale" --version) == "tagvale $version" ]] || fail "--version"

# A collection of generated files whose album the run sets.
make_collection() {  # FOLDER SETTINGS_FOLDER ALBUM
  "$corpus_tool" make "$1" 3 --size 20000 >/dev/null
  mkdir -p "$2"
  cat >"$2/DI3DedUrizezi.xml" <<XML
<?xml version="1.0" encoding="utf-8"?>
<ID3Updater><Global><ScheduledFrequency>Daily</ScheduledFrequency><Every>07:30:00 AM</Every></Global><Podcast><MP3Folder>$1</MP3Folder><PodcastName>Show</PodcastName><MP3ArtistReplacement></MP3ArtistReplacement><OverrideMP3Artist>False</OverrideMP3Artist><MP3AlbumReplacement>$3</MP3AlbumReplacement><OverrideMP3Title>False</OverrideMP3Title><PrefixMP3TitleWithDate>False</PrefixMP3TitleWithDate><ResortTrackNo>False</ResortTrackNo><OverrideMP3Album>True</OverrideMP3Album></Podcast></ID3Updater>
XML
}
albums_set() {  # FOLDER ALBUM: how many files carry the album
  "$tagvale" tags show "$1"/* | grep -cF "text=\"$2\"" || true
}

make_collection "$work/music" "$work/data" "Chosen Folder"
"$tagvale" --run-now --data-dir "$work/data" >/dev/null || fail "--run-now --data-dir"
[[ $(albums_set "$work/music" "Chosen Folder") == 3 ]] || fail "the run did not tag the files"

# Without --data-dir an installed program uses the configuration folder,
# though its own folder is writable here.
config="$work/config"
make_collection "$work/music2" "$config/Tagvale" "Configuration Folder"
listing() { (cd "$prefix" && find . -printf '%p %s %T@\n' | sort); }
before=$(listing)
HOME="$work/home" XDG_CONFIG_HOME="$config" "$tagvale" --run-now >/dev/null ||
  fail "--run-now without --data-dir"
[[ $(listing) == "$before" ]] || fail "a run without --data-dir wrote into the prefix"
# The settings were read from there: the files carry its album.
[[ $(albums_set "$work/music2" "Configuration Folder") == 3 ]] ||
  fail "the run without --data-dir did not use the configuration folder"

echo "-- the tray program from the installed module"
# The installed program finds its module in its library folder: the tray
# program starts (it holds its lock once its window is up) and a second copy
# ends.
runtime="$work/runtime"
mkdir -m 700 "$runtime"
tray=(env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM=offscreen
  XDG_RUNTIME_DIR="$runtime" XDG_CACHE_HOME="$work/cache" ASAN_OPTIONS=detect_leaks=0
  "$tagvale" --data-dir "$work/tray data")
# A simple command: its process id is the program's (env executes it in place).
"${tray[@]}" >/dev/null 2>"$work/tray.err" &
tray_pid=$!
for _ in $(seq 600); do
  [[ -e $runtime/Tagvale.lock ]] || ! kill -0 "$tray_pid" 2>/dev/null && break
  sleep 0.1
done
[[ -e $runtime/Tagvale.lock ]] || fail "the tray program did not start: $(cat "$work/tray.err")"
"${tray[@]}" || fail "a second copy of the tray program did not end with 0"
kill "$tray_pid"
wait "$tray_pid" || true
tray_pid=

echo "-- the watch as a user service"
unit="$prefix/lib/systemd/user/tagvale-watch.service"
# Installed, not enabled: nothing links to it from a .wants folder.
[[ -z $(find "$prefix" -path '*.wants*') ]] || fail "the watch service is enabled when installed"
exec_start=$(sed -n 's/^ExecStart=//p' "$unit")
[[ $exec_start == "\"$tagvale\" --watch" ]] || fail "watch service ExecStart line: $exec_start"
grep -qx "WantedBy=default.target" "$unit" || fail "the watch service is not wanted by the session"
# The service's command: it tags what is there and ends on SIGTERM with 0.
make_collection "$work/music3" "$work/watch data" "Watched Folder"
"$tagvale" --watch --data-dir "$work/watch data" >"$work/watch.out" 2>&1 &
watch_pid=$!
for _ in $(seq 600); do
  grep -q "Processing completed" "$work/watch.out" && break
  sleep 0.1
done
kill -TERM "$watch_pid"
wait "$watch_pid" || fail "--watch did not end with 0 on SIGTERM: $(cat "$work/watch.out")"
[[ $(albums_set "$work/music3" "Watched Folder") == 3 ]] || fail "--watch did not tag the files"

echo "-- start at login"
entry="$config/autostart/$id.desktop"
autostart() { XDG_CONFIG_HOME="$config" "$tagvale" --autostart "$@"; }
[[ $(autostart) == off ]] || fail "autostart is on before it was switched on"
[[ $(autostart on) == "on: $entry" ]] || fail "--autostart on"
desktop-file-validate "$entry" || fail "desktop-file-validate reports errors in the autostart entry"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[[ $exec_line == "\"$tagvale\"" ]] || fail "autostart Exec line: $exec_line"
# The Exec line's quoting is the shell's for a path like this one.
[[ $(eval "$exec_line --version") == "tagvale $version" ]] || fail "the Exec line does not start the program"
[[ $(autostart) == "on: $entry" ]] || fail "autostart query after on"
[[ $(autostart off) == off && ! -e $entry ]] || fail "--autostart off"

echo "-- bash completion"
(
  source "$prefix/share/bash-completion/completions/tagvale"
  COMP_WORDS=(tagvale --auto) COMP_CWORD=1
  _tagvale
  [[ ${COMPREPLY[*]} == --autostart ]]
) || fail "bash completion"

echo "-- all passed"
