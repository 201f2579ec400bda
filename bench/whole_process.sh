#!/usr/bin/env bash
# Whole-process time of one conversion, side by side with hyperfine:
# tolvane-convert of the canonical strip and of the same strip as a PNG, cp of
# a file of the MIF's size (the floor for a process that reads one file and
# writes another) and the same conversion in Python with Pillow. The three take turns, five runs each, for ten rounds, so that the
# machine's changing load falls on all of them alike; medians of all runs.
# Usage: bench/whole_process.sh [BUILD_DIR]   (default build/linux)
set -euo pipefail
cd "$(dirname "$0")/.."
converter=${1:-build/linux}/tolvane-convert
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp examples/glyphs.bmp "$work/strip.bmp"
/usr/bin/python3 -c 'import sys; from PIL import Image; Image.open(sys.argv[1]).save(sys.argv[2])' \
  "$work/strip.bmp" "$work/strip.png"
"$converter" -o "$work/check.mif" "$work/strip.bmp"
"$converter" -o "$work/check-png.mif" "$work/strip.png"
cmp <(tail -n +2 "$work/check.mif") <(tail -n +2 "$work/check-png.mif")
head -c "$(wc -c <"$work/check.mif")" /dev/urandom >"$work/mif-sized"
/usr/bin/python3 bench/pillow_convert.py "$work/strip.bmp" "$work/pillow.mif"
cmp "$work/check.mif" "$work/pillow.mif"   # the yardstick does the same work

for round in $(seq 10); do
  hyperfine --warmup 2 --runs 5 -N --export-json "$work/round-$round.json" \
    -n tolvane-convert "$converter -o $work/out.mif $work/strip.bmp" \
    -n tolvane-convert-png "$converter -o $work/out-png.mif $work/strip.png" \
    -n cp "cp $work/mif-sized $work/copy" \
    -n python-pillow "/usr/bin/python3 bench/pillow_convert.py $work/strip.bmp $work/py.mif" >/dev/null
done

/usr/bin/python3 - "$work"/round-*.json <<'PY'
import runpy, sys
medians = runpy.run_path("bench/round_medians.py")["MEDIANS"]
tool = medians["tolvane-convert"]
print(f"tolvane-convert / cp:            {tool / medians['cp']:.2f}x")
print(f"tolvane-convert-png / cp:        {medians['tolvane-convert-png'] / medians['cp']:.2f}x")
print(f"python-pillow / tolvane-convert: {medians['python-pillow'] / tool:.1f}x")
PY
