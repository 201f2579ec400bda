#!/usr/bin/env bash
# What a Verilog ROM costs the tools that read it, in each of its two forms:
# the words as the arms of a case in the clocked block, and an array set
# word by word, each in an initial statement of its own (the converter writes
# the case up to 4,096 words and the array deeper; bench/verilog_forms.py
# writes the other form of the same words). The ROMs are Unifont's glyphs,
# 16x16 by rows: 4,096 words (256 glyphs), 65,536 (4,096) and 1,048,576 (all
# of plane 0). For each: Icarus Verilog's compile (iverilog) and run (vvp),
# Verilator's lint (--lint-only -Wall) and build (--binary, which compiles
# its C++ with one job), Yosys's read_verilog, and read_verilog then
# synth_ice40 with the block RAM cells it made; and, beside them, GHDL's
# analysis of the same ROM as VHDL and gcc's compile of it as a C header.
# Each run is one at a time, its wall time and peak resident memory by GNU
# time, capped at LIMIT_KB of address space (default 8000000) and LIMIT_S
# seconds (default 600): one that hits a cap is reported as such, with the
# time and memory it had reached (no memory for one stopped by the time cap,
# whose killed children are not counted).
# Usage: bench/verilog_forms.sh [BUILD_DIR [DEPTH...]]
#   (default build/linux, and 4096 65536 1048576)
set -euo pipefail
cd "$(dirname "$0")/.."
converter=$(realpath "${1:-build/linux}/tolvane-convert")
shift || true
depths=("${@:-4096 65536 1048576}")
read -r -a depths <<<"${depths[*]}"
limit_kb=${LIMIT_KB:-8000000}
limit_s=${LIMIT_S:-600}
forms=$(realpath bench/verilog_forms.py)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# measure LABEL DIR COMMAND...: runs COMMAND in DIR under the caps and prints
# its figures; the rest of the line, if any, comes from the caller.
measure() {
  local label=$1 dir=$2
  shift 2
  local figures status
  figures=$(cd "$dir" && { /usr/bin/time -f "%e %M" bash -c \
    'ulimit -v "$0"; exec timeout "$1" "${@:2}" >/dev/null 2>'"$work"'/stderr' \
    "$limit_kb" "$limit_s" "$@"; } 2>&1 | tail -1) && status=0 || status=$?
  read -r seconds kib <<<"$figures"
  local verdict="" memory="$((kib / 1024)) MiB"
  if ((status == 124)); then
    # The tool's own children, killed, are not counted in its peak.
    verdict=" (not done within $limit_s s)" memory="-"
  elif ((status != 0)); then
    if grep -qiE "bad_alloc|out of memory|cannot allocate|memory exhausted|Killed" "$work/stderr"; then
      verdict=" (out of the ${limit_kb} KB allowed)"
    else
      verdict=" (failed: $(tail -1 "$work/stderr" | cut -c1-100))"
    fi
  fi
  printf '%-40s %8s s %12s%s' "$label" "$seconds" "$memory" "$verdict"
  return $status
}

for depth in "${depths[@]}"; do
  last=$(printf '0x%X' $((depth / 16 - 1)))
  dir="$work/$depth"
  mkdir -p "$dir/written" "$dir/case" "$dir/initial" "$dir/vhdl" "$dir/c"
  "$converter" --chars=0-"$last" --glyph=16x16 --name=rom -o "$dir/written/rom.v" /usr/share/unifont/unifont.hex \
    2>/dev/null
  "$converter" --chars=0-"$last" --glyph=16x16 --name=rom -o "$dir/vhdl/rom.vhd" /usr/share/unifont/unifont.hex \
    2>/dev/null
  "$converter" --chars=0-"$last" --glyph=16x16 --name=rom -o "$dir/c/rom.h" /usr/share/unifont/unifont.hex \
    2>/dev/null
  printf '#include "rom.h"\nint main(void) { return rom[rom_DEPTH - 1]; }\n' >"$dir/c/main.c"
  written=$(grep -q '^initial words' "$dir/written/rom.v" && echo initial || echo case)
  echo "$depth words (the converter writes the $written form):"
  for form in case initial; do
    at="$dir/$form"
    /usr/bin/python3 "$forms" "$form" "$dir/written/rom.v" "$at/rom.v"
    measure "  $form: iverilog" "$at" iverilog -o rom.vvp rom.v && echo || echo
    if [[ -f $at/rom.vvp ]]; then measure "  $form: vvp" "$at" vvp -n rom.vvp && echo || echo; fi
    measure "  $form: verilator --lint-only" "$at" verilator --lint-only -Wall rom.v && echo || echo
    measure "  $form: verilator --binary" "$at" verilator --binary -Wall -Mdir obj rom.v && echo || echo
    measure "  $form: yosys read_verilog" "$at" yosys -q -p "read_verilog rom.v" && echo || echo
    if measure "  $form: yosys synth_ice40" "$at" yosys -q -p \
      "read_verilog rom.v; synth_ice40 -top rom; tee -q -o stat.txt stat"; then
      echo ", $(awk '/SB_RAM40_4K/ { print $2 }' "$at/stat.txt") block RAMs"
    else
      echo
    fi
    rm -rf "$at"
  done
  measure "  vhdl: ghdl -a" "$dir/vhdl" ghdl -a --std=93 rom.vhd && echo || echo
  measure "  c header: gcc -c" "$dir/c" gcc -std=c99 -c -o main.o main.c && echo || echo
  rm -rf "$dir"
done
