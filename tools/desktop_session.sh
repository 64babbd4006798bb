# A desktop of its own for the scripts that look at the tray program as a
# user would (tools/desktop_check.sh, tools/screenshots.sh): a virtual display
# with xfwm4 (its compositor on) and xfce4-panel as the notification area
# (one plugin for XEmbed and StatusNotifierItem icons), a session bus with
# the desktop's notification server, home and configuration folders of its
# own, and helpers that tell what is on the screen. Sourced by those scripts,
# which set session_name (the prefix of their messages) and call
# start_session; every process started is ended when the script exits.
# TAGVALE_CHECK_DISPLAY=N uses display :N instead of the first free one;
# TAGVALE_CHECK_KEEP=1 keeps the logs and window notes in the work folder.
# (With pipefail on, a pipe never ends in "grep -q" or an early "exit": the
# writer would die of SIGPIPE and the pipe fail.)

session_tools=$(dirname "${BASH_SOURCE[0]}")
session_packages=(xvfb xdotool x11-utils xfwm4 xfce4-panel xfce4-notifyd dbus-daemon dbus-bin python3)
work= pids=() panel_pid= panel=

note() { echo "$session_name: $*"; }
fail() {
  echo "$session_name: FAILED: $*" >&2
  if [[ -s ${program_log:-} ]]; then
    echo "--- the program's output (last lines):" >&2
    tail -n 20 "$program_log" >&2
  fi
  exit 1
}
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [[ -n $work ]] || return 0
  if [[ -n ${TAGVALE_CHECK_KEEP:-} ]]; then note "files kept in $work"; else rm -rf "$work"; fi
}
# Waits for a process this script started and ended, and forgets its number.
reap() {
  wait "$1" 2>/dev/null || true
  local kept=() pid
  for pid in "${pids[@]}"; do [[ $pid == "$1" ]] || kept+=("$pid"); done
  pids=("${kept[@]}")
}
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
bus_call() { dbus-send --session --print-reply "$@" 2>/dev/null; }
# Whether an X selection (the compositor's, the tray's) has an owner.
owned() { [[ $(python3 "$session_tools/x11_probe.py" owner "$1") != 0 ]]; }

start_session() {
  tools/ensure_packages.sh "${session_packages[@]}"
  work=$(mktemp -d /tmp/tagvale-desktop.XXXXXX)
  trap cleanup EXIT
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
  wait_for 10 "Xvfb did not start" xdpyinfo

  bus=unix:path=$work/bus
  dbus-daemon --session --nofork --address="$bus" >"$work/dbus.log" 2>&1 &
  pids+=($!)
  export DBUS_SESSION_BUS_ADDRESS=$bus
  wait_for 10 "the session bus did not start" \
    bus_call --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId

  xfwm4 --compositor=on --sm-client-disable >"$work/xfwm4.log" 2>&1 &
  pids+=($!)
  wait_for 30 "xfwm4's compositor did not start" owned _NET_WM_CM_S0

  # One panel along the bottom: an expanding separator, then the
  # notification area.
  local channel=$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml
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
  start_panel
  note "display $DISPLAY with xfwm4 (compositor on) and xfce4-panel ready"
}

watcher_there() {
  bus_call --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.kde.StatusNotifierWatcher | grep 'boolean true' >/dev/null
}
panel_pid= panel=
start_panel() {
  xfce4-panel >>"$work/panel.log" 2>&1 &
  panel_pid=$!
  pids+=("$panel_pid")
  # A first start on a fresh machine takes its time.
  wait_for 60 "the panel's notification area did not start" \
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

