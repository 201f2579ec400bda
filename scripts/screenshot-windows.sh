#!/usr/bin/env bash
# Takes docs/window.png: Tolvane.exe under Wine and Xvfb, after loading a strip.
# screenshot-windows.sh [BUILD_DIR] [STRIP.bmp]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/windows}")
strip=$(realpath "${2:-$root/examples/glyphs.bmp}")
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 800x400x24" "$0" "$build" "$strip"
fi
"$root/scripts/wine-run" "$build/wineprefix" "$build/Tolvane.exe" &
tolvane=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Tolvane$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.2
done
xdotool windowfocus --sync "$window" key --clearmodifiers alt+f
sleep 0.5
xdotool key --clearmodifiers l
sleep 2
xdotool type --delay 20 "Z:${strip//\//\\}"
xdotool key Return
sleep 2
eval "$(xdotool getwindowgeometry --shell "$window")"
# The menu bar sits above the client area on the same X window; take a margin.
/usr/bin/import -window root -crop "$((WIDTH + 8))x$((HEIGHT + 8))+$((X - 4))+$((Y - 4))" "$root/docs/window.png"
xdotool windowfocus --sync "$window" key --clearmodifiers alt+f
sleep 0.5
xdotool key --clearmodifiers x
wait "$tolvane"
echo "wrote $root/docs/window.png"
