#!/usr/bin/env bash
# The first start of a fresh folder with a display, as scripts/run makes it
# (run as root, the system runs as its own user): the console, offscreen and
# answering its dialogs by itself, restarts the system's Firebird server,
# gets past its start-up to the registration of the master user and leaves
# the server running. The new databases ask who is at the keyboard: user
# management is on, and the panel programmer's KRV2.fdb asks for a password
# with no user yet. Everything in the folder belongs to the system's user.
#   tests/start-system-first-start.sh [FB_PORT KRV2_FB_PORT]   (default: free ports)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scripts=$here/../scripts
source "$here/support/test-run.sh"
work=$(mktemp -d)
chmod 755 "$work"
end_with_test "$work"


export VELTRACOM_RUN_DIR=$work/run VELTRACOM_BUILD_DIR=${VELTRACOM_BUILD_DIR:-$here/../build}
system_ports
export VELTRACOM_FB_PORT=${1:-$VELTRACOM_FB_PORT} VELTRACOM_KRV2_FB_PORT=${2:-$VELTRACOM_KRV2_FB_PORT} VELTRACOM_DEVICE_PORT
export VELTRACOM_BUS_PREFIX=firststart$$- VELTRACOM_DIALOGOS_PADRAO=1 DISPLAY=:0 QT_QPA_PLATFORM=offscreen
trap '"$scripts/start-system" stop >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
exit_on_signals
run=$work/run

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

"$scripts/start-system"
user=$(stat -c %U "$run")

# The console ends by itself: its registration of the master user is left
# as by "Cancelar".
console=$(cat "$run/Veltracom.pid")
alive() { [ -d "/proc/$1" ] && [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" != Z ]; }
for _ in $(seq 1800); do alive "$console" || break; sleep 0.1; done
alive "$console" && fail "the console did not end"
out=$(cat "$run/Veltracom.out")
grep -qF "Cadastre o usuário mestre" <<<"$out" || fail "the console did not reach the master registration: $out"
grep -qF "Não foi possível reiniciar" <<<"$out" && fail "the console could not restart the server: $out"

# The guard the console started again runs as the user, and its server answers.
guard=$(cat "$run/firebird/guard.pid" 2>/dev/null || true)
[ -n "$guard" ] && [ "$(ps -o user= -p "$guard")" = "$user" ] || fail "no guard of $user runs (guard.pid: ${guard:-none})"
password=$(sed -n 's/^DB_SENHA=//p' "$run/config.ini" | tr -d '\r')
out=$(echo 'select GERENCIAMENTO_DE_USUARIOS_HAB from CONFIGURACAO;' |
  FIREBIRD=$run/firebird ISC_PASSWORD=$password isql-fb -q -user SYSDBA \
    "127.0.0.1/$VELTRACOM_FB_PORT:$run/DB/BD.FDB" 2>&1) || true
grep -qw T <<<"$out" || fail "user management is not on in the new database, or the server is down: $out"

password=$(sed -n 's/^KRV2_SENHA=//p' "$run/config.ini" | tr -d '\r')
out=$(printf 'select PEDESENHA from CONFIG;\nselect count(*) from USUARIOS;\n' |
  FIREBIRD=$run/firebird-krv2 ISC_PASSWORD=$password isql-fb -q -user SYSDBA \
    "127.0.0.1/$VELTRACOM_KRV2_FB_PORT:$run/db/KRV2.fdb" 2>&1) || true
tr -s ' \n' ' ' <<<"$out" | grep -q "PEDESENHA =* T COUNT =* 0 " ||
  fail "the new KRV2.fdb does not ask for its first user: $out"

others=$(find "$run" ! -user "$user" -printf '%u %p\n')
[ -z "$others" ] || fail "files in the folder not of $user: $others"

[ "$failures" = 0 ] && echo "all checks passed"
exit "$failures"
