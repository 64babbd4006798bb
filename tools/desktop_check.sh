#!/usr/bin/env bash
# The tray program on a real desktop, as a user meets it: a virtual display
# with xfwm4 (its compositor on) and xfce4-panel as the notification area, the
# program once as an XEmbed tray icon and once as a StatusNotifierItem. For
# each it checks that
#   - the alert after the start-up run fades in step by step, stays about
#     1.4 s at full opacity and fades out, while the mouse is left still;
#   - the start balloon stands at the icon (XEmbed), or the desktop's
#     notification is withdrawn when the run ends (StatusNotifierItem);
#   - an Hourly schedule with the welcome page open starts one run, not more;
#   - when the panel is killed the commands window comes, and when the panel
#     is back the icon returns;
#   - with the Schedule dialog open the icon's menu opens, and its Shut Down
#     ends the program.
# Installs what it needs from Debian, ends every process it started, and
# exits non-zero with a message on the first failure. The desktop and the
# helpers that look at it are in tools/desktop_session.sh.
#   tools/desktop_check.sh [PROGRAM]      (default: build-test/tagvale)
set -euo pipefail
program=$(realpath "${1:-$(dirname "$0")/../build-test/tagvale}")
cd "$(dirname "$0")/.."

session_name="desktop check"
source tools/desktop_session.sh
[[ -x $program ]] || fail "no program at $program (build it first)"
started=$SECONDS
start_session

# --- One program, one tray kind --------------------------------------------

# An MP3 file: an ID3v2.3 tag with a title, then a few silent MPEG frames.
make_mp3() {
  {
    printf 'ID3\x03\x00\x00\x00\x00\x00\x11TIT2\x00\x00\x00\x07\x00\x00\x00%s' "$2"
    for _ in 1 2 3 4; do printf '\xff\xfb\x90\x64'; head -c 413 /dev/zero; done
  } >"$1"
}

check_tray_kind() {
  local kind=$1 dir=$work/$1
  mkdir -p "$dir/data" "$dir/runtime" "$dir/Show"
  chmod 700 "$dir/runtime"
  make_mp3 "$dir/Show/01 Intro.mp3" Intro1
  make_mp3 "$dir/Show/02 News.mp3" News12
  make_mp3 "$dir/Show/03 Outro.mp3" Outro1
  # An Hourly schedule and no INI file: the welcome page opens, and the
  # start-up tick lets one run start while it is open.
  cat >"$dir/data/DI3DedUrizezi.xml" <<XML
<?xml version="1.0" encoding="utf-8"?>
<ID3Updater><Global><ScheduledFrequency>Hourly</ScheduledFrequency><Every>1</Every></Global><Podcast><MP3Folder>$dir/Show</MP3Folder><PodcastName>Show</PodcastName><MP3ArtistReplacement>Crew</MP3ArtistReplacement><OverrideMP3Artist>True</OverrideMP3Artist><MP3AlbumReplacement>Show</MP3AlbumReplacement><OverrideMP3Title>True</OverrideMP3Title><PrefixMP3TitleWithDate>False</PrefixMP3TitleWithDate><ResortTrackNo>True</ResortTrackNo><OverrideMP3Album>True</OverrideMP3Album></Podcast></ID3Updater>
XML

  # Without a session bus Qt finds no StatusNotifierItem host and docks the
  # icon in the XEmbed tray the same panel offers.
  local program_bus=$bus
  [[ $kind == xembed ]] && program_bus=unix:path=$work/no-bus
  # Every window's opacity changes as the X server gets them, from before
  # the program starts.
  local x11=$dir/windows.x11
  python3 "$session_tools/x11_probe.py" windows >"$x11" &
  local recorder=$!
  pids+=("$recorder")
  wait_for 30 "the window recorder did not start" grep '^ready' "$x11"
  program_log=$dir/program.log
  local start
  start=$(now_ms)
  DBUS_SESSION_BUS_ADDRESS=$program_bus XDG_RUNTIME_DIR=$dir/runtime QT_QPA_PLATFORM=xcb \
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 "$program" --data-dir "$dir/data" \
    >"$program_log" 2>&1 &
  local program_pid=$!
  pids+=("$program_pid")

  # Until the welcome page has been open for ten seconds, a note of the
  # program's windows (see program_windows) and of the desktop's
  # notifications every few hundredths of a second.
  local seen=$dir/windows.log
  : >"$seen"
  (
    welcome_at=0
    while :; do
      now=$(($(now_ms) - start))
      windows=$(program_windows)
      [[ -z $windows ]] || sed "s/^/$now /" <<<"$windows" >>"$seen"
      windows_of xfce4-notifyd | sed "s/^/$now notification /" >>"$seen"
      ((welcome_at > 0)) || ! grep -q ' Welcome to Tagvale$' <<<"$windows" || welcome_at=$now
      ((welcome_at > 0 && now - welcome_at >= 10000 || now >= 60000)) && break
      sleep 0.03
    done
  ) &
  local watcher=$!
  pids+=("$watcher")
  reap "$watcher"
  kill "$recorder"
  reap "$recorder"

  # The alert: the first window as wide as an alert.
  local alert
  alert=$(awk -v width="$alert_width" '$2 == "create" && $4 == width && !n++ {print $3}' "$x11")
  [[ -n $alert ]] || fail "[$kind] no alert after the start-up run"
  # Rising in steps, full for about 1400 ms, falling in steps. Held back
  # until the alert's end, every step would reach the X server at once.
  local fade
  fade=$(awk -v alert="$alert" -v start="$start" '
    $2 == "opacity" && $3 == alert {
      t = $1 - start
      v = $4 / 4294967295
      if (v > 0.999) { if (!full) full = t; line = line sprintf(" 1.0@%d", t); next }
      if (full && !after) after = t
      if (!full) up++; else down++
      line = line sprintf(" %.1f@%d", v, t)
    }
    END {
      printf "%s|%d\n", line, after - full
      exit !(up >= 3 && down >= 3 && after - full >= 1200 && after - full <= 2000)
    }' "$x11") || fail "[$kind] the alert did not fade in, stay and fade out;" \
    "opacity at ms after the start:${fade%|*}"
  note "[$kind] alert opacity at ms after the start:${fade%|*} (full for ${fade##*|} ms)"

  local runs
  runs=$(awk -v width="$alert_width" '$2 == "create" && $4 == width' "$x11" | wc -l)
  ((runs <= 1)) || fail "[$kind] $runs runs with the welcome page open for 10 s"
  note "[$kind] $runs run with the welcome page open for 10 s"

  if [[ $kind == xembed ]]; then
    # Every sighting of the start balloon within 100 pixels of the icon.
    local far
    far=$(awk '
      NR == FNR { if ($2 == "icon") { ix = $4; iy = $5; iw = $6; ih = $7 } next }
      $2 == "balloon" && !first { first = $3 }
      $2 == "balloon" && $3 == first {
        dx = $4 > ix + iw ? $4 - ix - iw : ix > $4 + $6 ? ix - $4 - $6 : 0
        dy = $5 > iy + ih ? $5 - iy - ih : iy > $5 + $7 ? iy - $5 - $7 : 0
        d = int(sqrt(dx * dx + dy * dy))
        printf "%s at %d,%d size %dx%d, %d px from the icon at %d,%d, %d ms after the start\n", \
          (d > 100 ? "FAR" : "near"), $4, $5, $6, $7, d, ix, iy, $1
      }' "$seen" "$seen")
    [[ -n $far ]] || fail "[$kind] no start balloon seen"
    ! grep -q '^FAR' <<<"$far" || fail "[$kind] start balloon away from the icon: $(grep -m1 FAR <<<"$far")"
    note "[$kind] start balloon $(head -n 1 <<<"$far" | cut -d' ' -f2-)"
  else
    # The desktop's notifications: shown, and none left a second after the
    # run's alert (the "Processing" one is withdrawn at the finish).
    grep -q ' notification ' "$seen" || fail "[$kind] no desktop notification seen"
    local alert_at left
    alert_at=$(awk '$2 == "alert" {print $1; exit}' "$seen")
    left=$(awk -v t=$((alert_at + 1000)) '$1 > t && $2 == "notification"' "$seen" | wc -l)
    ((left == 0)) || fail "[$kind] a notification still showing a second after the run ended"
    local item
    item=$(item_of "$program_pid") || fail "[$kind] no StatusNotifierItem of the program"
    note "[$kind] notifications shown and withdrawn at the run's end; icon $item"
  fi

  # The panel goes away and comes back.
  stop_panel
  wait_for 10 "[$kind] no commands window after the panel ended" has_window commands
  start_panel
  if [[ $kind == xembed ]]; then
    wait_for 15 "[$kind] the icon did not come back with the panel" has_window icon
  else
    wait_for 15 "[$kind] the icon did not come back with the panel" item_of "$program_pid"
  fi
  wait_for 10 "[$kind] the commands window stayed with the panel back" eval '! has_window commands'
  note "[$kind] panel killed: commands window; panel back: icon back"

  # Close the welcome page, open Schedule from the icon's menu, then Shut
  # Down from the menu while the Schedule dialog is open.
  local id
  id=$(xdotool search --onlyvisible --name '^Welcome to Tagvale$' | awk 'NR == 1')
  [[ -n $id ]] || fail "[$kind] the welcome page is not open"
  xdotool mousemove --window "$id" 666 476 click 1
  wait_for 10 "[$kind] the welcome page did not close" eval '! xdotool search --onlyvisible --name "^Welcome to Tagvale\$" >/dev/null'
  local icon_x icon_y
  if [[ $kind == xembed ]]; then
    read -r icon_x icon_y < <(program_windows | awk '$1 == "icon" && !n++ {print $3 + int($5 / 2), $4 + int($6 / 2)}')
  else
    # The panel's notification area, where the panel draws the only item.
    read -r icon_x icon_y < <(windows_of wrapper | awk -v top="${panel#* }" '
      $3 >= int(top) && !n++ {print $2 + int($4 / 2), $3 + int($5 / 2)}')
  fi
  # A window the window manager activates just after the click closes the
  # menu again, as it would for a user: one more click then.
  open_menu() {
    local try
    for try in 1 2 3; do
      xdotool mousemove "$icon_x" "$icon_y" click 3
      local until=$((SECONDS + 3))
      while ((SECONDS < until)); do
        menu_open && return 0
        sleep 0.1
      done
    done
    fail "[$kind] the icon's menu did not open$1"
  }
  open_menu ""
  xdotool key Down Return # Schedule
  wait_for 10 "[$kind] the Schedule dialog did not open" xdotool search --onlyvisible --name '^Schedule$'
  local schedule
  schedule=$(xdotool search --onlyvisible --name '^Schedule$' | awk 'NR == 1')
  wait_for 10 "[$kind] the Schedule dialog did not become active" \
    eval '[[ $(xdotool getactivewindow) == "$schedule" ]]'
  open_menu " while the Schedule dialog is open"
  xdotool key Down Down Down Down Down Down Return # Shut Down
  local deadline=$((SECONDS + 20))
  while kill -0 "$program_pid" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "[$kind] Shut Down did not end the program"
    sleep 0.1
  done
  local status=0
  wait "$program_pid" || status=$?
  reap "$program_pid"
  ((status == 0)) || fail "[$kind] the program ended with exit code $status"
  note "[$kind] menu opened with the Schedule dialog open; Shut Down ended the program"
}

check_tray_kind xembed
check_tray_kind sni
note "passed in $((SECONDS - started)) s"
