#!/usr/bin/env bash
# The shared database built from db/ passes the schema checks of db/checks.sql
# (run on a database of its own: the checks draw generator values), and the
# panel programmer's KRV2.fdb built from db/programador/ those of its checks.sql.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
root=$1
use_root "$root/firebird"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
create_database "$dir/BD.FDB"
isql-fb -q -bail -user SYSDBA -ch ISO8859_1 "$dir/BD.FDB" -i "$PROJECT_DIR/db/checks.sql"
create_programmer_database "$dir/KRV2.fdb"
isql-fb -q -bail -user SYSDBA -ch ISO8859_1 "$dir/KRV2.fdb" -i "$PROJECT_DIR/db/programador/checks.sql"
echo "schema checks passed"
