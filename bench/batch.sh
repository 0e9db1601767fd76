#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Batch conversion against PROJ, in one run on the same files: for each grid a file of
# positions spread over it (1,000,000 by default, the same on every run), converted by
#   geoalbion --batch (geohibern), the references it printed back by albiongeo --batch
#   (hiberngeo), both again with --etrs89, cs2cs and proj forward and inverse, the inverse
#   programs on cs2cs's eastings and northings (the plain "E N" line) as well,
# and the projection alone (TMFWD over the same positions, from batch_points). Prints each
# one's points per second and peak memory, and the ratios that the goals are set in:
#   geoalbion --batch over cs2cs             at least 14 times the points per second (aim 16)
#   geoalbion --batch over its projection    at most 2.5 times the cost
#   albiongeo --batch over cs2cs -I          at least 8 times the points per second
#   --etrs89 over without it                 at most 1.3 times the cost
#   peak memory                              unchanged: at most 2 MiB without --etrs89, and
#                                            at most that plus OSTN15's built-in shifts with it
# (start-up, unchanged too, is bench/startup.sh's). It reports and does not judge: a goal
# missed is said, and the script still ends with status 0, since a shared machine's load
# moves the ratios from run to run.
#
#   bench/batch.sh [--points N] [--runs R] [BUILD]
#
# BUILD is a built tree with the benchmarks or the tests in it (by default build/bench, as
# `cmake --workflow --preset bench` makes it): its programs/ and bench/points/batch_points
# are used. The commands of a grid run in R rounds (3 by default), each round running every
# one of them once, so that the load of a shared machine falls on all of them alike; each
# time is the fastest of its R.
# What is missing is skipped with a note: a program without --batch or --etrs89, cs2cs and
# proj (Debian's proj-bin), GNU time (Debian's time) for the peak memory.
set -euo pipefail

points=1000000
runs=3
while [[ ${1:-} == --* ]]; do
  case $1 in
    --points) points=$2 ;;
    --runs) runs=$2 ;;
    *) echo "usage: bench/batch.sh [--points N] [--runs R] [BUILD]" >&2; exit 2 ;;
  esac
  shift 2
done
build=${1:-$(dirname "$0")/../build/bench}
generator=$build/bench/points/batch_points
if [[ ! -x $generator ]]; then
  echo "batch.sh: no $generator: build the benchmarks first (cmake --workflow --preset bench)" >&2
  exit 1
fi
goal_kib=2048
# With --etrs89 the goal grows by the built-in data's own size: OSTN15's shifts.
data_bytes=$(cat "$(dirname "$0")"/../geodesy/data/ostn15/*.u16 2>/dev/null | wc -c)
etrs89_goal_kib=$((goal_kib + (data_bytes + 1023) / 1024))

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

note() { echo "  skipped: $*"; }

# The commands timed on one grid, registered by `timed` and run by `run_rounds`: their
# names, input and output files, the commands themselves (quoted for eval) and the fastest
# wall time of each, in seconds.
timed_names=() timed_inputs=() timed_outputs=() timed_commands=() timed_best=()
projection_best=''

# timed NAME IN OUT COMMAND...: times COMMAND, reading IN and writing OUT, in each round.
timed() {
  timed_names+=("$1")
  timed_inputs+=("$2")
  timed_outputs+=("$3")
  shift 3
  timed_commands+=("$(printf '%q ' "$@")")
  timed_best+=('')
}

# The lower of two times, either of which may be empty (none yet).
lower() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || (b != "" && b < a)) ? b : a }'; }

# Runs every command registered, and the projection alone over the positions $2 of grid $1,
# once in each of $runs rounds, keeping the fastest time of each.
run_rounds() {
  local grid=$1 positions=$2 r i start end seconds
  for ((r = 0; r < runs; r++)); do
    read -r _ seconds _ < <("$generator" project "$grid" "$positions")
    projection_best=$(lower "$projection_best" "$seconds")
    for i in "${!timed_names[@]}"; do
      start=$EPOCHREALTIME
      # A few failed lines make a batch run's status non-zero.
      eval "${timed_commands[i]}" <"${timed_inputs[i]}" >"${timed_outputs[i]}" || true
      end=$EPOCHREALTIME
      timed_best[i]=$(lower "${timed_best[i]}" "$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }')")
    done
  done
}

# The fastest time of the command registered as $1; empty when there is none.
best_of() {
  local i
  for i in "${!timed_names[@]}"; do
    if [[ ${timed_names[i]} == "$1" ]]; then
      echo "${timed_best[i]}"
      return
    fi
  done
}

# The peak resident set, in KiB, of one run of the command given, reading $1; "-" without
# GNU time.
peak_kib() {
  local in=$1
  shift
  if [[ ! -x /usr/bin/time ]]; then
    echo -
    return
  fi
  # A run with failed lines exits non-zero, which GNU time notes on a line of its own first.
  /usr/bin/time -f %M -o "$work/kib" "$@" <"$in" >/dev/null || true
  tail -n 1 "$work/kib"
}

# A run timed must have converted: one line out per position. A few error lines are in
# order (a reference rounded past the grid's north or east edge has none), many are not.
check_lines() {
  local lines errors
  lines=$(wc -l <"$1")
  errors=$(grep -c '^error' "$1" || true)
  if ((lines != points || errors * 100 > points)); then
    echo "batch.sh: $2 gave $lines lines for $points positions, $errors of them errors" >&2
    exit 1
  fi
}

# Whether program $1 offers option $2, as its --help says.
offers() { [[ -x $1 ]] && "$1" --help 2>/dev/null | grep -q -- "$2"; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
per_second() { awk -v n="$points" -v s="$1" 'BEGIN { printf "%.0f", n / s }'; }

# One row of the table: what was timed, its seconds and its peak memory.
row() { printf '  %-34s %12s %10s\n' "$1" "$(per_second "$2")" "$3"; }

# One goal: its description, the measured ratio, and whether it is met.
goal() { printf '    %-52s %8s  %s\n' "$1" "$2" "$3"; }
# "met" when $1 is at least (min) or at most (max) $2, else "missed".
met() {
  if awk -v r="$1" -v g="$2" -v dir="$3" 'BEGIN { exit !(dir == "min" ? r >= g : r <= g) }'; then
    echo met
  else
    echo missed
  fi
}

# What each grid's run compares, as cs2cs and proj take it. The positions are "lat lon".
gb_forward=geoalbion
gb_inverse=albiongeo
gb_tm=(+proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy)
gb_cs2cs=(EPSG:4277 EPSG:27700)  # OSGB36 latitude first, to the National Grid
gb_cs2cs_inverse=(-I EPSG:4277 EPSG:27700)
# The Irish grid of these programs (scale factor 1, not TM75's) has no EPSG code.
ie_forward=geohibern
ie_inverse=hiberngeo
ie_ellipsoid=(+a=6377340.189 +b=6356034.446)
ie_tm=(+proj=tmerc +lat_0=53.5 +lon_0=-8 +k=1 +x_0=200000 +y_0=250000 "${ie_ellipsoid[@]}")
ie_cs2cs=(-r +proj=longlat "${ie_ellipsoid[@]}" +to "${ie_tm[@]}")
ie_cs2cs_inverse=("${ie_tm[@]}" +to +proj=longlat "${ie_ellipsoid[@]}")

# Times everything on grid $1 (GB or IE) and prints its table and goals.
bench_grid() {
  local grid=$1 key=${1,,}
  local -n forward_name=${key}_forward inverse_name=${key}_inverse tm=${key}_tm
  local -n cs2cs_args=${key}_cs2cs cs2cs_inverse_args=${key}_cs2cs_inverse
  local forward=$build/programs/$forward_name inverse=$build/programs/$inverse_name
  local positions=$work/$grid.positions
  "$generator" positions "$grid" "$points" >"$positions"
  timed_names=() timed_inputs=() timed_outputs=() timed_commands=() timed_best=()
  projection_best=''

  # The grid's own datum named outright where the programs take --grid-datum, so that no
  # run writes batch mode's datum notice on standard error.
  local -a forward_batch=(--batch) inverse_batch=(--batch)
  if offers "$forward" --grid-datum; then forward_batch+=(--grid-datum); fi
  if offers "$inverse" --grid-datum; then inverse_batch+=(--grid-datum); fi

  # What each inverse reads is what its forward wrote: made once, checked, then timed.
  local batch_ok='' inverse_ok='' etrs89_ok='' cs2cs_ok=''
  if offers "$forward" --batch; then
    batch_ok=1
    "$forward" "${forward_batch[@]}" <"$positions" >"$work/$grid.out" || true
    check_lines "$work/$grid.out" "${forward##*/} --batch"
    cut -f3 "$work/$grid.out" >"$work/$grid.references"
    timed forward "$positions" "$work/$grid.out" "$forward" "${forward_batch[@]}"
    if offers "$inverse" --batch; then
      inverse_ok=1
      "$inverse" "${inverse_batch[@]}" <"$work/$grid.references" >"$work/$grid.back" || true
      check_lines "$work/$grid.back" "${inverse##*/} --batch"
      timed inverse "$work/$grid.references" /dev/null "$inverse" "${inverse_batch[@]}"
    fi
    if offers "$forward" --etrs89; then
      etrs89_ok=1
      timed etrs89 "$positions" /dev/null "$forward" --batch --etrs89
    fi
  fi
  if command -v cs2cs >/dev/null; then
    cs2cs_ok=1
    cs2cs -f %.3f "${cs2cs_args[@]}" <"$positions" >"$work/$grid.cs2cs"
    # Its eastings and northings ("E<TAB>N 0.000"), for the inverses.
    cut -d' ' -f1 "$work/$grid.cs2cs" >"$work/$grid.grid"
    timed cs2cs "$positions" /dev/null cs2cs -f %.3f "${cs2cs_args[@]}"
    timed cs2cs_inverse "$work/$grid.grid" /dev/null cs2cs -f %.9f "${cs2cs_inverse_args[@]}"
    # The inverse on cs2cs's own input too: plain eastings and northings, its one-pass form.
    if [[ -n $inverse_ok ]]; then
      "$inverse" "${inverse_batch[@]}" <"$work/$grid.grid" >"$work/$grid.metres" || true
      check_lines "$work/$grid.metres" "${inverse##*/} --batch on eastings and northings"
      timed inverse_metres "$work/$grid.grid" /dev/null "$inverse" "${inverse_batch[@]}"
    fi
  fi
  if command -v proj >/dev/null; then
    timed proj "$positions" /dev/null proj -r -f %.3f "${tm[@]}"
    if [[ -n $cs2cs_ok ]]; then
      timed proj_inverse "$work/$grid.grid" /dev/null proj -I -f %.9f "${tm[@]}"
    fi
  fi
  run_rounds "$grid" "$positions"

  echo "$grid: $points positions, the fastest of $runs rounds"
  printf '  %-34s %12s %10s\n' "" "points/s" "peak KiB"
  local projection=$projection_best batch='' back='' etrs89='' cs2cs='' cs2cs_inverse=''
  local kib=- etrs89_kib=-
  row "projection alone (TMFWD)" "$projection" ""
  if [[ -n $batch_ok ]]; then
    batch=$(best_of forward)
    kib=$(peak_kib "$positions" "$forward" "${forward_batch[@]}")
    row "${forward##*/} --batch" "$batch" "$kib"
  else
    note "${forward##*/} has no --batch"
  fi
  if [[ -n $inverse_ok ]]; then
    back=$(best_of inverse)
    row "${inverse##*/} --batch" "$back" \
      "$(peak_kib "$work/$grid.references" "$inverse" "${inverse_batch[@]}")"
  elif [[ -n $batch_ok ]]; then
    note "${inverse##*/} has no --batch"
  fi
  local metres
  metres=$(best_of inverse_metres)
  if [[ -n $metres ]]; then
    row "${inverse##*/} --batch, E N" "$metres" ""
  fi
  if [[ -n $etrs89_ok ]]; then
    etrs89=$(best_of etrs89)
    etrs89_kib=$(peak_kib "$positions" "$forward" --batch --etrs89)
    row "${forward##*/} --batch --etrs89" "$etrs89" "$etrs89_kib"
  elif [[ -n $batch_ok ]]; then
    note "${forward##*/} has no --etrs89"
  fi
  if [[ -n $cs2cs_ok ]]; then
    cs2cs=$(best_of cs2cs)
    cs2cs_inverse=$(best_of cs2cs_inverse)
    row "cs2cs" "$cs2cs" "$(peak_kib "$positions" cs2cs -f %.3f "${cs2cs_args[@]}")"
    row "cs2cs inverse" "$cs2cs_inverse" ""
  else
    note "no cs2cs (Debian package proj-bin)"
  fi
  if command -v proj >/dev/null; then
    row "proj" "$(best_of proj)" ""
    if [[ -n $cs2cs_ok ]]; then
      row "proj -I" "$(best_of proj_inverse)" ""
    fi
  else
    note "no proj (Debian package proj-bin)"
  fi

  if [[ -z $batch ]]; then
    note "the goals need --batch"
    return
  fi
  echo "  goals:"
  local r
  r=$(ratio "$batch" "$projection")
  goal "--batch over the projection alone (cost, <= 2.5)" "$r" "$(met "$r" 2.5 max)"
  if [[ -n $cs2cs ]]; then
    r=$(ratio "$cs2cs" "$batch")
    goal "--batch over cs2cs (points/s, >= 14, aim 16)" "$r" "$(met "$r" 14 min)"
  fi
  if [[ -n $back && -n $cs2cs_inverse ]]; then
    r=$(ratio "$cs2cs_inverse" "$back")
    goal "inverse --batch over cs2cs's (points/s, >= 8)" "$r" "$(met "$r" 8 min)"
  fi
  if [[ -n $metres && -n $cs2cs_inverse ]]; then
    r=$(ratio "$cs2cs_inverse" "$metres")
    goal "inverse --batch, E N, over cs2cs's (points/s, >= 8)" "$r" "$(met "$r" 8 min)"
  fi
  if [[ -n $etrs89 ]]; then
    r=$(ratio "$etrs89" "$batch")
    goal "--etrs89 over without it (cost, <= 1.3)" "$r" "$(met "$r" 1.3 max)"
  fi
  if [[ $kib != - ]]; then
    goal "peak memory without --etrs89 (KiB, <= $goal_kib)" "$kib" "$(met "$kib" "$goal_kib" max)"
  fi
  if [[ $etrs89_kib != - ]]; then
    goal "peak memory with --etrs89 (KiB, <= $etrs89_goal_kib)" "$etrs89_kib" \
      "$(met "$etrs89_kib" "$etrs89_goal_kib" max)"
  fi
}

bench_grid GB
bench_grid IE
