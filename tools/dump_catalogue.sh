#!/usr/bin/env bash
# Dumps the built model of every defined example (or of the ids given) with model_dump: variants
# 0..12, the slider untouched and at -1..21, German and English, ticks 0 and 50, one JSON file
# each. Two such folders, made before and after a change, compare with `diff -rq`: a change that
# must not alter any model leaves them identical.
#
#   tools/dump_catalogue.sh build/tools/model_dump OUTDIR [ID ...]
set -euo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: $0 MODEL_DUMP OUTDIR [ID ...]" >&2
  exit 2
fi
dump=$(readlink -f "$1")
out=$2
shift 2
mkdir -p "$out"

ids=("$@")
if [[ ${#ids[@]} -eq 0 ]]; then
  for id in $(seq 1 600); do
    # grep reads the whole dump, so model_dump never dies of a closed pipe.
    if "$dump" "$id" 1 | grep -c '"HasDefinition": true' >/dev/null; then ids+=("$id"); fi
  done
fi

for id in "${ids[@]}"; do
  for variant in $(seq 0 12); do
    for slider in none $(seq -1 21); do
      for lang in de en; do
        for ticks in 0 50; do echo "$id $variant $slider $lang $ticks"; done
      done
    done
  done
done | xargs -P "$(nproc)" -L 1 bash -c '
  id=$0 variant=$1 slider=$2 lang=$3 ticks=$4
  args=(); [[ $slider != none ]] && args=(--slider "$slider")
  "'"$dump"'" "$id" "$variant" "${args[@]}" --lang "$lang" --ticks "$ticks" \
    > "'"$out"'/$id-$variant-$slider-$lang-$ticks.json"'
echo "$(ls "$out" | wc -l) dumps in $out"
