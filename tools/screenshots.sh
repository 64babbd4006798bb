#!/usr/bin/env bash
# Takes the README's pictures of the tray program on an Xfce desktop (the one
# of tools/desktop_session.sh: xfwm4 with its compositor, xfce4-panel) with
# xdotool as the user. Once as an XEmbed icon, where the program draws its own
# menu and balloons: the welcome page with the start balloon, the menu with
# its side bar, the alert after a run, the commands window while the panel
# is away. Once as a StatusNotifierItem, where the panel draws the menu and
# the desktop shows the notifications. A manual tool, not part of ./test.sh.
#   tools/screenshots.sh [BUILD_DIR]     (default build/; pictures go to docs/)
set -euo pipefail
cd "$(dirname "$0")/.."

session_name=screenshots
source tools/desktop_session.sh
session_packages+=(imagemagick)
build=${1:-build}
if [[ ! -x $build/tagvale || ! -x $build/bench/corpus/tagvale_corpus_tool ]]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAGVALE_TESTS=OFF >/dev/null
  cmake --build "$build" --parallel "$(nproc)" --target tagvale tagvale_corpus_tool >/dev/null
fi
start_session

# A data folder for each tray kind: two collections of generated files, a
# daily schedule (so no first-start schedule dialog), and no INI file, so
# that the welcome page opens.
make_data() { # folder of the collections, data folder in it
  local base=$1 data=$1/data
  local corpus=$build/bench/corpus/tagvale_corpus_tool
  "$corpus" make "$base/Morning Show" 6 --size 20000 >/dev/null
  "$corpus" make "$base/Tech Talk" 5 --size 20000 --first 6 >/dev/null
  mkdir -p "$data"
  podcast() { # name, override flags for artist, title, date, track, album
    printf '<Podcast><MP3Folder>%s</MP3Folder><PodcastName>%s</PodcastName>' "$base/$1" "$1"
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
  } >"$data/DI3DedUrizezi.xml"
}

program_pid=
start_program() { # tray kind, data folder
  local program_bus=$DBUS_SESSION_BUS_ADDRESS
  [[ $1 == xembed ]] && program_bus=unix:path=$work/no-bus
  mkdir -p "$work/$1-runtime"
  chmod 700 "$work/$1-runtime"
  program_log=$work/$1.log
  DBUS_SESSION_BUS_ADDRESS=$program_bus XDG_RUNTIME_DIR=$work/$1-runtime QT_QPA_PLATFORM=xcb \
    ASAN_OPTIONS=detect_leaks=0 "$build/tagvale" --data-dir "$2" >"$program_log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
}
shut_down() {
  open_menu
  xdotool key Down Down Down Down Down Down Return # Shut Down
  wait_for 20 "Shut Down did not end the program" eval '! kill -0 "$program_pid"'
  reap "$program_pid"
}

mkdir -p docs
shot() { # file, geometry of the part of the screen to keep
  import -window root -crop "$2" +repage "docs/$1"
  echo "docs/$1"
}
icon_x= icon_y=
find_icon() { # tray kind
  if [[ $1 == xembed ]]; then
    read -r icon_x icon_y < <(program_windows | awk '$1 == "icon" && !n++ {print $3 + int($5 / 2), $4 + int($6 / 2)}')
  else
    read -r icon_x icon_y < <(windows_of wrapper | awk -v top="${panel#* }" '
      $3 >= int(top) && !n++ {print $2 + int($4 / 2), $3 + int($5 / 2)}')
  fi
  [[ -n $icon_x ]]
}
open_menu() {
  xdotool mousemove "$icon_x" "$icon_y" click 3
  wait_for 10 "the icon's menu did not open" menu_open
  sleep 0.3 # drawn
}
close_welcome() {
  local id
  id=$(xdotool search --onlyvisible --name '^Welcome to Tagvale$' | awk 'NR == 1')
  xdotool mousemove --window "$id" 666 476 click 1
  wait_for 10 "the welcome page did not close" eval '! xdotool search --onlyvisible --name "^Welcome to Tagvale\$"'
}

# XEmbed: the program draws its menu and balloons.
make_data "$work/xembed"
start_program xembed "$work/xembed/data"
wait_for 20 "no welcome page" xdotool search --onlyvisible --name '^Welcome to Tagvale$'
wait_for 10 "no start balloon" has_window balloon
sleep 0.5 # drawn
find_icon xembed
shot welcome-page.png 1280x800+0+0
# The bottom right corner: the icon and the balloon over it.
shot start-balloon.png "$((1280 - icon_x + 190))x$((800 - icon_y + 115))+$((icon_x - 190))+$((icon_y - 115))"
close_welcome
wait_for 10 "the start balloon stayed" eval '! has_window balloon'

open_menu
eval "$(program_windows | awk '$1 == "menu" && !n++ {printf "X=%d Y=%d WIDTH=%d HEIGHT=%d", $3, $4, $5, $6}')"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 77)) # "Run Now" under the mouse
sleep 0.5
shot tray-menu.png "$((WIDTH + 40))x$((HEIGHT + 50))+$((X - 20))+$((Y - 20))"
xdotool click 1 # Run Now
wait_for 20 "no alert after Run Now" has_window alert
sleep 0.6 # faded in
eval "$(program_windows | awk '$1 == "alert" && !n++ {printf "X=%d Y=%d WIDTH=%d HEIGHT=%d", $3, $4, $5, $6}')"
shot run-alert.png "$((WIDTH + 40))x$((HEIGHT + 40))+$((X - 40))+$((Y - 20))"
wait_for 10 "the alert stayed" eval '! has_window alert'

stop_panel
wait_for 10 "no commands window after the panel ended" has_window commands
sleep 0.5
eval "$(program_windows | awk '$1 == "commands" && !n++ {printf "X=%d Y=%d WIDTH=%d HEIGHT=%d", $3, $4, $5, $6}')"
shot commands-window.png "$((WIDTH + 40))x$((HEIGHT + 70))+$((X - 20))+$((Y - 50))"
start_panel
wait_for 15 "the icon did not come back" has_window icon
find_icon xembed
shut_down

# StatusNotifierItem: the panel draws the menu, the desktop the notifications.
make_data "$work/sni"
start_program sni "$work/sni/data"
wait_for 20 "no desktop notification" eval 'windows_of xfce4-notifyd | grep . >/dev/null'
sleep 0.5
eval "$(windows_of xfce4-notifyd | awk '!n++ {printf "X=%d Y=%d WIDTH=%d HEIGHT=%d", $2, $3, $4, $5}')"
shot notification-sni.png "$((WIDTH + 20))x$((HEIGHT + 20))+$((X - 10))+$((Y - 10))"
close_welcome
wait_for 20 "the icon was not registered" item_of "$program_pid"
find_icon sni
open_menu
eval "$(windows_of wrapper | awk '$7 == "POPUP_MENU" && !n++ {printf "X=%d Y=%d WIDTH=%d HEIGHT=%d", $2, $3, $4, $5}')"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 70))
sleep 0.5
shot tray-menu-sni.png "$((WIDTH + 40))x$((HEIGHT + 50))+$((X - 20))+$((Y - 20))"
xdotool key Escape
shut_down
