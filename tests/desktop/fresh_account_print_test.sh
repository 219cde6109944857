#!/usr/bin/env bash
# The first print on a fresh account: a HOME with no Documents folder and no
# desktop folder list. The built-in PDF printer writes into the home folder,
# as the desktop's own folder lookup answers there, and no box claims the
# joint has too many pages. Then a desktop that names a Documents folder not
# made yet: the folder is made and the PDF goes into it.
source "$(dirname "$0")/desktop_session.sh"

desktop_start
write_miter "$WORK_DIR/miter.kxj" 6.625 0.28

# print_to pdf: prints the pipe's template with the page dialog's defaults
# and waits for that file, with the frame back and no message box.
print_to() {
    local pdf="$1"
    key_opens_popup alt+p
    keys Return
    wait_window_active '^Print$'
    keys Return
    printed() { [ -s "$pdf" ] && [ -z "$(windows_named '^Print$')" ] && frame_active; }
    boxed() { [ -n "$(windows_named '^(Too Many Pages|Failed)$')" ]; }
    printed_or_boxed() { printed || boxed; }
    wait_until "the PDF $pdf or a box" printed_or_boxed
    [ -z "$(windows_named '^Too Many Pages$')" ] || fail "a box says the joint has too many pages"
    [ -z "$(windows_named '^Failed$')" ] || fail "a box says the print failed"
    head -c 5 "$pdf" | grep -q '%PDF-' || fail "$pdf is no PDF"
}

program_start "$WORK_DIR/miter.kxj"
print_to "$HOME_DIR/Tubrix.pdf"
[ ! -e "$HOME_DIR/Documents" ] || fail "a Documents folder the desktop never named was made"
program_stop

mkdir -p "$HOME_DIR/.config"
echo 'XDG_DOCUMENTS_DIR="$HOME/Papers"' >"$HOME_DIR/.config/user-dirs.dirs"
program_start "$WORK_DIR/miter.kxj"
print_to "$HOME_DIR/Papers/Tubrix.pdf"
echo "fresh account: printed into the home folder, then into the named folder"
