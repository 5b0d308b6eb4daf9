#!/usr/bin/env bash
# The start-up ratio: the program's CPU time up to the first picture of the example over a bare
# QMainWindow's up to its first frame, medians of ROUNDS starts. Each round runs every given build's
# bench once bare and once as the program, interleaved, all under one X server, so that the load of
# the machine falls on every kind alike. With --bare-program, each round also starts that bare
# window program of its own (tavrix_bare_start, which links Qt alone), once bare and once with a
# menu bar of one menu (the fonts any window showing text pays for), and every build's program is
# set against both too.
#   bench/start_ratio.sh ROUNDS [--bare-program PATH/tavrix_bare_start] LABEL=PATH/tavrix_bench_start [LABEL=PATH ...]
set -euo pipefail
usage="usage: $0 ROUNDS [--bare-program PATH/tavrix_bare_start] LABEL=PATH/tavrix_bench_start [LABEL=PATH ...]"
if [ $# -lt 2 ]; then
  echo "$usage" >&2
  exit 2
fi
if [ -z "${START_RATIO_INNER:-}" ]; then
  START_RATIO_INNER=1 exec xvfb-run -a -s "-screen 0 1600x1200x24" "$0" "$@"
fi
rounds=$1
shift
bareProgram=
if [ "$1" = --bare-program ]; then
  [ $# -ge 3 ] || { echo "$usage" >&2; exit 2; }
  bareProgram=$2
  shift 2
fi
results=$(mktemp)
trap 'rm -f "$results"' EXIT
unset QT_QPA_PLATFORM
# A start that could not reach the X server reports nothing and counts as missing.
cpu_ms() { "$@" | sed -n 's/^cpu_ms=//p' || true; }
echo "load before: $(cat /proc/loadavg)"
for ((r = 0; r < rounds; ++r)); do
  if [ -n "$bareProgram" ]; then
    ms=$(cpu_ms "$bareProgram")
    echo "- separate ${ms:-missing}" >>"$results"
    ms=$(cpu_ms "$bareProgram" --menu-text)
    echo "- menu ${ms:-missing}" >>"$results"
  fi
  for build in "$@"; do
    label=${build%%=*}
    program=${build#*=}
    for kind in bare program; do
      flag=$([ "$kind" = bare ] && echo --bare || true)
      ms=$(cpu_ms "$program" $flag)
      echo "$label $kind ${ms:-missing}" >>"$results"
    done
  done
done
echo "load after:  $(cat /proc/loadavg)"
median() { grep -v missing | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ratio() { awk -v p="$1" -v b="$2" 'BEGIN {printf "%.2f", p / b}'; }
if [ -n "$bareProgram" ]; then
  separate=$(awk '$2 == "separate" {print $3}' "$results" | median)
  menu=$(awk '$2 == "menu" {print $3}' "$results" | median)
  echo "bare program of its own: ${separate} ms, with a menu's text ${menu} ms"
fi
for build in "$@"; do
  label=${build%%=*}
  bare=$(awk -v l="$label" '$1 == l && $2 == "bare" {print $3}' "$results" | median)
  program=$(awk -v l="$label" '$1 == l && $2 == "program" {print $3}' "$results" | median)
  missing=$(grep -c "^$label .* missing$" "$results" || true)
  echo "$label: program ${program} ms, bare ${bare} ms, ratio $(ratio "$program" "$bare")  (medians of $rounds, CPU; $missing starts missing)"
  if [ -n "$bareProgram" ]; then
    echo "$label: against the bare program of its own, ratio $(ratio "$program" "$separate"), with a menu's text $(ratio "$program" "$menu")"
  fi
done
