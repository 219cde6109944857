#!/usr/bin/env bash
# Builds the program as a user gets it (Release) and starts it. Without a
# display it says so; set TUBRIX_VNC=1 to show the window over VNC on
# 127.0.0.1:5900 instead.
cd "$(dirname "$0")"
source tools/setup.sh
tubrix_install_packages

tubrix_build build -DCMAKE_BUILD_TYPE=Release

if [ -n "${TUBRIX_VNC:-}" ]; then
    # A virtual X display, shown over VNC to this machine only.
    tubrix_install_packages xvfb x11vnc
    Xvfb :57 -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill $vnc_pid $xvfb_pid 2>/dev/null' EXIT
    sleep 1
    x11vnc -display :57 -localhost -rfbport 5900 -forever -shared -quiet >/dev/null 2>&1 &
    vnc_pid=$!
    echo "Tubrix is shown over VNC on 127.0.0.1:5900 (connect with any VNC viewer; Ctrl+C ends it)."
    DISPLAY=:57 QT_QPA_PLATFORM=xcb ./build/tubrix "$@"
    exit $?
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
    echo "Run under a desktop session, or start with TUBRIX_VNC=1 ./run.sh and connect a VNC viewer to 127.0.0.1:5900." >&2
    exit 1
fi
exec ./build/tubrix "$@"
