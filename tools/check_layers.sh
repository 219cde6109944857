#!/usr/bin/env bash
# Fails when a folder includes a header of a folder its line in
# CONTRIBUTING.md does not name, when code outside platform/ includes Qt, or
# when a source folder is missing from that table.
#   tools/check_layers.sh [source root]
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || exit 2
[ -f CONTRIBUTING.md ] || { echo "check_layers: no CONTRIBUTING.md in $root" >&2; exit 2; }

find . -path ./tests -prune -o -path './build*' -prune -o -path ./.git -prune -o -path ./tools -prune -o \
     \( -name '*.cpp' -o -name '*.h' -o -name '*.cc' \) -print | sed 's|^\./||' | sort |
awk '
# The folder a path belongs to: the top folder, or app/<room> and
# modules/<group>, or any other <top>/<room> that the table names a line for
# (shell/catalog); a file directly in a top folder belongs to the top.
function folder_of(path,   parts, n) {
    n = split(path, parts, "/")
    if ((parts[1] == "app" || parts[1] == "modules") && n > 2)
        return parts[1] "/" parts[2]
    if (n > 2 && ((parts[1] "/" parts[2]) in allowed))
        return parts[1] "/" parts[2]
    return parts[1]
}
function exists(dir,   probe) {
    probe = "test -d \"" dir "\""
    return system(probe) == 0
}
BEGIN {
    # The fenced block under the heading "Which folder may include which".
    while ((getline line < "CONTRIBUTING.md") > 0) {
        if (line ~ /^## Which folder may include which/) { inside = 1; continue }
        if (!inside) continue
        if (line ~ /^```/) { if (++fence == 2) break; continue }
        if (fence == 1 && line ~ /^[a-z0-9_\/]+:/) {
            folder = substr(line, 1, index(line, ":") - 1)
            allowed[folder] = " " substr(line, index(line, ":") + 1) " "
            rows++
        }
    }
    if (!rows) { print "check_layers: no table in CONTRIBUTING.md" > "/dev/stderr"; bad = 2; exit }
}
{
    file = $0
    from = folder_of(file)
    if (!(from in allowed)) {
        print file ": folder " from " is missing from the table in CONTRIBUTING.md"
        bad = 1
        next
    }
    number = 0
    while ((getline text < file) > 0) {
        number++
        if (text !~ /^[ \t]*#[ \t]*include[ \t]*[<"]/) continue
        header = text
        sub(/^[ \t]*#[ \t]*include[ \t]*/, "", header)
        kind = substr(header, 1, 1)
        header = substr(header, 2)
        sub(/[">].*$/, "", header)
        if (kind == "<") {
            if (from != "platform" && header ~ /^(Q|qt[^/]*\/|Qt[^/]*\/)/) {
                print file ":" number ": only platform/ may include Qt (" header ")"
                bad = 1
            }
            continue
        }
        if (index(header, "/") == 0) continue          # beside the file
        to = folder_of(header)
        if (to == from) continue
        if (!(to in known)) known[to] = exists(to)
        if (!known[to]) continue                         # not one of ours
        if (index(allowed[from], " " to " ")) continue
        print file ":" number ": " from " may not include " to " (" header ")"
        bad = 1
    }
    close(file)
}
END {
    if (bad == 0) print "check_layers: every include keeps to the stack"
    exit bad
}'
