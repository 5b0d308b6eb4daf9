#!/usr/bin/env bash
# Pictures help pages with two builds of help_window_picture and lists every page that differs,
# to check that a change to the help window leaves pages as they were or to see what it changed.
#
#   tools/help_pictures_compare.sh BEFORE_TOOL AFTER_TOOL OUT_DIR FILE.chm:CONTEXT...
#
# Each page is pictured at the widths in WIDTHS (default "280 760 1400"); OUT_DIR gets both
# pictures of each. Prints one line a page and width: "same", "differs", or which
# tool failed. Needs a display (run under xvfb-run -a) and ImageMagick's convert.
set -uo pipefail
if [ $# -lt 4 ]; then
  echo "usage: $0 BEFORE_TOOL AFTER_TOOL OUT_DIR FILE.chm:CONTEXT..." >&2
  exit 2
fi
before=$1 after=$2 out=$3
shift 3
mkdir -p "$out"
differ=0
# The pixels alone, without what a PNG writer may put around them.
pixels() { convert "$1" ppm:- | sha1sum; }
for page in "$@"; do
  file=${page%:*} context=${page##*:}
  name=$(basename "$(dirname "$file")")-$(basename "$file" .chm)-$context
  for width in ${WIDTHS:-280 760 1400}; do
    b="$out/$name-$width-before.png" a="$out/$name-$width-after.png"
    if ! timeout 60 "$before" --width "$width" "$file" "$context" "$b" >/dev/null 2>&1; then
      echo "$name @$width: before failed"; continue
    fi
    if ! timeout 60 "$after" --width "$width" "$file" "$context" "$a" >/dev/null 2>&1; then
      echo "$name @$width: after failed"; differ=1; continue
    fi
    if [ "$(pixels "$b")" = "$(pixels "$a")" ]; then
      echo "$name @$width: same"
    else
      echo "$name @$width: differs"
      differ=1
    fi
  done
done
exit $differ
