#!/usr/bin/env bash
# The scripts tell what they do: --help starts nothing, a program that ends at
# once is reported with a non-zero exit, stop says what it stopped (or that
# nothing runs) and leaves no process behind, a stale pid file is not taken
# for a running program. Run as root: the server and the programs run as the
# system user, the server opens no database outside the folder, and the
# SYSDBA password is a new one that config.ini holds. The receiver here is a
# stand-in script, so the test needs no build of the programs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scripts=$here/../scripts
source "$here/support/test-run.sh"
work=$(mktemp -d)
chmod 755 "$work"
end_with_test "$work"
system_ports
export VELTRACOM_RUN_DIR=$work/run VELTRACOM_BUILD_DIR=$work/build
export VELTRACOM_FB_PORT VELTRACOM_DEVICE_PORT VELTRACOM_KRV2_FB_PORT
trap 'VELTRACOM_RUN_DIR=$work/run VELTRACOM_BUILD_DIR=$work/build "$scripts/start-system" stop >/dev/null 2>&1 || true
      rm -rf "$work"' EXIT
exit_on_signals

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_in() { grep -qF -- "$1" <<<"$2" || fail "expected \"$1\" in: $2"; }

# --help on every script prints its usage and does nothing else.
for s in scripts/run scripts/start-system scripts/test scripts/test-under-load scripts/fuzz scripts/prepare-test-database bench/run; do
  out=$("$here/../$s" --help 2>&1) || fail "$s --help exited $?"
  [ "$(wc -l <<<"$out")" -ge 2 ] || fail "$s --help printed no usage: $out"
done
[ ! -e "$work/run" ] && [ ! -e "$work/build" ] || fail "--help made the run or build folder"
status=0
out=$("$scripts/fuzz" 2>&1) || status=$?
[ "$status" = 64 ] || fail "scripts/fuzz without arguments exited $status"
expect_in "scripts/fuzz SECONDS" "$out"

out=$("$scripts/start-system" stop)
expect_in "nothing runs in $work/run" "$out"

# The stand-in receiver: runs until it is killed, or, with FAKE_END set,
# writes a reason and ends at once.
mkdir -p "$work/build/bin"
cat >"$work/build/bin/ServicoVeltracomRX2" <<'EOF'
#!/usr/bin/env bash
if [ -n "${FAKE_END:-}" ]; then echo "cannot start: $FAKE_END" >&2; exit 3; fi
echo "running"
mkfifo "$VELTRACOM_HOME/hold.$$"
read -r -t 300 <>"$VELTRACOM_HOME/hold.$$" || true
EOF
chmod -R 755 "$work/build"

# A server port that another program holds is named, and nothing is taken for started.
socat "TCP-LISTEN:$VELTRACOM_FB_PORT,bind=127.0.0.1,reuseaddr,fork" /dev/null &
holder=$!
for _ in $(seq 50); do (exec 3<>"/dev/tcp/127.0.0.1/$VELTRACOM_FB_PORT") 2>/dev/null && break; sleep 0.1; done
status=0
out=$("$scripts/start-system" 2>&1) || status=$?
kill "$holder"
wait "$holder" 2>/dev/null || true
[ "$status" != 0 ] || fail "start succeeded while another program held the server's port"
expect_in "port $VELTRACOM_FB_PORT is taken by another program" "$out"
grep -q "^started" <<<"$out" && fail "a program was reported started without its server"

status=0
out=$(FAKE_END="no database here" "$scripts/start-system" 2>&1) || status=$?
[ "$status" != 0 ] || fail "start reported success for a program that ended at once"
expect_in "ServicoVeltracomRX2 ended at once" "$out"
expect_in "cannot start: no database here" "$out"
grep -q "^started ServicoVeltracomRX2" <<<"$out" && fail "an ended program was reported started"

# A pid file naming another process (this shell) is not a running receiver.
echo $$ >"$work/run/ServicoVeltracomRX2.pid"
out=$(ulimit -Sn 256 && "$scripts/start-system")
expect_in "started ServicoVeltracomRX2" "$out"
# Started from a shell with a low open-file limit, the receiver has the hard one.
read -r soft hard < <(awk '/^Max open files/ { print $4, $5 }' "/proc/$(cat "$work/run/ServicoVeltracomRX2.pid")/limits")
[ "$soft" = "$hard" ] || fail "the receiver's open-file limit is $soft of $hard"
[ -f "$work/run/DB/ProgramacaoPadrao_Zentra32_v4.0.txt" ] || fail "no factory programming files in run/DB"
out=$("$scripts/start-system")
expect_in "ServicoVeltracomRX2 already runs" "$out"

if [ "$(id -u)" -eq 0 ]; then
  for f in firebird/guard.pid firebird/server.pid firebird-krv2/guard.pid ServicoVeltracomRX2.pid; do
    user=$(ps -o user= -p "$(cat "$work/run/$f")")
    [ "$user" = veltracom ] || fail "the process of $f runs as $user"
  done
  for f in run run/config.ini run/DB/BD.FDB run/db/KRV2.fdb; do
    [ "$(stat -c %U:%a "$work/$f")" = veltracom:600 ] || [ "$(stat -c %U:%a "$work/$f")" = veltracom:700 ] ||
      fail "$f is $(stat -c %U:%a "$work/$f")"
  done
fi
password=$(sed -n 's/^DB_SENHA=//p' "$work/run/config.ini" | tr -d '\r')
[ -n "$password" ] && [ "$password" != plonudiva ] || fail "config.ini holds no password of its own"
export FIREBIRD=$work/run/firebird
out=$(echo 'select PORTA from CONFIGURACAO;' |
  ISC_PASSWORD=$password isql-fb -q -user SYSDBA "127.0.0.1/$VELTRACOM_FB_PORT:$work/run/DB/BD.FDB" 2>&1) || true
expect_in "$VELTRACOM_DEVICE_PORT" "$out"
out=$(echo 'select 1 from rdb$database;' |
  ISC_PASSWORD=plonudiva isql-fb -q -user SYSDBA "127.0.0.1/$VELTRACOM_FB_PORT:$work/run/DB/BD.FDB" 2>&1) || true
expect_in "password are not defined" "$out"
out=$(echo "create database '127.0.0.1/$VELTRACOM_FB_PORT:$work/outside.fdb';" |
  ISC_PASSWORD=$password isql-fb -q -user SYSDBA 2>&1) || true
expect_in "not allowed by server configuration" "$out"
[ ! -e "$work/outside.fdb" ] || fail "the server made a database outside its folder"

# The panel programmer's KRV2.fdb, made from db/programador/, answers through
# a server of its own with a password of its own.
krv2_password=$(sed -n 's/^KRV2_SENHA=//p' "$work/run/config.ini" | tr -d '\r')
[ -n "$krv2_password" ] && [ "$krv2_password" != plonudiva ] && [ "$krv2_password" != "$password" ] ||
  fail "config.ini holds no KRV2 password of its own"
grep -q "^KRV2_Porta=$VELTRACOM_KRV2_FB_PORT" "$work/run/config.ini" || fail "config.ini does not name the KRV2 port"
out=$(echo 'select count(*) from PROG_PADRAO;' |
  FIREBIRD=$work/run/firebird-krv2 ISC_PASSWORD=$krv2_password isql-fb -q -user SYSDBA \
    "127.0.0.1/$VELTRACOM_KRV2_FB_PORT:$work/run/db/KRV2.fdb" 2>&1) || true
expect_in 0 "$out"
grep -qi error <<<"$out" && fail "KRV2.fdb does not answer: $out"

out=$("$scripts/start-system" stop)
expect_in "stopped ServicoVeltracomRX2" "$out"
expect_in "stopped the Firebird guard" "$out"
expect_in "stopped the Firebird server" "$out"
out=$("$scripts/start-system" stop)
expect_in "nothing runs in $work/run" "$out"

# With a display the console is started alone, and it starts the receiver
# (here a stand-in starting the stand-in receiver from its own folder); stop
# ends both, the receiver without a pid file of its own.
cat >"$work/build/bin/Veltracom" <<'EOF'
#!/usr/bin/env bash
"$(dirname "$0")/ServicoVeltracomRX2" &
wait
EOF
chmod 755 "$work/build/bin/Veltracom"
out=$(DISPLAY=:99 QT_QPA_PLATFORM=offscreen "$scripts/start-system")
expect_in "started Veltracom" "$out"
grep -q "^started ServicoVeltracomRX2" <<<"$out" && fail "the receiver was started beside the console: $out"
out=$("$scripts/start-system" stop)
expect_in "stopped Veltracom" "$out"
expect_in "stopped ServicoVeltracomRX2" "$out"
left=$(processes_of_test)
[ -z "$left" ] || fail "processes left after stop: $(ps -o pid=,args= -p "${left//$'\n'/,}")"

[ "$failures" = 0 ] && echo "all checks passed"
exit "$failures"
