#!/usr/bin/env bash
# Takes docs/window-linux.png: the native Tolvane under Xvfb, after loading a strip.
# screenshot-linux.sh [BUILD_DIR] [STRIP.bmp]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/linux}")
strip=$(realpath "${2:-$root/examples/glyphs.bmp}")
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$build" "$strip"
fi
"$build/Tolvane" &
tolvane=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Tolvane$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
xdotool windowfocus --sync "$window" key --clearmodifiers alt+f
sleep 0.3
xdotool key --clearmodifiers l
sleep 0.5
xdotool type --delay 10 "$strip"
xdotool key Return
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
# No window manager: the X window is the whole window, menu bar included.
/usr/bin/import -window root -crop "$((WIDTH + 8))x$((HEIGHT + 8))+$((X - 4))+$((Y - 4))" "$root/docs/window-linux.png"
xdotool windowfocus --sync "$window" key --clearmodifiers alt+f
sleep 0.3
xdotool key --clearmodifiers x
wait "$tolvane"
echo "wrote $root/docs/window-linux.png"
