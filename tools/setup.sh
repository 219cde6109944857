# Sourced by run.sh and test.sh: installs what the build needs on Debian.
set -euo pipefail

TUBRIX_PACKAGES="cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins libgtest-dev libgmock-dev fonts-liberation2"
# Only the tests need these: a German locale to prove C number output,
# independent DXF readers (ezdxf; LibreCAD, whose dxf2pdf prints a DXF at
# true size), PDF tools to measure printed pages, and a desktop for the
# program itself (an X server, a window manager, xdotool to drive it and
# xprop to watch it: tests/desktop).
TUBRIX_TEST_PACKAGES="locales python3-ezdxf poppler-utils librecad xvfb openbox xdotool x11-utils"

tubrix_install_packages() {
    local missing=()
    for p in $TUBRIX_PACKAGES "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

# tubrix_build <build dir> [cmake options...]
tubrix_build() {
    local dir="$1"; shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}
