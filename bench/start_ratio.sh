#!/usr/bin/env bash
# The start-up ratio: the program's CPU time up to the first picture of the example over a bare
# QMainWindow's up to its first frame, medians of ROUNDS starts. Each round runs every given build's
# bench once bare and once as the program, interleaved, all under one X server, so that the load of
# the machine falls on every kind alike.
#   bench/start_ratio.sh ROUNDS LABEL=PATH/tavrix_bench_start [LABEL=PATH ...]
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 ROUNDS LABEL=PATH/tavrix_bench_start [LABEL=PATH ...]" >&2
  exit 2
fi
if [ -z "${START_RATIO_INNER:-}" ]; then
  START_RATIO_INNER=1 exec xvfb-run -a -s "-screen 0 1600x1200x24" "$0" "$@"
fi
rounds=$1
shift
results=$(mktemp)
trap 'rm -f "$results"' EXIT
unset QT_QPA_PLATFORM
echo "load before: $(cat /proc/loadavg)"
for ((r = 0; r < rounds; ++r)); do
  for build in "$@"; do
    label=${build%%=*}
    program=${build#*=}
    for kind in bare program; do
      flag=$([ "$kind" = bare ] && echo --bare || true)
      ms=$("$program" $flag | sed -n 's/^cpu_ms=//p' || true)
      # A start that could not reach the X server reports nothing and counts as missing.
      echo "$label $kind ${ms:-missing}" >>"$results"
    done
  done
done
echo "load after:  $(cat /proc/loadavg)"
median() { grep -v missing | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
for build in "$@"; do
  label=${build%%=*}
  bare=$(awk -v l="$label" '$1 == l && $2 == "bare" {print $3}' "$results" | median)
  program=$(awk -v l="$label" '$1 == l && $2 == "program" {print $3}' "$results" | median)
  missing=$(grep -c "^$label .* missing$" "$results" || true)
  echo "$label: program ${program} ms, bare ${bare} ms, ratio $(awk -v p="$program" -v b="$bare" 'BEGIN {printf "%.2f", p / b}')  (medians of $rounds, CPU; $missing starts missing)"
done
