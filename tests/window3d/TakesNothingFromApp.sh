#!/bin/sh
# The program's shell (app/) uses the 3D window, so the 3D window uses nothing of app/: no library
# it links, directly or through others, is one of app/'s, and none of their sources includes a
# header of app/.
# Usage: TakesNothingFromApp.sh SOURCE_DIR LINKED   (LINKED: "library=folder;..." from CMake)
set -eu
cd "$1"
linked=$(printf '%s\n' "$2" | tr ';' '\n')
printf '%s\n' "$linked" | grep -qx 'tavrix_window3d=window3d' || { echo "the 3D window's library is not in: $2"; exit 1; }
bad=0
sources=
for folder in $(printf '%s\n' "$linked" | sed 's/^[^=]*=//' | sort -u); do
  case $folder in
    app | app/*)
      echo "the 3D window links $(printf '%s\n' "$linked" | grep "=$folder\$" | sed 's/=.*//' | tr '\n' ' ')from $folder/"
      bad=1 ;;
    *) sources="$sources $(ls "$folder"/*.cpp "$folder"/*.h 2>/dev/null | tr '\n' ' ')" ;;
  esac
done
if grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"app/' $sources </dev/null; then bad=1; fi
exit $bad
