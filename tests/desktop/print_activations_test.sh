#!/usr/bin/env bash
# Printing a template of some 30 pages under a window manager, as a user
# does it (Print > pipe, then Print in the page dialog, the built-in PDF
# printer): the window manager moves the activation a handful of times (the
# page dialog, the progress dialog, back to the frame), never once per poll
# of the job, and is quiet once the job is over.
source "$(dirname "$0")/desktop_session.sh"

desktop_start
write_miter "$WORK_DIR/miter.kxj" 35
program_start "$WORK_DIR/miter.kxj"

key_opens_popup alt+p
keys Return
wait_window_active '^Print$'
before=$(active_window_changes)
keys Return
pdf="$HOME_DIR/Tubrix.pdf"
printed() { [ -f "$pdf" ] && [ -z "$(windows_named '^Print$')" ] && [ "$(windows_named '^Tubrix$' | wc -l)" = 1 ] && frame_active; }
wait_until "the print to end with the frame active" printed
during=$(($(active_window_changes) - before))
sleep 1
after=$(($(active_window_changes) - before - during))
pages=$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')

echo "pages ${pages:-?}, activations during the print $during, in the second after $after"
[ "${pages:-0}" -ge 20 ] || fail "the PDF holds ${pages:-no} pages, not the template's 30 or so"
[ "$during" -le 10 ] || fail "the window manager moved the activation $during times during the print"
[ "$after" -eq 0 ] || fail "the window manager still moved the activation $after times after the print"
