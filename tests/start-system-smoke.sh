#!/usr/bin/env bash
# scripts/start-system on a fresh folder: the system's Firebird server comes
# up, the new database answers through it on loopback, and the receiver
# started after it takes a device's connection on the device port.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/test-run.sh"
export VELTRACOM_RUN_DIR=$(mktemp -d)
end_with_test "$VELTRACOM_RUN_DIR"
system_ports
export VELTRACOM_FB_PORT VELTRACOM_KRV2_FB_PORT VELTRACOM_DEVICE_PORT
export VELTRACOM_RX_ATRASO_PORTA_MS=300
export VELTRACOM_BUS_PREFIX=smoke$$-
trap '"$here/../scripts/start-system" stop; rm -rf "$VELTRACOM_RUN_DIR"' EXIT
exit_on_signals
"$here/../scripts/start-system"
export FIREBIRD=$VELTRACOM_RUN_DIR/firebird FIREBIRD_LOCK=$VELTRACOM_RUN_DIR/firebird/lock
password=$(sed -n 's/^DB_SENHA=//p' "$VELTRACOM_RUN_DIR/config.ini" | tr -d '\r')
out=$(printf 'select count(*) from CLIENTE;\nselect PORTA from CONFIGURACAO;\n' |
      ISC_PASSWORD=$password isql-fb -q -user SYSDBA "127.0.0.1/$VELTRACOM_FB_PORT:$VELTRACOM_RUN_DIR/DB/BD.FDB")
echo "$out"
grep -q "$VELTRACOM_DEVICE_PORT" <<<"$out"
# The panel programmer's database answers through its own server.
export FIREBIRD=$VELTRACOM_RUN_DIR/firebird-krv2 FIREBIRD_LOCK=$VELTRACOM_RUN_DIR/firebird-krv2/lock
password=$(sed -n 's/^KRV2_SENHA=//p' "$VELTRACOM_RUN_DIR/config.ini" | tr -d '\r')
out=$(echo 'select count(*) from GRUPOS;' |
      ISC_PASSWORD=$password isql-fb -q -user SYSDBA "127.0.0.1/$VELTRACOM_KRV2_FB_PORT:$VELTRACOM_RUN_DIR/db/KRV2.fdb")
echo "$out"
grep -q 3 <<<"$out"
SECONDS=0
until (exec 3<>"/dev/tcp/127.0.0.1/$VELTRACOM_DEVICE_PORT") 2>/dev/null; do
  if [ "$SECONDS" -ge 60 ]; then
    echo "the receiver's device port did not open" >&2
    cat "$VELTRACOM_RUN_DIR"/*.out >&2 || true
    exit 1
  fi
  sleep 0.1
done
echo "receiver takes connections on $VELTRACOM_DEVICE_PORT"
# The server runs in Super mode and holds the database the receiver uses
# alone: the embedded engine may not open it beside the server.
out=$(echo 'select count(*) from CLIENTE;' |
      FIREBIRD=$VELTRACOM_RUN_DIR/firebird FIREBIRD_LOCK=$VELTRACOM_RUN_DIR/firebird/lock \
        isql-fb -q -user SYSDBA "$VELTRACOM_RUN_DIR/DB/BD.FDB" 2>&1) || true
if ! grep -q "already opened" <<<"$out"; then
  echo "the database opened through the embedded engine while the server held it: $out" >&2
  exit 1
fi
