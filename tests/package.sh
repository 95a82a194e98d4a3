#!/bin/bash
# The Debian package as a school PC gets it: lintian finds no error in it; unpacked into a root of its
# own, every program starts from the installed folder, read-only, as an ordinary user and shows its
# window; the reward program finds a hand-off in the user's Pimelo folder (where the games write it
# when the installation folder is read-only) and its printed sheet lands as a PDF in
# ~/Pimelo/impressions.
#   package.sh <build folder> <the suite's programs...>
set -u
build=$1; shift
deb=$(ls "$build"/pimelo_*_amd64.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL: no package in $build (bash pimelo.sh package makes it)"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
failed=0

if command -v lintian >/dev/null; then
  if ! lintian --fail-on error "$deb" >"$build/lintian.log" 2>&1; then
    echo "FAIL lintian:"; grep '^E:' "$build/lintian.log"; failed=$((failed+1))
  else
    echo "ok   lintian: no error ($(grep -c '^W:' "$build/lintian.log") warnings)"
  fi
else
  echo "FAIL lintian is not installed (apt-get install lintian)"; failed=$((failed+1))
fi

work=$(mktemp -d); chmod 755 "$work"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
root=$work/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: the package does not unpack"; exit 1; }
dir=$root/usr/lib/pimelo
for f in usr/bin/pimelo usr/bin/pimelo-suivelo usr/share/applications/pimelo.desktop \
         usr/share/applications/pimelo-suivelo.desktop usr/share/doc/pimelo/copyright; do
  [ -e "$root/$f" ] || { echo "FAIL: $f missing from the package"; failed=$((failed+1)); }
done
chmod -R a-w "$root"

# An ordinary user: the folder's permissions apply (CI runs as root, to whom they mean nothing).
user=()
if [ "$(id -u)" -eq 0 ]; then
  user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
home=$work/home
mkdir -p "$home" && chown 65534:65534 "$home" 2>/dev/null
cp "$here/smoke.sh" "$work/smoke.sh"

programs=()
for p in "$@"; do programs+=("$p"); done
if ! "${user[@]}" env HOME="$home" bash "$work/smoke.sh" "$dir" "${programs[@]}"; then
  failed=$((failed+1))
fi

# A finished game's hand-off, where a game run from a read-only folder writes it, with the printer on.
"${user[@]}" mkdir -p "$home/Pimelo"
printf '"L\xe9a","Pr\xe9-Math\xe9matiques: Les Tris","","Comparer des objets / Trier des objets","Tu tries des formes.",,6,0,,\r\n' \
  | "${user[@]}" tee "$home/Pimelo/pim.ini" >/dev/null
( cd "$dir" && "${user[@]}" env HOME="$home" QT_QPA_PLATFORM=offscreen timeout 30 ./felicio >"$work/felicio.log" 2>&1 )
pdf=$(ls "$home"/Pimelo/impressions/felicio-*.pdf 2>/dev/null | head -1)
if [ -z "$pdf" ]; then
  echo "FAIL felicio: no sheet in ~/Pimelo/impressions"; cat "$work/felicio.log"; failed=$((failed+1))
elif command -v pdftotext >/dev/null && ! pdftotext "$pdf" - | grep -q "Léa"; then
  echo "FAIL felicio: the sheet does not name the child"; failed=$((failed+1))
else
  echo "ok   felicio: the hand-off read from ~/Pimelo, its sheet in ~/Pimelo/impressions"
fi
[ -e "$dir/pim.ini" ] && { echo "FAIL: something was written into the installation folder"; failed=$((failed+1)); }
echo "package: $failed failed"
[ $failed -eq 0 ]
