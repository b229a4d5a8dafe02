#!/usr/bin/env bash
# The system's Firebird server comes up from scripts/start-system on a fresh
# folder and the new database answers through it on loopback.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export VELTRACOM_RUN_DIR=$(mktemp -d)
export VELTRACOM_FB_PORT=${1:-3071}
trap '"$here/../scripts/start-system" stop; rm -rf "$VELTRACOM_RUN_DIR"' EXIT
"$here/../scripts/start-system"
export FIREBIRD=$VELTRACOM_RUN_DIR/firebird FIREBIRD_LOCK=$VELTRACOM_RUN_DIR/firebird/lock
out=$(printf 'select count(*) from CLIENTE;\nselect PORTA from CONFIGURACAO;\n' |
      ISC_PASSWORD=plonudiva isql-fb -q -user SYSDBA "127.0.0.1/$VELTRACOM_FB_PORT:$VELTRACOM_RUN_DIR/DB/BD.FDB")
echo "$out"
grep -q 2033 <<<"$out"
