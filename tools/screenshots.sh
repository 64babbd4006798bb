#!/usr/bin/env bash
# Takes the README's pictures of the tray program under Xvfb, with trayer as
# the notification area (an XEmbed tray, so the program draws its own menu and
# balloons) and xdotool as the user: the welcome page with the start balloon,
# the tray menu with its side bar, and the alert after a run. A manual tool,
# not part of ./test.sh.
#   tools/screenshots.sh [BUILD_DIR]     (pictures go to docs/)
set -euo pipefail
cd "$(dirname "$0")/.."

tools/ensure_packages.sh xvfb trayer xdotool imagemagick
build=${1:-build}
if [[ ! -x $build/tagvale || ! -x $build/bench/corpus/tagvale_corpus_tool ]]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAGVALE_TESTS=OFF >/dev/null
  cmake --build "$build" --parallel "$(nproc)" --target tagvale tagvale_corpus_tool >/dev/null
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export DISPLAY=:${TAGVALE_SCREENSHOT_DISPLAY:-57}
Xvfb "$DISPLAY" -screen 0 1024x640x24 -nolisten tcp &
pids+=($!)
sleep 1
trayer --edge bottom --align right --widthtype request --height 28 --transparent false \
  --SetDockType true &
pids+=($!)
sleep 1

# A data folder of its own: two collections of generated files, a daily
# schedule (so no first-start schedule dialog), and no INI file, so that the
# welcome page opens.
corpus=$build/bench/corpus/tagvale_corpus_tool
"$corpus" make "$work/Morning Show" 6 --size 20000
"$corpus" make "$work/Tech Talk" 5 --size 20000 --first 6
mkdir -p "$work/data" "$work/runtime" "$work/cache"
chmod 700 "$work/runtime"
podcast() {  # name, override flags for artist, title, date, track, album
  printf '<Podcast><MP3Folder>%s</MP3Folder><PodcastName>%s</PodcastName>' "$work/$1" "$1"
  printf '<MP3ArtistReplacement>The Morning Crew</MP3ArtistReplacement><OverrideMP3Artist>%s</OverrideMP3Artist>' "$2"
  printf '<MP3AlbumReplacement>%s 2024</MP3AlbumReplacement><OverrideMP3Title>%s</OverrideMP3Title>' "$1" "$3"
  printf '<PrefixMP3TitleWithDate>%s</PrefixMP3TitleWithDate><ResortTrackNo>%s</ResortTrackNo>' "$4" "$5"
  printf '<OverrideMP3Album>%s</OverrideMP3Album></Podcast>' "$6"
}
{
  printf '<?xml version="1.0" encoding="utf-8"?>\n<ID3Updater><Global>'
  printf '<ScheduledFrequency>Daily</ScheduledFrequency><Every>07:30:00 AM</Every></Global>'
  podcast "Morning Show" True True False True True
  podcast "Tech Talk" False False True False False
  printf '</ID3Updater>'
} >"$work/data/DI3DedUrizezi.xml"

XDG_RUNTIME_DIR=$work/runtime XDG_CACHE_HOME=$work/cache "$build/tagvale" --data-dir "$work/data" &
tagvale=$!
pids+=("$tagvale")

mkdir -p docs
shot() {  # file, geometry of the part of the screen to keep
  import -window root -crop "$2" +repage "docs/$1"
  echo "docs/$1"
}
wait_for_window() {
  for _ in $(seq 50); do
    xdotool search --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  echo "no window '$1' appeared" >&2
  return 1
}

# The welcome page, with the start balloon over the tray icon.
wait_for_window "Welcome to Tagvale"
sleep 1.5
shot welcome-page.png 1024x640+0+0
shot start-balloon.png 150x110+874+530
welcome=$(xdotool search --name "Welcome to Tagvale" | sed -n 1p)
xdotool mousemove --window "$welcome" 666 476 click 1
sleep 5.5  # the balloon's 5000 ms

# The tray menu, "Run Now" under the mouse.
read -r x y width height < <(
  for window in $(xdotool search --class trayer); do
    xdotool getwindowgeometry --shell "$window" | tr '\n' ' ' |
      sed -E 's/.*X=([0-9]+) Y=([0-9]+) WIDTH=([0-9]+) HEIGHT=([0-9]+).*/\1 \2 \3 \4/'
    echo
  done | sort -k3,3n | tail -1
)
icon_x=$((x + width / 2))
icon_y=$((y + height / 2))
xdotool mousemove "$icon_x" "$icon_y" click 3
sleep 1
menu=
for window in $(xdotool search --onlyvisible --class tagvale); do
  if [[ $(xdotool getwindowgeometry --shell "$window") == *HEIGHT=1[0-9][0-9]* ]]; then
    menu=$window
  fi
done
eval "$(xdotool getwindowgeometry --shell "$menu")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 55))
sleep 0.5
shot tray-menu.png "$((WIDTH + 40))x$((HEIGHT + 40))+$((X - 20))+$((Y - 20))"

# "Run Now": the alert after the run.
xdotool click 1
sleep 0.9
shot run-alert.png 640x140+384+500

xdotool mousemove "$icon_x" "$icon_y" click 3
sleep 1
xdotool mousemove $((X + WIDTH / 2)) $((Y + 100)) click 1  # "Shut Down"
wait "$tagvale"
