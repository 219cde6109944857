#!/usr/bin/env bash
# Builds the program and starts it. Without a display it says so; set
# TUBRIX_VNC=1 to serve the window over VNC on localhost:5900 instead.
cd "$(dirname "$0")"
source tools/setup.sh
tubrix_install_packages

tubrix_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo

if [ -n "${TUBRIX_VNC:-}" ]; then
    echo "Serving Tubrix over VNC on 127.0.0.1:5900 (connect with any VNC viewer)."
    exec env QT_QPA_PLATFORM="vnc:addr=127.0.0.1:port=5900" ./build/tubrix "$@"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
    echo "Run under a desktop session, or start with TUBRIX_VNC=1 ./run.sh and connect a VNC viewer to 127.0.0.1:5900." >&2
    exit 1
fi
exec ./build/tubrix "$@"
