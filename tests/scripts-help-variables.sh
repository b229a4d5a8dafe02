#!/usr/bin/env bash
# scripts/run --help and scripts/start-system --help name every variable the
# two scripts (and what they share in common.sh) read: each VELTRACOM_ name
# they spell, and the others they look at.
set -euo pipefail
scripts=$(cd "$(dirname "$0")/../scripts" && pwd)
names=$( (grep -ohE 'VELTRACOM_[A-Z0-9_]+' "$scripts/run" "$scripts/start-system" "$scripts/common.sh"
  printf '%s\n' DISPLAY QT_QPA_PLATFORM SUDO_USER) | sort -u)
failures=0
for s in run start-system; do
  usage=$("$scripts/$s" --help)
  for name in $names; do
    grep -qw -- "$name" <<<"$usage" || { echo "FAIL: scripts/$s --help does not name $name" >&2; failures=$((failures + 1)); }
  done
done
[ "$failures" = 0 ] && echo "all checks passed"
exit "$failures"
