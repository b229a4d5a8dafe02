# What the shell tests share: a test's processes end with it, and its ports
# are free and its own.
# shellcheck shell=bash

TEST_SUPPORT_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# end_with_test [FOLDER...]: from now on everything this test starts carries
# the test's mark in its environment; once the test has ended (passed,
# failed, killed, timed out), a watcher outside its process tree ends every
# process that still carries it and removes the folders.
end_with_test() {
  export VELTRACOM_TEST_RUN="$$-$(date +%s%N)"
  (env -u VELTRACOM_TEST_RUN setsid "$TEST_SUPPORT_DIR/end-with-test.sh" "VELTRACOM_TEST_RUN=$VELTRACOM_TEST_RUN" \
    $$ "$@" </dev/null >/dev/null 2>&1 &)
}

# port_taken PORT: a TCP socket of the machine, listening or connected, has it.
port_taken() { [ -n "$(ss -Htan "( sport = :$1 )" 2>/dev/null)" ]; }

# free_port VARIABLE: sets it to a port P such that P and P + 1 are free and
# stay this test's own: from the range the C++ tests take ports from, below
# the ephemeral ports, and reserved by the same lock files, held by this
# shell (and what it starts) until it ends.
free_port() {
  local folder=${TMPDIR:-/tmp}/veltracom-test-ports port fd i
  mkdir -p "$folder"
  for ((i = 0; i < 6000; i++)); do
    port=$((20000 + 2 * ((RANDOM * 32768 + RANDOM) % 6000)))
    exec {fd}>>"$folder/$port" || continue
    if flock -n "$fd" && ! port_taken "$port" && ! port_taken $((port + 1)); then
      printf -v "$1" %s "$port"
      return 0
    fi
    exec {fd}>&-
  done
  echo "no free port pair in 20000-31999" >&2
  return 1
}

# processes_of_test: the processes this test started (by end_with_test's
# mark) that still run, whether it waits for them or not.
# Nothing of the scan carries the mark itself: grep runs without it, and the
# loop is a copy of this shell, whose environment is the one it started with.
processes_of_test() {
  local file
  while read -r file; do
    file=${file#/proc/}
    echo "${file%/environ}"
  done < <(env -u VELTRACOM_TEST_RUN grep -lzxF -- "VELTRACOM_TEST_RUN=$VELTRACOM_TEST_RUN" /proc/[0-9]*/environ 2>/dev/null)
}

# system_ports: free ports for the system's Firebird server, the panel
# programmer's server and the receiver's device port, in the variables the
# scripts read.
system_ports() {
  free_port VELTRACOM_FB_PORT
  free_port VELTRACOM_KRV2_FB_PORT
  free_port VELTRACOM_DEVICE_PORT
}

# exit_on_signals: the test ends through its EXIT trap (its cleanup) when it
# is asked to end, as by CTest's timeout or an interrupt.
exit_on_signals() {
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
}
