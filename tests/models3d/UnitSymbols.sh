#!/bin/sh
# A model unit copied under a new name, with its name replaced throughout, must link beside the
# original: every symbol a unit exports carries the unit's name, or is the one entry the model
# table takes. The rest of a unit is internal (an anonymous namespace). ModelUnit and
# ModelDispatch are what the units share and are not units.
# Usage: UnitSymbols.sh NM LIBRARY   (the static library of models3d/)
set -eu
nm_tool=$1
library=$2

# The entries: what the model table's object takes from the units.
entries=$("$nm_tool" -C -g "$library" 2>/dev/null | awk '
  /:$/ { member = $1; next }
  member == "ModelDispatch.cpp.o:" && $1 == "U" && $2 ~ /^tavrix::/ { sub(/\(.*/, "", $2); print $2 }')
[ -n "$entries" ] || { echo "no entries found: ModelDispatch.cpp.o is missing from $library"; exit 1; }

# Strong global definitions per unit: "unit<TAB>name". Weak ones (inline functions, templates) the
# linker merges; they cannot break a link.
"$nm_tool" -C -g --defined-only "$library" | awk -v entries="$entries" '
  BEGIN { n = split(entries, e, "\n"); for (i = 1; i <= n; i++) entry[e[i]] = 1; bad = 0 }
  /:$/ { unit = $1; sub(/\.cpp\.o:$/, "", unit); units[unit] = 1; next }
  NF < 3 || $2 !~ /^[TDBRGSC]$/ { next }
  unit == "ModelUnit" || unit == "ModelDispatch" { next }
  {
    name = $0
    sub(/^[^ ]+ [^ ]+ /, "", name)
    qualified = name
    sub(/\(.*/, "", qualified)
    if (qualified in entry) { count[unit]++; next }
    if (index(qualified, unit) > 0) next
    printf "%s.cpp exports %s: give it internal linkage or the unit'"'"'s name\n", unit, name
    bad = 1
  }
  END {
    for (u in units) {
      if (u == "ModelUnit" || u == "ModelDispatch") continue
      if (count[u] != 1) { printf "%s.cpp defines %d entries of the model table, not one\n", u, count[u] + 0; bad = 1 }
    }
    exit bad
  }'
