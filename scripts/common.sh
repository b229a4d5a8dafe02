# Shared by scripts/test and scripts/run: the one list of Debian packages the
# project needs, the build, and the project's own Firebird roots.
# shellcheck shell=bash

PROJECT_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${VELTRACOM_BUILD_DIR:-$PROJECT_DIR/build}
FB_DIST=/usr/lib/x86_64-linux-gnu/firebird/3.0

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev libqt6sql6-ibase qt6-serialport-dev
  firebird3.0-server-core firebird3.0-server firebird3.0-utils firebird-dev
  libgtest-dev libgmock-dev
  socat xvfb xauth procps iproute2 alsa-utils poppler-utils qt6-translations-l10n stress-ng
)

# The comment block at the top of the running script, as its usage text.
show_usage() { sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"; }

# Prints the usage and ends the script when it is asked for help.
answer_help() {
  case "${1:-}" in -h | --help) show_usage; exit 0 ;; esac
}

# ensure_packages [PACKAGE...]: installs those missing (default: PACKAGES).
ensure_packages() {
  local missing=() wanted=("$@")
  [ $# -gt 0 ] || wanted=("${PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build_project() {
  cmake -S "$PROJECT_DIR" -B "$BUILD_DIR" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
  cmake --build "$BUILD_DIR" -j "$(nproc)"
}

# A Firebird root of our own: its own security database and lock folder, and
# the intl folder copied whole (a linked intl folder makes every 8-bit
# character set unavailable). The engine runs in SuperClassic mode unless MODE
# says otherwise, so that several programs share one database file through the
# embedded engine; the system's servers run in Super mode (one page cache for
# every connection, a file held by the server alone). Made by the user who
# owns the system's files (as_user).
# make_firebird_root DIR PORT [MODE]
make_firebird_root() {
  local root=$1 port=$2 mode=${3:-SuperClassic}
  as_user test -f "$root/firebird.conf" && return 0
  as_user mkdir -p "$root/intl" "$root/lock"
  as_user cp "$FB_DIST/intl/libfbintl.so" /etc/firebird/3.0/fbintl.conf "$root/intl/"
  as_user cp /etc/firebird/3.0/plugins.conf "$root/"
  local f
  for f in plugins lib UDF firebird.msg; do as_user ln -sfn "$FB_DIST/$f" "$root/$f"; done
  write_file "$root/databases.conf" </dev/null
  write_file "$root/firebird.conf" <<CONF
ServerMode = $mode
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $root/security3.fdb
UdfAccess = None
CONF
  make_security_database "$root"
}

# A copy of the installed security database (read by the caller, who may),
# or, for a caller who may not read it, a new one made from the installed
# script.
make_security_database() {
  local root=$1 installed=/var/lib/firebird/3.0/system/security3.fdb
  if [ -r "$installed" ]; then
    write_file "$root/security3.fdb" <"$installed"
    return
  fi
  echo "create database '$root/security3.fdb'; input /usr/share/firebird/3.0/security.sql; commit;" |
    FIREBIRD=$root FIREBIRD_LOCK=$root/lock as_user isql-fb -q -bail -user SYSDBA >/dev/null
  as_user chmod 600 "$root/security3.fdb"
}

# Runs isql on the embedded engine of a root: use_root DIR; isql_embedded ARGS...
use_root() {
  export FIREBIRD=$1 FIREBIRD_LOCK=$1/lock
}

# The command that runs a tool as the user who owns the system's files
# (scripts/start-system sets it; empty: as the caller).
AS_USER=()

# as_user COMMAND...: COMMAND as that user. Whatever lies in the system's
# folders is made, written, read, moved and removed this way: run by root,
# a path that user controls (a link it planted) gives nobody more than the
# user's own rights.
as_user() { "${AS_USER[@]}" "$@"; }

# write_file FILE: standard input into FILE, readable by its owner only,
# written as that user.
write_file() {
  # shellcheck disable=SC2016
  as_user sh -c 'umask 077; cat >"$1"' write_file "$1"
}

# create_database FILE [base]: the shared database from db/, with the columns
# and triggers the console adds at start, or with the base schema only.
create_database() {
  create_from_scripts "$1" "$PROJECT_DIR/db" "${2:-}"
}

# create_programmer_database FILE [base]: the panel programmer's KRV2.fdb from
# db/programador/, with what the programmer adds at start, or the base only.
create_programmer_database() {
  create_from_scripts "$1" "$PROJECT_DIR/db/programador" "${2:-}"
}

# create_from_scripts FILE DIR [base]: a database in ISO8859_1 from DIR/base.sql,
# followed by DIR/upgrade.sql unless "base" is given.
create_from_scripts() {
  local file=$1 dir=$2 layers=("$2/base.sql")
  [ "${3:-}" = base ] || layers+=("$dir/upgrade.sql")
  as_user mkdir -p "$(dirname "$file")"
  as_user rm -f "$file"
  {
    echo "create database '$file' default character set ISO8859_1;"
    cat "${layers[@]}"
  } | as_user isql-fb -q -bail -user SYSDBA -ch ISO8859_1
}
