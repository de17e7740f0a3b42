#!/usr/bin/env bash
# The address book's first start under a real X server whose window manager
# gives new windows no focus (openbox with focusNew off stands for a desktop
# that prevents focus stealing): the first-activation steps must still run,
# the first of them showing the country dialog of a first start.
# Argument: the Kestrova5 program. Exit 77 (skipped) without the tools.
set -euo pipefail
program="$1"
for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 77; }
done

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $1 seconds for the rest of the line, a command, to succeed.
wait_for() {
    local tenths=$(($1 * 10))
    shift
    for _ in $(seq "$tenths"); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    return 1
}

mkdir -p "$work/config/openbox" "$work/home/Documents" "$work/runtime"
chmod 700 "$work/runtime"
cat >"$work/config/openbox/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>no</focusNew><followMouse>no</followMouse></focus>
</openbox_config>
XML

# Starts Xvfb and openbox on it; false when either does not come up.
start_x() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    wait_for 20 test -s "$work/display" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; return 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
    HOME="$work/home" XDG_CONFIG_HOME="$work/config" openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    # openbox names itself on the root window once it manages the screen.
    wait_for 20 xdotool get_desktop || {
        echo "openbox did not start on $DISPLAY"
        cat "$work/openbox.log" "$work/xvfb.log"
        return 1
    }
}

# A busy machine may fail to bring the X server up: try again, and say the
# test could not run (skipped) rather than blame the program for it.
started=false
for _ in 1 2 3; do
    if start_x; then
        started=true
        break
    fi
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    pids=()
done
$started || { echo "no X server with a window manager could be started"; exit 77; }

# Under AddressSanitizer, strict string checks flag the keyboard library that
# Qt's X11 platform calls (a counted copy of a string without its end): that
# is not this program's code, so they are left off for it.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"; fi
HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
pids+=($!)

if wait_for 60 xdotool search --onlyvisible --name '^Situation'; then
    echo "the first-activation steps ran"
    exit 0
fi
echo "the country dialog never came"
xdotool search --onlyvisible --name '.' getwindowname %@ 2>/dev/null || true
cat "$work/program.log"
exit 1
