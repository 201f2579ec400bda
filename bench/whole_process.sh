#!/usr/bin/env bash
# Whole-process time of one conversion, side by side in one run with hyperfine:
# tolvane-convert, cp of a file of the MIF's size (the floor for a process that
# reads one file and writes another) and the same conversion in Python with Pillow.
# Usage: bench/whole_process.sh [BUILD_DIR]   (default build/linux)
set -euo pipefail
cd "$(dirname "$0")/.."
converter=${1:-build/linux}/tolvane-convert
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp examples/glyphs.bmp "$work/strip.bmp"
head -c 7279 /dev/urandom >"$work/seven-kb"
"$converter" -o "$work/check.mif" "$work/strip.bmp"
/usr/bin/python3 bench/pillow_convert.py "$work/strip.bmp" "$work/pillow.mif"
cmp "$work/check.mif" "$work/pillow.mif"   # the yardstick does the same work

hyperfine --warmup 5 --runs 50 -N --export-json "$work/times.json" \
  -n tolvane-convert "$converter -o $work/out.mif $work/strip.bmp" \
  -n cp "cp $work/seven-kb $work/copy" \
  -n python-pillow "/usr/bin/python3 bench/pillow_convert.py $work/strip.bmp $work/py.mif" >/dev/null

/usr/bin/python3 - "$work/times.json" <<'PY'
import json, sys
results = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
for name, median in results.items():
    print(f"{name:16} median {median * 1e3:8.3f} ms")
tool = results["tolvane-convert"]
print(f"tolvane-convert / cp:            {tool / results['cp']:.2f}x")
print(f"python-pillow / tolvane-convert: {results['python-pillow'] / tool:.1f}x")
PY
