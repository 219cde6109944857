# A desktop for one test: the program run on a private X server (Xvfb on a
# display it picks itself), under the openbox window manager unless asked
# otherwise, with a HOME of its own, driven with xdotool as a user drives it.
# Sourced by each case script (tests/desktop/*_test.sh), which then reads:
#
#   desktop_start [--no-wm]          X server (+ window manager: WM_PID), private HOME
#   mkdir "$HOME_DIR/Documents"      ... whatever the case needs in its HOME
#   write_miter FILE OD [WALL]      a joint file to open (joint_files.sh)
#   program_start [arguments...]     the program, until its frame is active
#   program_stop                     ends it (a case may start it again)
#   keys alt+p / key_opens_popup alt+p / wait_window_named "^Print$"
#   wait_window_active "^Print$"     ... until it has the keyboard
#   wait_until "what" command...     a condition, with a hang guard
#   active_window_changes            how often the window manager moved the activation
#   fail "why"                       ends the case as failed
#
# Everything started here is ended when the case ends, however it ends.
# Cases count what happened; they never judge by time. Each wait has a bound
# (DESKTOP_WAIT seconds) that only a hang reaches.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/joint_files.sh"

DESKTOP_WAIT="${DESKTOP_WAIT:-90}"
PROGRAM="${TUBRIX_PROGRAM:?TUBRIX_PROGRAM names the program to run}"
WORK_DIR="$(mktemp -d "${TMPDIR:-/tmp}/tubrix-desktop.XXXXXX")"
HOME_DIR="$WORK_DIR/home"
mkdir -p "$HOME_DIR"
desktop_pids=()
program_pid=""
WM_PID=""
FRAME=""

desktop_cleanup() {
    local pid
    for pid in "${desktop_pids[@]}"; do
        kill -9 "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$WORK_DIR"
}
trap desktop_cleanup EXIT
trap 'exit 124' TERM INT HUP

fail() {
    echo "FAIL: $*" >&2
    local log
    for log in "$WORK_DIR"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; } >&2
    done
    if [ -n "${DISPLAY:-}" ] && command -v import >/dev/null && [ -n "${DESKTOP_SHOT:-}" ]; then
        import -display "$DISPLAY" -window root "$DESKTOP_SHOT" 2>/dev/null || true
    fi
    exit 1
}

# A tool the desktop needs and the machine lacks skips the case (ctest's 77);
# ./test.sh installs them.
for tool in Xvfb openbox xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2; exit 77; }
done

# wait_until "what" command...: runs command until it succeeds.
wait_until() {
    local what="$1"; shift
    local tries=$((DESKTOP_WAIT * 20))
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "waited ${DESKTOP_WAIT} s for $what"
        [ -z "$program_pid" ] || kill -0 "$program_pid" 2>/dev/null || fail "the program ended while waiting for $what"
        sleep 0.05
    done
}

desktop_start() {
    local wm=1 attempt
    [ "${1:-}" = "--no-wm" ] && wm=0
    # X servers started at once elsewhere on the machine may pick the same
    # display; the one that loses it ends, and so does a window manager
    # started on it. Such a start is made again.
    for attempt in 1 2 3 4 5; do
        desktop_attempt "$wm" && break
        [ "$attempt" -lt 5 ] || fail "no desktop of its own would start in $attempt attempts"
        echo "desktop start $attempt: the X server or the window manager ended; starting again" >&2
    done
    # The activations the window manager makes, one line each, from now on.
    xprop -root -spy _NET_ACTIVE_WINDOW >"$WORK_DIR/activations" 2>/dev/null </dev/null &
    desktop_pids+=($!)
}

# desktop_attempt wm: an X server (and the window manager when wm is 1);
# false when either has ended before the desktop is ready.
desktop_attempt() {
    local fifo="$WORK_DIR/display" xpid
    rm -f "$fifo"
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fifo" >"$WORK_DIR/xvfb.log" 2>&1 </dev/null &
    xpid=$!
    desktop_pids+=("$xpid")
    wait_until "the X server to choose its display" x_chose_or_ended "$fifo" "$xpid"
    kill -0 "$xpid" 2>/dev/null || return 1
    export DISPLAY=":$(head -n1 "$fifo")"
    wait_until "the X server to answer" x_answers_or_ended "$xpid"
    kill -0 "$xpid" 2>/dev/null || return 1
    [ "$1" = 1 ] || return 0
    HOME="$HOME_DIR" openbox --sm-disable >"$WORK_DIR/openbox.log" 2>&1 </dev/null &
    WM_PID=$!
    desktop_pids+=("$WM_PID")
    wait_until "the window manager to take the screen" wm_running_or_ended "$xpid"
    kill -0 "$xpid" 2>/dev/null && kill -0 "$WM_PID" 2>/dev/null && wm_running || {
        kill -9 "$WM_PID" "$xpid" 2>/dev/null || true
        return 1
    }
}

x_chose_or_ended() { test -s "$1" || ! kill -0 "$2" 2>/dev/null; }
x_answers_or_ended() { xprop -root -len 1 >/dev/null 2>&1 || ! kill -0 "$1" 2>/dev/null; }
wm_running_or_ended() { wm_running || ! kill -0 "$WM_PID" 2>/dev/null || ! kill -0 "$1" 2>/dev/null; }

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# program_start [arguments...]: the program on this desktop, until its frame
# is shown and active; FRAME holds the frame's X window.
program_start() {
    HOME="$HOME_DIR" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK_DIR" \
        "$PROGRAM" "$@" >"$WORK_DIR/program.log" 2>&1 </dev/null &
    program_pid=$!
    desktop_pids+=("$program_pid")
    wait_until "the program's frame" frame_shown
    FRAME="$(windows_named '^Tubrix$' | head -n1)"
    if wm_running; then
        wait_until "the frame to be active" frame_active
    else
        xdotool windowfocus --sync "$FRAME"
    fi
    xdotool mousemove --window "$FRAME" 400 300
}

# program_stop: ends the program, so that a case can start it again on the
# same desktop and HOME.
program_stop() {
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
}

frame_shown() { [ -n "$(windows_named '^Tubrix$')" ]; }
frame_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$FRAME" ]; }

# The program's visible top-level windows whose title matches the pattern.
windows_named() { xdotool search --all --onlyvisible --pid "$program_pid" --name "$1" 2>/dev/null || true; }

window_named_shown() { [ -n "$(windows_named "$1")" ]; }
wait_window_named() { wait_until "a window named $1" window_named_shown "$1"; }

# wait_window_active pattern: until a window of that title has the keyboard.
# Keys sent before the window manager has given it the focus go to the
# window that had it.
window_named_active() {
    local active
    active="$(xdotool getactivewindow 2>/dev/null)" || return 1
    windows_named "$1" | grep -qx "$active"
}
wait_window_active() { wait_until "the window named $1 to be active" window_named_active "$1"; }

keys() { xdotool key --clearmodifiers "$@"; }

# key_opens_popup keys...: the keys, then a wait until a new window of the
# program shows (a menu, a dialog).
key_opens_popup() {
    local before
    before="$(xdotool search --onlyvisible --class tubrix 2>/dev/null | sort | tr '\n' ' ')"
    keys "$@"
    wait_until "a window after $*" new_window_since "$before"
}
new_window_since() {
    local now
    now="$(xdotool search --onlyvisible --class tubrix 2>/dev/null | sort | tr '\n' ' ')"
    [ "$now" != "$1" ] && [ -n "$now" ]
}

# How often the window manager has moved the activation since the desktop
# started (the root window's _NET_ACTIVE_WINDOW, one change per line).
active_window_changes() { wc -l <"$WORK_DIR/activations"; }
