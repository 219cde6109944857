#!/usr/bin/env bash
# What a user waits for on a real display: printing a miter's template (OD
# 35 in, some 30 pages, and OD 6.625 in, a few) through Print > first
# template > Print to the built-in PDF printer, and opening a project of 50
# joints, each until the program is idle again. Each runs (desktop_work) on
# Xvfb under openbox, on Xvfb alone and offscreen; the figures are printed
# beside their reference with the ratio, with the window manager's CPU
# during and after the print.
# Run: cmake --build build --target benchmarks tubrix
#      tests/benchmarks/desktop_benchmark.sh [build dir] [runs]
build="$(cd "${1:-build}" && pwd)"
runs="${2:-3}"
limit=120  # seconds a run may take before it counts as hung
work="$build/tests/desktop_work"
[ -x "$work" ] || { echo "no $work: cmake --build $1 --target benchmarks" >&2; exit 1; }
export TUBRIX_PROGRAM="$work"
session="$(dirname "$0")/../desktop/desktop_session.sh"
files="$(mktemp -d)"
trap 'rm -rf "$files"' EXIT

source "$(dirname "$0")/../desktop/joint_files.sh"
for od in 35 6.625; do
    write_miter "$files/miter_$od.kxj" "$od"
done
HOME="$files" QT_QPA_PLATFORM=offscreen "$work" project "$files/fifty.kxj" 50 2>/dev/null ||
    { echo "the project could not be made" >&2; exit 1; }

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
median() { sort -n | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# measure <display: openbox|xvfb|offscreen>: one line per figure (also shown
# raw on stderr as it comes),
# "<name> <wall ms> <cpu ms>" (medians), and for openbox "wm <cpu ms during
# the prints> <cpu ms in the second after each>".
measure() (
    set -euo pipefail
    source "$session"
    if [ "$1" = offscreen ]; then
        export QT_QPA_PLATFORM=offscreen
    else
        [ "$1" = openbox ] && desktop_start || desktop_start --no-wm
        export QT_QPA_PLATFORM=xcb
    fi
    mkdir -p "$HOME_DIR/Documents"
    # The open first: a window manager kept busy by a print would slow it.
    for ((i = 0; i < runs; i++)); do
        HOME="$HOME_DIR" XDG_RUNTIME_DIR="$WORK_DIR" timeout "$limit" "$work" open "$files/fifty.kxj" 2>/dev/null ||
            echo "  $1: an open did not end within $limit s" >&2
    done >"$WORK_DIR/open"
    echo "open $(cut -d' ' -f2 "$WORK_DIR/open" | median) $(cut -d' ' -f3 "$WORK_DIR/open" | median)"
    local wm_during=0 wm_after=0
    for od in 35 6.625; do
        : >"$WORK_DIR/print_$od"
        for ((i = 0; i < runs; i++)); do
            [ -n "$WM_PID" ] && before=$(ticks "$WM_PID")
            HOME="$HOME_DIR" XDG_RUNTIME_DIR="$WORK_DIR" timeout "$limit" "$work" print "$files/miter_$od.kxj" \
                2>/dev/null >>"$WORK_DIR/print_$od" || echo "  $1: a print of OD $od did not end within $limit s" >&2
            if [ -n "$WM_PID" ]; then
                done=$(ticks "$WM_PID"); sleep 1; later=$(ticks "$WM_PID")
                wm_during=$((wm_during + done - before)); wm_after=$((wm_after + later - done))
            fi
        done
        echo "print_$od $(cut -d' ' -f2 "$WORK_DIR/print_$od" | median) $(cut -d' ' -f3 "$WORK_DIR/print_$od" | median)"
    done
    # clock ticks of 10 ms, per run of each size
    [ -n "$WM_PID" ] && echo "wm $((wm_during * 10 / (2 * runs))) $((wm_after * 10 / (2 * runs)))"
    true
)

[ -n "${DESKTOP_BENCH_DEBUG:-}" ] && { measure "$DESKTOP_BENCH_DEBUG"; exit; }
declare -A fig
for display in openbox xvfb offscreen; do
    while read -r name wall cpu; do
        fig[$display.$name]="$wall $cpu"
        echo "  $display $name: $wall $cpu" >&2
    done < <(measure "$display")
done

row() {  # name ours reference goal
    # A figure missing (every run hung) shows as 0 with no ratio.
    awk -v n="$1" -v o="${2:-0}" -v r="${3:-0}" -v g="$4" 'BEGIN {
        ratio = 0; if (r > 0) ratio = o / r
        printf "%-46s %9.1f ms   reference %9.1f ms   ratio %6.2f   (goal <= %s)\n", n, o, r, ratio, g }'
}
first() { echo "${fig[$1]}" | cut -d' ' -f1; }
second() { echo "${fig[$1]}" | cut -d' ' -f2; }

echo "median of $runs runs; load: $(cut -d' ' -f1-3 /proc/loadavg)"
for od in 35 6.625; do
    row "print OD $od, openbox vs no window manager" "$(first openbox.print_$od)" "$(first xvfb.print_$od)" 1.5
    row "  main thread CPU, same" "$(second openbox.print_$od)" "$(second xvfb.print_$od)" 1.5
    row "  openbox vs offscreen" "$(first openbox.print_$od)" "$(first offscreen.print_$od)" "-"
done
printf "%-46s %9s ms during each print, %s ms in the second after (goal < 50 ms: under 5 %%)\n" \
    "window manager CPU" "$(first openbox.wm)" "$(second openbox.wm)"
row "open 50 joints to idle, openbox vs offscreen" "$(first openbox.open)" "$(first offscreen.open)" "1000 ms"
row "  main thread CPU, same" "$(second openbox.open)" "$(second offscreen.open)" "-"
row "  no window manager vs offscreen" "$(first xvfb.open)" "$(first offscreen.open)" "-"
