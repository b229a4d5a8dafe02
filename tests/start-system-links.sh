#!/usr/bin/env bash
# Run as root, scripts/start-system makes, writes, reads and removes what lies
# in the system's folder as the system's user, which owns that folder. Here
# that user plants a link at each path the script uses, towards a file or a
# folder of root's outside the folder: none of them changes (content, owner,
# mode, entries), and nothing of their content reaches the folder. The
# receiver is a stand-in script, so the test needs no build of the programs.
#   tests/start-system-links.sh [FB_PORT KRV2_FB_PORT]   (default: free ports)
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "runs as root only"; exit 77; }
here=$(cd "$(dirname "$0")" && pwd)
scripts=$here/../scripts
source "$here/support/test-run.sh"
work=$(mktemp -d)
chmod 755 "$work"
end_with_test "$work"


export VELTRACOM_RUN_DIR=$work/run VELTRACOM_BUILD_DIR=$work/build
system_ports
export VELTRACOM_FB_PORT=${1:-$VELTRACOM_FB_PORT} VELTRACOM_KRV2_FB_PORT=${2:-$VELTRACOM_KRV2_FB_PORT} VELTRACOM_DEVICE_PORT
trap '"$scripts/start-system" stop >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
exit_on_signals
run=$work/run

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

mkdir -p "$work/build/bin"
cat >"$work/build/bin/ServicoVeltracomRX2" <<'EOF'
#!/usr/bin/env bash
mkfifo "$VELTRACOM_HOME/hold.$$"
read -r -t 300 <>"$VELTRACOM_HOME/hold.$$" || true
EOF
chmod -R 755 "$work/build"

# Root's own things outside the folder: files readable by root alone that
# hold a marker, and a folder with one such file.
marker=secret-of-root-$$
mkdir -m 755 "$work/root"
for f in file folder/file; do
  mkdir -p "$(dirname "$work/root/$f")"
  echo "$marker" >"$work/root/$f"
  chmod 600 "$work/root/$f"
done
chmod 755 "$work/root/folder"
state() { find "$work/root" -printf '%p %u %g %m %s %T@\n' | sort; md5sum "$work/root/file" "$work/root/folder/file"; }
before=$(state)

# The system's user exists after a first start of the script.
"$scripts/start-system" >/dev/null
"$scripts/start-system" stop >/dev/null
user=$(stat -c %U "$run")
as_user() { setpriv "--reuid=$user" "--regid=$(id -g "$user")" --init-groups -- "$@"; }

# Each path the script uses, in a folder of the user that holds only the
# link (and the folders above it), and what the link points to.
cases=(
  config.ini:file config.ini.new:file DB:folder DB/ProgramacaoPadrao_Zentra32_v4.0.txt:file db:folder
  runtime:folder firebird:folder firebird/firebird.conf:file firebird/guard.pid:file firebird/fbguard.out:file
  firebird-krv2/guard.pid:file ServicoVeltracomRX2.pid:file ServicoVeltracomRX2.out:file
)
for c in "${cases[@]}"; do
  path=${c%%:*} target=$work/root/${c#*:}
  rm -rf "$run"
  mkdir -m 700 "$run"
  chown "$user:" "$run"
  as_user mkdir -p "$(dirname "$run/$path")"
  as_user ln -s "$target" "$run/$path"
  "$scripts/start-system" >"$work/out" 2>&1 || true
  "$scripts/start-system" stop >/dev/null 2>&1 || true
  [ "$(state)" = "$before" ] || fail "through $path: $(diff <(echo "$before") <(state) | tail -n +2)"
  if grep -rqsF "$marker" "$run"; then fail "through $path, root's file reached the folder: $(grep -rlsF "$marker" "$run")"; fi
done

[ "$failures" = 0 ] && echo "all checks passed"
exit "$failures"
