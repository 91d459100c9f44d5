#!/usr/bin/env bash
# Runs tst_windowfits on a real X server (Xvfb, 1920 x 1080) under a window manager (openbox)
# at 100, 125, 150 and 200 % desktop scaling, then holds the page layouts and the page images
# that each run wrote to be identical at every scaling.
#
#   window-fits.sh PROGRAM
set -euo pipefail
program=$1
for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || { echo "window-fits: $tool is missing (packages xvfb openbox x11-utils)" >&2; exit 1; }
done

work=$(mktemp -d)
cleanup() {
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
    [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display and writes its number once it accepts clients.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "window-fits: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

export QT_QPA_PLATFORM=xcb
# The X platform brings the desktop's libraries with it: no OpenGL driver is needed for widgets,
# and the D-Bus library's buffers outlive the program, which is theirs, not ours, to free.
export QT_XCB_GL_INTEGRATION=none
if [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]*) ]]; then
    cat "${BASH_REMATCH[1]}" >"$work/lsan.supp"
    echo "leak:libdbus-1.so" >>"$work/lsan.supp"
    export LSAN_OPTIONS=${LSAN_OPTIONS/${BASH_REMATCH[1]}/$work/lsan.supp}
fi
status=0
for dpi in 96 120 144 192; do
    ratio=$(awk -v d="$dpi" 'BEGIN { print d / 96 }')
    echo "== $dpi dpi (ratio $ratio)"
    QT_FONT_DPI=$dpi EXPECTED_RATIO=$ratio LAYOUT_DUMP="$work/$dpi" "$program" || status=1
done

# The layout is decided in page units and each page image at a given ratio from it alone.
for dpi in 120 144 192; do
    for reference in "$work"/96/*; do
        name=$(basename "$reference")
        if ! cmp -s "$reference" "$work/$dpi/$name"; then
            echo "FAIL: $name differs between 96 and $dpi dpi" >&2
            status=1
        fi
    done
done
[ "$status" -eq 0 ] && echo "every scaling fits, and its layout and pages match 96 dpi's"
exit "$status"
