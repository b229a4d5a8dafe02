#!/usr/bin/env bash
# Ends what a test started once the test itself has ended, however it ended:
# passed, failed, crashed, or killed by a signal or by CTest's timeout (which
# ends the test's own process tree, but not a server that left that tree,
# such as a Firebird guard, nor what a killed shell test's children go on
# starting):
#
#   end-with-test.sh MARK PID [FOLDER...]   once the process PID has ended
#   end-with-test.sh MARK - [FOLDER...]     once its standard input is closed
#
# MARK is NAME=VALUE, an entry of the environment of everything the test
# started (they inherit it from the test). Every process that still holds it
# is stopped, then killed (stopped first, so that no guard starts its server
# again), and the folders are removed. The test starts this outside its own
# process tree and session, without MARK in this process's environment.
set -u
mark=$1 pid=$2
shift 2

# The start time of a running process (field 22 of its stat); nothing once it
# has ended or is a zombie.
start_time() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
  # shellcheck disable=SC2086 # the fields after the command's name
  set -- ${stat##*) }
  [ "$1" = Z ] || echo "${20}"
}

if [ "$pid" = - ]; then
  while read -r _; do :; done
else
  started=$(start_time "$pid")
  while [ -n "$started" ] && [ "$(start_time "$pid")" = "$started" ]; do sleep 0.5; done
fi

marked() { grep -lzxF -- "$mark" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3; }
for ((round = 0; round < 50; round++)); do
  pids=$(marked)
  [ -n "$pids" ] || break
  # shellcheck disable=SC2086
  kill -STOP $pids 2>/dev/null
  # shellcheck disable=SC2086
  kill -KILL $pids 2>/dev/null
  sleep 0.1
done
[ $# -eq 0 ] || rm -rf -- "$@"
