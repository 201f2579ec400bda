#!/usr/bin/env bash
# How a conversion grows with the number of glyphs: whole-process time and
# peak memory for one 512x16 strip (32 glyphs), a 512x128 sheet (256 glyphs),
# eight strips given with one -o (256 glyphs) and a 512x1024 sheet (2048
# glyphs), each as a PNG drawn by Pillow. Time by hyperfine, in rounds that
# take turns so that the machine's changing load falls on all alike; peak
# memory (maximum resident set) by GNU time.
# Usage: bench/sheet_scaling.sh [BUILD_DIR]   (default build/linux)
set -euo pipefail
cd "$(dirname "$0")/.."
converter=${1:-build/linux}/tolvane-convert
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 - "$work" <<'PY'
import random, sys
from PIL import Image
work = sys.argv[1]
scatter = random.Random(11)
def sheet(height, name):
    image = Image.new("1", (512, height), 1)
    for _ in range(512 * height // 4):
        image.putpixel((scatter.randrange(512), scatter.randrange(height)), 0)
    image.save(f"{work}/{name}.png")
sheet(16, "strip")
sheet(128, "sheet256")
sheet(1024, "sheet2048")
for i in range(8):
    sheet(16, f"part{i}")
PY
parts=$(printf "$work/part%d.png " 0 1 2 3 4 5 6 7)

for round in $(seq 10); do
  hyperfine --warmup 2 --runs 5 -N --style none --export-json "$work/round-$round.json" \
    -n "strip, 32 glyphs" "$converter -o $work/strip.mif $work/strip.png" \
    -n "sheet, 256 glyphs" "$converter -o $work/sheet256.mif $work/sheet256.png" \
    -n "eight strips, 256 glyphs" "$converter -o $work/parts.mif $parts" \
    -n "sheet, 2048 glyphs" "$converter -o $work/sheet2048.mif $work/sheet2048.png" >/dev/null
done

peak() { /usr/bin/time -f %M "$converter" -o "$work/peak.mif" "$@" 2>&1 >/dev/null | tail -1; }
echo "peak resident memory: strip $(peak "$work/strip.png") KiB," \
  "256-glyph sheet $(peak "$work/sheet256.png") KiB, eight strips $(peak $parts) KiB," \
  "2048-glyph sheet $(peak "$work/sheet2048.png") KiB"

/usr/bin/python3 - "$work"/round-*.json <<'PY'
import json, statistics, sys
times = {}
for path in sys.argv[1:]:
    for result in json.load(open(path))["results"]:
        times.setdefault(result["command"], []).extend(result["times"])
medians = {name: statistics.median(runs) for name, runs in times.items()}
strip = medians["strip, 32 glyphs"]
for name, median in medians.items():
    print(f"{name:26} median {median * 1e3:7.3f} ms of {len(times[name])} runs, {median / strip:.2f}x the strip")
PY
