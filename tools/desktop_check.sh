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
# exits non-zero with a message on the first failure. (With pipefail on, a
# pipe never ends in "grep -q" or an early "exit": the writer would die of
# SIGPIPE and the pipe fail.)
#   tools/desktop_check.sh [PROGRAM]      (default: build-test/tagvale)
# TAGVALE_CHECK_DISPLAY=N uses display :N instead of the first free one;
# TAGVALE_CHECK_KEEP=1 keeps the logs and window notes in the work folder.
set -euo pipefail
program=$(realpath "${1:-$(dirname "$0")/../build-test/tagvale}")
cd "$(dirname "$0")/.."

tools/ensure_packages.sh xvfb xdotool x11-utils xfwm4 xfce4-panel xfce4-notifyd dbus-daemon \
  dbus-bin python3

work=$(mktemp -d /tmp/tagvale-desktop-check.XXXXXX)
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [[ -n ${TAGVALE_CHECK_KEEP:-} ]]; then echo "desktop check: files kept in $work"; else rm -rf "$work"; fi
}
# Waits for a process this script started and ended, and forgets its number.
reap() {
  wait "$1" 2>/dev/null || true
  local kept=() pid
  for pid in "${pids[@]}"; do [[ $pid == "$1" ]] || kept+=("$pid"); done
  pids=("${kept[@]}")
}
trap cleanup EXIT

started=$SECONDS
note() { echo "desktop check: $*"; }
fail() {
  echo "desktop check: FAILED: $*" >&2
  if [[ -s ${program_log:-} ]]; then
    echo "--- the program's output (last lines):" >&2
    tail -n 20 "$program_log" >&2
  fi
  exit 1
}
[[ -x $program ]] || fail "no program at $program (build it first)"

# wait_for SECONDS WHAT COMMAND...: runs COMMAND until it succeeds.
wait_for() {
  local seconds=$1 what=$2
  local deadline=$((SECONDS + seconds))
  shift 2
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || fail "$what (waited $seconds s)"
    sleep 0.1
  done
}
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# A desktop of its own: home, configuration and runtime folders, display, bus.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
export XDG_DATA_HOME=$work/data-home XDG_RUNTIME_DIR=$work/runtime NO_AT_BRIDGE=1
unset QT_QPA_PLATFORM SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# The first free display, or the one TAGVALE_CHECK_DISPLAY names.
if [[ -n ${TAGVALE_CHECK_DISPLAY:-} ]]; then
  echo "$TAGVALE_CHECK_DISPLAY" >"$work/display"
  Xvfb ":$TAGVALE_CHECK_DISPLAY" -screen 0 1280x800x24 -nolisten tcp 2>"$work/xvfb.log" &
else
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
fi
pids+=($!)
wait_for 10 "Xvfb did not start" test -s "$work/display"
export DISPLAY=:$(head -n 1 "$work/display")
wait_for 10 "Xvfb did not start" eval 'xdpyinfo >/dev/null 2>&1'

bus=unix:path=$work/bus
dbus-daemon --session --nofork --address="$bus" >"$work/dbus.log" 2>&1 &
pids+=($!)
export DBUS_SESSION_BUS_ADDRESS=$bus
bus_call() { dbus-send --session --print-reply "$@" 2>/dev/null; }
wait_for 10 "the session bus did not start" \
  bus_call --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId

cat >"$work/x11.py" <<'PY'
# What the X server knows, through libX11 with ctypes:
#   owner SELECTION   prints the window that owns an X selection (0: none)
#   windows           prints "ready", then, as they happen, the creation (with
#                     its size), the opacity changes and the unmapping of every
#                     top-level window, each line "MS create|opacity|unmap
#                     WINDOW [WIDTH HEIGHT | OPACITY]" with MS the Unix time
#                     in milliseconds. Selecting a new window's property
#                     changes at its creation, it sees every opacity step.
import ctypes, sys, time

x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XInternAtom.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XGetSelectionOwner.restype = ctypes.c_ulong
x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
    ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong))]
x.XFree.argtypes = [ctypes.c_void_p]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

display = x.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")

if sys.argv[1] == "owner":
    print(x.XGetSelectionOwner(display, x.XInternAtom(display, sys.argv[2].encode(), 0)))
    sys.exit(0)

# Windows that are gone before they are looked at raise errors: ignore them.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ERROR_HANDLER(lambda display, error: 0)
x.XSetErrorHandler(ignore_errors)

CREATE_NOTIFY, UNMAP_NOTIFY, PROPERTY_NOTIFY = 16, 18, 28
SUBSTRUCTURE_NOTIFY_MASK, PROPERTY_CHANGE_MASK = 1 << 19, 1 << 22
opacity = x.XInternAtom(display, b"_NET_WM_WINDOW_OPACITY", 0)
x.XSelectInput(display, x.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
x.XSync(display, 0)
print("ready", flush=True)
event = (ctypes.c_long * 24)()
fields = ctypes.cast(event, ctypes.POINTER(ctypes.c_int))

def say(*words):
    print(int(time.time() * 1000), *words, flush=True)

while True:
    x.XNextEvent(display, event)
    kind = event[0] & 0xFFFFFFFF
    if kind == CREATE_NOTIFY:  # parent, window, then x, y, width, height as ints
        window = event[5]
        x.XSelectInput(display, window, PROPERTY_CHANGE_MASK)
        say("create", window, fields[14], fields[15])
    elif kind == UNMAP_NOTIFY:  # event window, window
        say("unmap", event[5])
    elif kind == PROPERTY_NOTIFY and event[5] == opacity:  # window, atom
        window = event[4]
        kind_, format_, count, left = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ulong)()
        if x.XGetWindowProperty(display, window, opacity, 0, 1, 0, 0, ctypes.byref(kind_),
                                ctypes.byref(format_), ctypes.byref(count), ctypes.byref(left),
                                ctypes.byref(data)) == 0 and data:
            if count.value == 1:
                say("opacity", window, data[0] & 0xFFFFFFFF)
            x.XFree(data)
PY
# Whether an X selection (the compositor's, the tray's) has an owner.
owned() { [[ $(python3 "$work/x11.py" owner "$1") != 0 ]]; }

xfwm4 --compositor=on --sm-client-disable >"$work/xfwm4.log" 2>&1 &
pids+=($!)
wait_for 10 "xfwm4's compositor did not start" owned _NET_WM_CM_S0

# One panel along the bottom: an expanding separator, then the notification
# area (XEmbed and StatusNotifierItem in one plugin).
channel=$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml
mkdir -p "$channel"
cat >"$channel/xfce4-panel.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=10;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="28"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="separator">
      <property name="expand" type="bool" value="true"/>
      <property name="style" type="uint" value="0"/>
    </property>
    <property name="plugin-2" type="string" value="systray">
      <property name="square-icons" type="bool" value="true"/>
    </property>
  </property>
</channel>
XML
watcher_there() {
  bus_call --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.kde.StatusNotifierWatcher | grep 'boolean true' >/dev/null
}
panel_pid= panel=
start_panel() {
  xfce4-panel >>"$work/panel.log" 2>&1 &
  panel_pid=$!
  pids+=("$panel_pid")
  wait_for 20 "the panel's notification area did not start" \
    eval 'owned _NET_SYSTEM_TRAY_S0 && watcher_there'
  # The panel's place: "X Y WIDTH HEIGHT".
  panel_place() {
    panel=$(windows_of xfce4-panel | awk '$7 == "DOCK" && !n++ {print $2, $3, $4, $5}')
    [[ -n $panel ]]
  }
  wait_for 10 "the panel did not show" panel_place
}
stop_panel() {
  kill "$panel_pid"
  reap "$panel_pid"
  wait_for 10 "the panel did not end" eval '! owned _NET_SYSTEM_TRAY_S0 && ! watcher_there'
}

# --- What is on the screen -------------------------------------------------

# "ID X Y WIDTH HEIGHT OVERRIDE TYPE NAME" for each mapped window of a class.
windows_of() {
  local id info
  for id in $(xdotool search --onlyvisible --class "$1" 2>/dev/null); do
    # A window may be gone before it is looked at.
    info=$(xwininfo -id "$id" 2>/dev/null && xprop -id "$id" _NET_WM_WINDOW_TYPE WM_NAME 2>/dev/null) ||
      continue
    awk -v id="$id" '
      /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
      /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} /Override Redirect State/ {o = $NF}
      /^_NET_WM_WINDOW_TYPE\(ATOM\) = / {
        split(substr($0, index($0, "= ") + 2), t, ", "); type = t[1]; sub(/^_NET_WM_WINDOW_TYPE_/, "", type)
      }
      /^WM_NAME\(/ {name = substr($0, index($0, "= ") + 2); gsub(/"/, "", name)}
      END {print id, x, y, w, h, o, (type == "" ? "none" : type), name}' <<<"$info"
  done
}
# The program's own windows, sorted into kinds by what the window system says
# of them: its icon inside the panel (XEmbed), tooltips (balloons and the
# alert, which is 600 pixels wide), menus, the commands window, dialogs.
# Each line: KIND ID X Y WIDTH HEIGHT OVERRIDE TYPE NAME.
readonly alert_width=600
program_windows() {
  windows_of tagvale | awk -v panel="$panel" -v alert="$alert_width" '
    BEGIN {split(panel, p, " ")}
    {
      inside = $2 >= p[1] && $3 >= p[2] && $2 + $4 <= p[1] + p[3] && $3 + $5 <= p[2] + p[4]
      kind = inside ? "icon" : $7 == "TOOLTIP" ? ($4 == alert ? "alert" : "balloon") \
           : $6 == "yes" ? "menu" : $8 == "Tagvale" ? "commands" : "dialog"
      print kind, $0
    }'
}
has_window() { program_windows | grep "^$1 " >/dev/null; }
# A menu of the icon: the program's own (XEmbed) or the panel's (StatusNotifierItem).
menu_open() {
  has_window menu || windows_of wrapper | grep ' POPUP_MENU ' >/dev/null
}

# The StatusNotifierItem the watcher lists for process $1.
item_of() {
  local item
  for item in $(bus_call --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
    string:RegisteredStatusNotifierItems | grep -o '"[^"]*"' | tr -d '"'); do
    if bus_call --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetConnectionUnixProcessID \
      "string:${item%%/*}" | grep "uint32 $1\$" >/dev/null; then
      echo "$item"
      return 0
    fi
  done
  return 1
}

start_panel
note "display $DISPLAY with xfwm4 (compositor on) and xfce4-panel ready"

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
  python3 "$work/x11.py" windows >"$x11" &
  local recorder=$!
  pids+=("$recorder")
  wait_for 10 "the window recorder did not start" grep '^ready' "$x11"
  program_log=$dir/program.log
  local start
  start=$(now_ms)
  DBUS_SESSION_BUS_ADDRESS=$program_bus XDG_RUNTIME_DIR=$dir/runtime QT_QPA_PLATFORM=xcb \
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 "$program" --data-dir "$dir/data" \
    >"$program_log" 2>&1 &
  local program_pid=$!
  pids+=("$program_pid")

  # Ten seconds from the start with the welcome page open, with a note of
  # the program's windows (see program_windows) and of the desktop's
  # notifications every few hundredths of a second.
  local seen=$dir/windows.log
  : >"$seen"
  (
    while (($(now_ms) - start < 10000)); do
      program_windows | sed "s/^/$(($(now_ms) - start)) /" >>"$seen"
      windows_of xfce4-notifyd | sed "s/^/$(($(now_ms) - start)) notification /" >>"$seen"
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
  ((runs <= 1)) || fail "[$kind] $runs runs in the first 10 s with the welcome page open"
  note "[$kind] $runs run in the first 10 s with the welcome page open"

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
  xdotool key Down Down Down Down Down Return # Shut Down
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
