#!/usr/bin/env bash
# The Debian package on a real system, as a player gets it: installed with apt, started
# from its menu entry by a user of the machine from the root folder, with the PATH of a
# Debian user session, and removed again leaving nothing of it in /usr. It installs and
# removes packages and adds (then deletes) a user, so it runs by hand, as root, on a
# machine that may be changed so (CI's fresh one):
#   tests/install/package_install.sh build/package/trainpuzzle_VERSION_ARCH.deb
# The first install and removal pull the dependencies and let the system's triggers make
# their caches; what /usr holds after that is compared with what it holds after the
# second round.
set -euo pipefail
deb="$(realpath "$1")"
fail() { echo "package install: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "run it as root (it installs the package)"
id=jp.example.topiro.trainpuzzle
user=tpinstallcheck
work="$(mktemp -d)"
cleanup() {
  id "$user" >/dev/null 2>&1 && userdel -r "$user" >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
export DEBIAN_FRONTEND=noninteractive
snapshot() { find /usr -xdev | LC_ALL=C sort; }

apt-get install -y -q "$deb" >/dev/null
apt-get remove -y -q trainpuzzle >/dev/null
snapshot >"$work/before"

apt-get install -y -q "$deb" >/dev/null
dpkg -L trainpuzzle >"$work/files"
entry=/usr/share/applications/$id.desktop
[ -f "$entry" ] || fail "no menu entry at $entry"
exec_line="$(sed -n 's/^Exec=//p' "$entry")"
try_exec="$(sed -n 's/^TryExec=//p' "$entry")"
[ -n "$exec_line" ] || fail "the menu entry has no Exec line"

# A user of the machine, in a session's environment, from the root folder. The X server
# takes any local client (-ac): the user has no key to the test's own server.
useradd -m "$user"
home="$(getent passwd "$user" | cut -d: -f6)"
cat >"$work/launch.sh" <<EOF
cd /
export HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games SDL_AUDIODRIVER=dummy
command -v "$try_exec" >/dev/null || { echo "TryExec $try_exec is not on the PATH" >&2; exit 3; }
$exec_line &
game=\$!
sleep 4
kill -0 "\$game" || { wait "\$game"; echo "the game ended early: \$?" >&2; exit 4; }
kill -TERM "\$game"
wait "\$game"
EOF
chmod 755 "$work" "$work/launch.sh"
status=0
xvfb-run -a -s "-screen 0 1280x1024x24 -ac" runuser -u "$user" -- bash "$work/launch.sh" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] || fail "started from its menu entry, the game ended with status $status: $(cat "$work/err")"
data="$home/.local/share/trainpuzzle"
[ -s "$data/prefs.json" ] || fail "the game kept nothing in $data: $(ls -la "$data" 2>&1)"
[ "$(stat -c %U "$data/prefs.json")" = "$user" ] || fail "the data folder is not the user's"

apt-get remove -y -q trainpuzzle >/dev/null
snapshot >"$work/after"
if ! diff "$work/before" "$work/after" >"$work/diff"; then
  fail "removing the package left /usr changed: $(cat "$work/diff")"
fi
while read -r f; do
  case "$f" in /usr | /usr/games | /usr/share | /usr/share/* ) [ -d "$f" ] && continue ;; esac
  [ ! -e "$f" ] || fail "$f is still there after the removal"
done <"$work/files"
[ -s "$data/prefs.json" ] || fail "the removal took the player's progress"
echo "package install: installed, started from $entry as $user from /, quit on SIGTERM with status 0," \
     "removed: /usr as before ($(wc -l <"$work/files") paths of the package gone), the progress in ~/.local/share/trainpuzzle kept"
