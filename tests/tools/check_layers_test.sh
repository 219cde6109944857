#!/usr/bin/env bash
# The layer check on small planted trees: a clean tree passes; an include of a
# folder the table does not name, Qt outside platform/, and a folder missing
# from the table each fail with a line naming the file.
set -uo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/tools/check_layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

plant() {  # plant <dir>: a tiny tree with a two-line table
    mkdir -p "$1/platform" "$1/geometry" "$1/app/joint"
    cat > "$1/CONTRIBUTING.md" <<'TABLE'
## Which folder may include which
```text
platform:
geometry:
app/joint: geometry platform
```
TABLE
    printf '#include <QWidget>\n' > "$1/platform/window.cpp"
    printf '#include "geometry/cut_point.h"\n#include <cmath>\n' > "$1/geometry/cut_point.cpp"
    : > "$1/geometry/cut_point.h"
    printf '#include "geometry/cut_point.h"\n#include "platform/win.h"\n#include "beside.h"\n' > "$1/app/joint/joint.cpp"
}

expect() {  # expect <name> <status> <text or ""> <dir>
    local output status
    output="$("$check" "$4")"; status=$?
    if [ "$status" -ne "$2" ] || { [ -n "$3" ] && ! grep -qF "$3" <<<"$output"; }; then
        echo "FAILED: $1 (status $status)"; echo "$output"; failures=$((failures + 1))
    else
        echo "passed: $1"
    fi
}

plant "$work/clean"
expect "a tree that keeps to its table passes" 0 "every include keeps to the stack" "$work/clean"

plant "$work/upward"
printf '#include "app/joint/joint.h"\n' >> "$work/upward/geometry/cut_point.cpp"
expect "geometry including the joint fails" 1 "geometry/cut_point.cpp:3: geometry may not include app/joint" "$work/upward"

plant "$work/qt"
printf '#include <QtCore/QString>\n' >> "$work/qt/app/joint/joint.cpp"
expect "Qt outside platform fails" 1 "app/joint/joint.cpp:4: only platform/ may include Qt" "$work/qt"

plant "$work/unlisted"
mkdir -p "$work/unlisted/print"; : > "$work/unlisted/print/page.cpp"
expect "a folder missing from the table fails" 1 "print/page.cpp: folder print is missing" "$work/unlisted"

plant "$work/rooms"
mkdir -p "$work/rooms/shell/catalog" "$work/rooms/shell/main"
printf 'shell/catalog: app/joint platform\nshell: shell/catalog app/joint platform\n' > "$work/rooms/rows"
sed -i "/^app\/joint:/r $work/rooms/rows" "$work/rooms/CONTRIBUTING.md"
printf '#include "app/joint/joint.h"\n' > "$work/rooms/shell/catalog/list.cpp"
printf '#include "shell/catalog/list.h"\n' > "$work/rooms/shell/main/main.cpp"
printf '#include "shell/main/main.h"\n' >> "$work/rooms/shell/catalog/list.cpp"
expect "a room the table names is a folder of its own; a subfolder it does not name belongs to its top" 1 \
    "shell/catalog/list.cpp:2: shell/catalog may not include shell" "$work/rooms"

plant "$work/notable"
printf '# Contributing\n' > "$work/notable/CONTRIBUTING.md"
expect "a missing table is an error, not a pass" 2 "" "$work/notable"

echo "$((6 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
