#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The same bytes with the vector maths and without: batch mode of a build with
# ISLES_GRID_VECTOR_MATHS on, in each vector form this CPU runs (the widest, and AVX2 with
# AVX-512 masked as glibc's tunables mask it), against a build with it off, over both
# grids, forward and inverse, on each grid's own datum and with --etrs89, and ITM with
# --itm; every output compared byte for byte.
#
#   tests/vector_maths/same_bytes.sh VECTOR_BUILD SCALAR_BUILD [LINES]
#
# LINES positions a grid (200,000 by default; the continuous integration runs 10,000,000),
# spread over it as the batch benchmark spreads them (VECTOR_BUILD's
# bench/points/batch_points), and for each inverse the references its forward run wrote.
set -euo pipefail

if (($# < 2)); then
  echo "usage: tests/vector_maths/same_bytes.sh VECTOR_BUILD SCALAR_BUILD [LINES]" >&2
  exit 2
fi
vector=$1/programs
scalar=$2/programs
lines=${3:-200000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each vector form, as the tunables name what glibc, and so the programs, may use: none
# masked, then AVX-512.
masks=("" "glibc.cpu.hwcaps=-AVX512F")
compared=0 differed=0

# same NAME INPUT PROGRAM OPTION...: the scalar build's output of PROGRAM OPTION... over
# INPUT, kept as $work/NAME, against the vector build's in every form.
same() {
  local name=$1 input=$2 program=$3
  shift 3
  "$scalar/$program" "$@" <"$input" >"$work/$name" 2>/dev/null || true
  local mask
  for mask in "${masks[@]}"; do
    env ${mask:+GLIBC_TUNABLES=$mask} "$vector/$program" "$@" <"$input" >"$work/$name.vector" \
      2>/dev/null || true
    compared=$((compared + 1))
    if ! cmp -s "$work/$name" "$work/$name.vector"; then
      differed=$((differed + 1))
      echo "differs: $program $* ${mask:+($mask)}" >&2
      cmp "$work/$name" "$work/$name.vector" | head -n 1 >&2 || true
    fi
  done
}

# The references a forward run wrote (its third field), and ITM's easting and northing.
references() { cut -f3 "$work/$1" >"$work/$2"; }
eastings_northings() { cut -f1,2 "$work/$1" | tr '\t' ' ' >"$work/$2"; }

"$1/bench/points/batch_points" positions GB "$lines" >"$work/gb"
"$1/bench/points/batch_points" positions IE "$lines" >"$work/ie"

same gb-forward "$work/gb" geoalbion --batch --grid-datum
same gb-forward-etrs89 "$work/gb" geoalbion --batch --etrs89
references gb-forward gb-references
references gb-forward-etrs89 gb-references-etrs89
same gb-inverse "$work/gb-references" albiongeo --batch --grid-datum
same gb-inverse-etrs89 "$work/gb-references-etrs89" albiongeo --batch --etrs89

same ie-forward "$work/ie" geohibern --batch --grid-datum
same ie-forward-etrs89 "$work/ie" geohibern --batch --etrs89
same ie-forward-tm75 "$work/ie" geohibern --batch --tm75 --etrs89
same ie-forward-itm "$work/ie" geohibern --batch --itm
references ie-forward ie-references
references ie-forward-etrs89 ie-references-etrs89
eastings_northings ie-forward-itm itm-eastings-northings
same ie-inverse "$work/ie-references" hiberngeo --batch --grid-datum
same ie-inverse-etrs89 "$work/ie-references-etrs89" hiberngeo --batch --etrs89
same itm-inverse "$work/itm-eastings-northings" hiberngeo --batch --itm

echo "same_bytes: $lines lines a run: $((compared - differed)) passed, $differed failed"
((differed == 0))
