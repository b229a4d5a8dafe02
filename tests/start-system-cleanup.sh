#!/usr/bin/env bash
# The scripts test ended by SIGTERM or SIGKILL (its shell alone, its children
# left running) at a few points of its run leaves nothing behind: no process
# it started, directly or not, and no folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/test-run.sh"
end_with_test

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Processes whose environment holds ENTRY (NAME=VALUE).
holding() {
  local file
  while read -r file; do
    file=${file#/proc/}
    echo "${file%/environ}"
  done < <(grep -lzxF -- "$1" /proc/[0-9]*/environ 2>/dev/null)
}

# The first process holding ENTRY that runs PROGRAM (by name, among its
# command line's words), with the run folder it was started for.
running() {
  local pid folder
  for pid in $(holding "$1"); do
    tr '\0' '\n' 2>/dev/null <"/proc/$pid/cmdline" | grep -q "\(^\|/\)$2$" || continue
    folder=$(tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | sed -n 's/^VELTRACOM_RUN_DIR=//p')
    [ -n "$folder" ] && echo "$pid $folder" && return 0
  done
  return 1
}

# end_at SIGNAL PROGRAM: runs the scripts test, sends it SIGNAL once PROGRAM
# runs, and checks that everything it started ends and its folder goes.
end_at() {
  local probe="CLEANUP_PROBE=$$-$1-$2" test found= left
  env "$probe" "$here/start-system-scripts.sh" >/dev/null 2>&1 &
  test=$!
  # The scripts test gets there in about a minute; on a machine running many
  # tests at once it can take several.
  SECONDS=0
  while [ "$SECONDS" -lt 300 ] && kill -0 "$test" 2>/dev/null; do
    found=$(running "$probe" "$2") && break
    sleep 0.05
  done
  if [ -z "$found" ]; then
    fail "$2 did not run in the scripts test"
    kill -KILL "$test" 2>/dev/null || true
    return
  fi
  kill -"$1" "$test"
  wait "$test" 2>/dev/null || true
  SECONDS=0
  while [ "$SECONDS" -lt 60 ] && { [ -n "$(holding "$probe")" ] || [ -e "${found#* }" ]; }; do sleep 0.2; done
  left=$(holding "$probe")
  [ -z "$left" ] || fail "SIG$1 while $2 ran left: $(ps -o pid=,args= -p "${left//$'\n'/,}")"
  [ ! -e "${found#* }" ] || fail "SIG$1 while $2 ran left the folder ${found#* }"
}

end_at KILL fbguard             # the first server starts
end_at TERM fbguard
end_at KILL ServicoVeltracomRX2 # the stand-in receiver runs

[ "$failures" = 0 ] && echo "all checks passed"
exit "$failures"
