#!/usr/bin/env bash
# Whole-process time and peak memory of the converter on fonts, beside the
# example strip as a BMP and a PNG: a console font of 256 8x16 glyphs, as
# Debian ships it (.psf.gz) and inflated, into a MIF of 4096 words; and all of
# Unifont's plane 0 into one ROM of 1,048,576 16-bit words (--chars=0-0xFFFF
# --glyph=16x16), as a MIF and as a $readmemh file; through FreeType, 256
# glyphs each of a Japanese 8x16 PCF as Debian ships it, of the BDF text
# pcf2bdf makes of it, of a bitmap-only OpenType font's 16-pixel strike, and
# of an outline font drawn at 16 pixels. Time by hyperfine in
# rounds that take turns, so that the machine's changing load falls on all
# alike; peak memory (maximum resident set) by GNU time, the median of five
# runs.
# Usage: bench/fonts.sh [BUILD_DIR]   (default build/linux)
set -euo pipefail
cd "$(dirname "$0")/.."
converter=$(realpath "${1:-build/linux}/tolvane-convert")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp examples/glyphs.bmp "$work/strip.bmp"
/usr/bin/python3 -c 'import sys; from PIL import Image; Image.open(sys.argv[1]).save(sys.argv[2])' \
  "$work/strip.bmp" "$work/strip.png"
cp /usr/share/consolefonts/Lat15-VGA16.psf.gz "$work/vga.psf.gz"
zcat "$work/vga.psf.gz" >"$work/vga.psf"
unifont=/usr/share/unifont/unifont.hex
shinonome=/usr/share/fonts/X11/misc/shnm8x16r.pcf.gz
pcf2bdf -o "$work/shinonome.bdf" "$shinonome"

names=() commands=()
add() { names+=("$1"); commands+=("$2"); }
add "strip, bmp" "$converter -o $work/out.mif $work/strip.bmp"
add "strip, png" "$converter -o $work/out.mif $work/strip.png"
add "console font, psf" "$converter -o $work/out.mif $work/vga.psf"
add "console font, psf.gz" "$converter -o $work/out.mif $work/vga.psf.gz"
add "unifont plane 0, mif" "$converter --chars=0-0xFFFF --glyph=16x16 -o $work/out.mif $unifont"
add "unifont plane 0, mem" "$converter --chars=0-0xFFFF --glyph=16x16 -o $work/out.mem $unifont"
add "x11 font, pcf.gz" "$converter -o $work/out.mif $shinonome"
add "x11 font, bdf" "$converter -o $work/out.mif $work/shinonome.bdf"
add "bitmap opentype, 16 px" "$converter --size=16 -o $work/out.mif /usr/share/fonts/opentype/terminus/terminus-normal.otb"
add "outline font, 16 px" "$converter --size=16 --chars=0x20-0x11F -o $work/out.mif /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"

hyperfine_args=()
for i in "${!names[@]}"; do hyperfine_args+=(-n "${names[$i]}" "${commands[$i]}"); done
for round in $(seq 10); do
  hyperfine --warmup 2 --runs 5 -N --style none --export-json "$work/round-$round.json" \
    "${hyperfine_args[@]}" >/dev/null 2>&1
done
/usr/bin/python3 bench/round_medians.py "$work"/round-*.json

for i in "${!names[@]}"; do
  peaks=$(for run in 1 2 3 4 5; do /usr/bin/time -f %M ${commands[$i]} 2>&1 >/dev/null | tail -1; done | sort -n)
  echo "${names[$i]}: peak resident memory $(sed -n 3p <<<"$peaks") KiB"
done
