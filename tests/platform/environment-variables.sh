#!/usr/bin/env bash
# The environment variables are named once, in src/platform/EnvironmentVariables.h:
# the README's table lists exactly those (each as for tests only or not, alike),
# and no program source spells a VELTRACOM_ variable in a string of its own.
#   environment-variables.sh <source folder>
set -euo pipefail
root=$1
header=$root/src/platform/EnvironmentVariables.h

do_header=$(tr '\n' ' ' < "$header" \
  | grep -oE 'Variable k[A-Za-z0-9]+\{ *"[A-Z_]+" *, *Use::[A-Za-z]+ *\}' \
  | sed -E 's/.*"([A-Z_]+)" *, *Use::([A-Za-z]+).*/\1 \2/; s/ Operation$/ no/; s/ TestsOnly$/ yes/' | sort)
do_readme=$(sed -n '/<!-- variables: begin -->/,/<!-- variables: end -->/p' "$root/README.md" \
  | grep -oE '^\| `[A-Z_]+` \| (yes|no) \|' \
  | sed -E 's/^\| `([A-Z_]+)` \| (yes|no) \|/\1 \2/' | sort)

falhou=0
if [ -z "$do_header" ]; then
  echo "no variable found in $header"
  falhou=1
elif [ "$do_header" != "$do_readme" ]; then
  echo "README.md and EnvironmentVariables.h differ (< header, > README):"
  diff <(echo "$do_header") <(echo "$do_readme") || true
  falhou=1
fi

if grep -rn --include='*.cpp' --include='*.h' '"VELTRACOM_' "$root/src" "$root/bench" | grep -v "^$header:"; then
  echo "the lines above name a variable outside EnvironmentVariables.h"
  falhou=1
fi
exit $falhou
