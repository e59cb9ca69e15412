#!/usr/bin/env bash
# The real line designer on the screens of small laptops, 1366×768 and
# 1280×720, each with a 40 px panel along its foot and a window manager that
# draws title bars (openbox): the whole window, its frame included, lies
# within the screen's available area, in English and in Russian, on a first
# start and when it reopens after it was closed on a larger screen.
#
# Usage: smoke_designer_fit.sh LIRVO_DESIGNER XWIN OPENBOX
# Starts its own virtual displays (xvfb-run), one per screen size. Set
# LIRVO_SHOTS to a folder to keep a screenshot of every start there.
set -u
inner_run=false
if [ "${1:-}" = --inner ]; then
  inner_run=true
  shift
fi
designer=$1
xwin=$2
openbox=$3
self=$(readlink -f "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ------------------------------------------------------------ on one display
# inner MODE NAME LOCALE...: runs under xvfb-run; MODE is "fit" (with the
# window manager: start, check the frame, end) or "close-large" (without one:
# start, check the window is taller than the small screens, close it as a
# user does so it remembers its place).
inner() {
  local mode=$1 name=$2
  shift 2
  local pids=()
  cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"; }
  trap cleanup EXIT
  wait_for() { # predicate, seconds
    local deadline=$((SECONDS + $2))
    while [ $SECONDS -lt $deadline ]; do
      if eval "$1"; then return 0; fi
      sleep 0.2
    done
    return 1
  }
  fail() { echo "FAIL: $1"; xwininfo -root -tree | grep -i lirvo; exit 1; }
  # The designer's main window: the top-level window of its class that is
  # larger than Qt's hidden helpers.
  window_id() {
    xwininfo -root -tree | grep -F '("lirvo-designer" "lirvo-designer")' |
      awk '{ for (i = 1; i <= NF; ++i) if ($i ~ /^[0-9]+x[0-9]+[-+]/) { split($i, a, "[x+-]")
               if (a[1] > 100 && a[2] > 100) { print $1; exit } } }'
  }
  geometry() { # id -> "x y w h" of the inside, in root coordinates
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                             /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
  }
  extents() { # id -> "left right top bottom" of the frame the window manager drew
    xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ','
  }
  settled() { # the window is managed and has kept its place for a moment
    id=$(window_id)
    [ -n "$id" ] || return 1
    if [ "$mode" = fit ]; then [ -n "$(extents "$id")" ] || return 1; fi
    local now
    now="$(geometry "$id")"
    [ "$now" = "${last:-}" ] && return 0
    last=$now
    return 1
  }

  if [ "$mode" = fit ]; then
    cat > "$work/rc.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <!-- a taskbar along the foot of the screen -->
  <margins><top>0</top><bottom>40</bottom><left>0</left><right>0</right></margins>
</openbox_config>
EOF
    "$openbox" --config-file "$work/rc.xml" > "$work/openbox.log" 2>&1 &
    pids+=($!)
    wait_for 'xprop -root _NET_WORKAREA 2>/dev/null | grep -q "="' 30 || fail "openbox did not start: $(cat "$work/openbox.log")"
  fi
  local screen
  screen=$(xwininfo -root | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w "x" h}')

  for locale in "$@"; do
    LC_ALL=$locale "$designer" > "$work/designer.log" 2>&1 &
    local pid=$!
    pids+=($pid)
    last=
    wait_for settled 20 || fail "no settled window on $screen under $locale"
    read -r x y w h <<< "$(geometry "$id")"
    if [ -n "${LIRVO_SHOTS:-}" ]; then
      mkdir -p "$LIRVO_SHOTS" && import -window root "$LIRVO_SHOTS/designer-$name-$screen-${locale%%.*}.png"
    fi
    if [ "$mode" = close-large ]; then
      echo "$name $screen $locale: window ${w}x${h}+${x}+${y}"
      # Reopening on the small screens only tests something if this is
      # taller than they are.
      [ "$h" -gt 768 ] || fail "the window on $screen is only $h px tall"
      local title
      title=$(LC_ALL=C.UTF-8 "$xwin" list | grep -F 'Lirvo' | head -1)
      "$xwin" close "$title" || fail "could not ask '$title' to close"
      wait_for '! kill -0 $pid 2>/dev/null' 10 || fail "the designer did not end when its window closed"
      wait "$pid" || fail "the designer ended with an error"
      continue
    fi
    read -r left right top bottom <<< "$(extents "$id")"
    read -r ax ay aw ah <<< "$(xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | tr -d ',' | cut -d' ' -f1-4)"
    [ "$ah" -lt "${screen#*x}" ] || fail "the panel took no room: available ${aw}x${ah}"
    local fx=$((x - left)) fy=$((y - top)) fw=$((w + left + right)) fh=$((h + top + bottom))
    echo "$name $screen $locale: available ${aw}x${ah}+${ax}+${ay}, window ${w}x${h}+${x}+${y}, frame ${fw}x${fh}+${fx}+${fy}"
    [ "$fx" -ge "$ax" ] && [ "$fy" -ge "$ay" ] && [ $((fx + fw)) -le $((ax + aw)) ] && [ $((fy + fh)) -le $((ay + ah)) ] ||
      fail "the frame ${fw}x${fh}+${fx}+${fy} is not within the available ${aw}x${ah}+${ax}+${ay}"
    kill "$pid"
    wait "$pid" 2>/dev/null
  done
  echo "ok"
}

if $inner_run; then
  shift 3
  inner "$@"
  exit $?
fi

# ------------------------------------------------------------ the screens
on_screen() { # size, mode, name, locales...
  local size=$1
  shift
  xvfb-run -a -s "-screen 0 ${size}x24" "$self" --inner "$designer" "$xwin" "$openbox" "$@" ||
    { echo "FAIL on $size: $*"; exit 1; }
}
locales=(C.UTF-8 ru_RU.UTF-8)

# The window manager's and Qt's files go to the test's own folder too.
export XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# A first start: no remembered place.
export XDG_CONFIG_HOME=$work/first
on_screen 1366x768 fit first "${locales[@]}"
on_screen 1280x720 fit first "${locales[@]}"

# Closed on a large screen, then opened on the small ones.
export XDG_CONFIG_HOME=$work/reopen
on_screen 1280x1024 close-large large C.UTF-8
[ -s "$XDG_CONFIG_HOME/Lirvo/lirvo-designer.conf" ] || { echo "FAIL: no settings were saved"; exit 1; }
on_screen 1366x768 fit reopened "${locales[@]}"
on_screen 1280x720 fit reopened "${locales[@]}"
echo "PASS"
