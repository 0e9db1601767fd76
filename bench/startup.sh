#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process cost of the four programs, each on one command-line conversion, against
# /bin/true, the floor of any process: the median wall time of each (hyperfine, all the
# commands in one run, so that they share the machine's state) and the peak memory of each
# (the maximum resident set size, from GNU time), with the ratios to /bin/true.
# Goals: every program at or below 1.0x /bin/true in time and 1 MiB of memory; with
# --etrs89, at or below 1.1x and 1.5 MiB (only the pages of the built-in OSTN15 shifts that
# a conversion reads may be read in).
#
# The programs are measured as installed: copied into a folder of their own first. A
# linker writes its output through a shared mapping, so a freshly linked program sits in
# the page cache in large folios, and the kernel maps a whole folio on its first fault:
# megabytes of built-in data would count as resident where a conversion reads 16 bytes.
#
#   bench/startup.sh [--runs N] [DIR]
#
# DIR holds the programs: by default build/release/programs; an installed bin/ does as well.
# hyperfine and GNU time come from Debian (packages hyperfine and time); run as root, the
# script installs whichever is missing.
set -euo pipefail

runs=1000
if [[ ${1:-} == --runs ]]; then
  runs=$2
  shift 2
fi
built=${1:-$(dirname "$0")/../build/release/programs}
memory_runs=20

# Makes sure that Debian package $1 provides command $2.
need() {
  command -v "$2" >/dev/null && return
  if [[ $(id -u) -ne 0 ]]; then
    echo "startup.sh needs $2: apt-get install $1" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$1" >/dev/null
}
need hyperfine hyperfine
need time /usr/bin/time

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dir=$work/bin
mkdir "$dir"
for program in geoalbion geohibern albiongeo hiberngeo; do
  [[ -x $built/$program ]] || { echo "no program $built/$program" >&2; exit 1; }
  cp "$built/$program" "$dir/"
done

# Each command with its goals: the largest ratio of its median time to /bin/true's, and
# the most KiB at its peak.
commands=(
  "/bin/true"
  "$dir/geoalbion 1 43 4.5177 52 39 27.2531"
  "$dir/geohibern -7 30 0 53 20 0"
  "$dir/albiongeo TG51401317"
  "$dir/hiberngeo O15903450"
  "$dir/geoalbion --etrs89 56.7969 -5.0036"
  "$dir/geohibern --etrs89 --tm75 53.3480 -6.2594"
  "$dir/albiongeo --etrs89 NN16677129"
  "$dir/hiberngeo --etrs89 --tm75 O15973447"
)
time_goals=(1 1 1 1 1 1.1 1.1 1.1 1.1)
kib_goals=(0 1024 1024 1024 1024 1536 1536 1536 1536)
if ! hyperfine --shell=none --warmup 100 --runs "$runs" --style none \
  --export-csv "$work/times.csv" "${commands[@]}" >/dev/null 2>"$work/hyperfine.log"; then
  cat "$work/hyperfine.log" >&2
  exit 1
fi

# The largest resident set, in KiB, of $memory_runs runs of the command line given.
peak_kib() {
  local peak=0 kib i
  for ((i = 0; i < memory_runs; i++)); do
    /usr/bin/time -f %M -o "$work/kib" "$@" >/dev/null
    kib=$(<"$work/kib")
    if ((kib > peak)); then
      peak=$kib
    fi
  done
  echo "$peak"
}

# "ratio" of a over b, to two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

printf '%-20s %10s %8s %10s %8s\n' program "median ms" "x true" "peak KiB" "x true"
met=yes
row=0
while IFS=, read -r _command _mean _stddev median _rest; do
  read -ra words <<<"${commands[row]}"
  kib=$(peak_kib "${words[@]}")
  if ((row == 0)); then
    true_median=$median
    true_kib=$kib
  fi
  time_ratio=$(ratio "$median" "$true_median")
  label=$(basename "${words[0]}")
  [[ ${words[1]:-} == --etrs89 ]] && label="$label --etrs89"
  printf '%-20s %10.3f %8s %10d %8s\n' "$label" \
    "$(awk -v m="$median" 'BEGIN { print m * 1000 }')" "$time_ratio" "$kib" \
    "$(ratio "$kib" "$true_kib")"
  if ((row > 0)) && { awk -v r="$time_ratio" -v g="${time_goals[row]}" 'BEGIN { exit !(r > g) }' ||
    ((kib > kib_goals[row])); }; then
    met=no
  fi
  row=$((row + 1))
done < <(tail -n +2 "$work/times.csv")
echo "goals, every program at most 1.00x /bin/true in median time and 1024 KiB at its peak," \
  "with --etrs89 1.10x and 1536 KiB: $([[ $met == yes ]] && echo met || echo missed)" \
  "($runs runs each)"
