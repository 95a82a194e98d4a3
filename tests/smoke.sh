#!/bin/bash
# Starts every built program under a virtual X server and checks that it shows its first window at
# once, that its main window (the menu, after the presentation window) fills the screen, and that the
# program is still running then.
set -u
installdir=$1; shift
if ! command -v Xvfb >/dev/null || ! command -v xwininfo >/dev/null; then
  echo "Xvfb or xwininfo missing (apt-get install xvfb x11-utils)"; exit 1
fi
for n in $(seq 90 150); do [ -e /tmp/.X$n-lock ] || { display=:$n; break; }; done
Xvfb $display -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
export DISPLAY=$display
unset QT_QPA_PLATFORM
for i in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
home=$(mktemp -d); export HOME=$home
logs=$(mktemp -d)

# Named top-level windows shown on the screen, as "width height title".
windows() {
  xwininfo -root -children 2>/dev/null | grep -E '^\s+0x[0-9a-f]+ "[^"]+"' | grep -v '"Qt' |
    while read -r id rest; do
      xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
      echo "$rest" | sed -E 's/^"([^"]*)".* ([0-9]+)x([0-9]+)\+.*/\2 \3 \1/'
    done
}

failed=0
for prog in "$@"; do
  exe=$installdir/$prog
  [ -x "$exe" ] || { echo "FAIL $prog: not built"; failed=$((failed+1)); continue; }
  "$exe" >"$logs/$prog.log" 2>&1 &
  pid=$!
  first=""
  for i in $(seq 100); do
    sleep 0.1
    first=$(windows | head -1)
    [ -n "$first" ] && break
  done
  # Presentation windows last 4 s, the launcher's splash 2 s: the main window is up by then.
  big=""
  for i in $(seq 70); do
    sleep 0.2
    [ $i -lt 28 ] && continue
    big=$(windows | awk '$1 >= 1000 && $2 >= 700' | head -1)
    [ -n "$big" ] && break
  done
  if [ -z "$first" ]; then
    echo "FAIL $prog: no window shown"; kill -0 $pid 2>/dev/null || echo "  (it ended)"; sed 's/^/  | /' "$logs/$prog.log" | tail -20
    failed=$((failed+1))
  elif ! kill -0 $pid 2>/dev/null; then
    echo "FAIL $prog: ended on its own"; cat "$logs/$prog.log"; failed=$((failed+1))
  elif [ -z "$big" ]; then
    echo "FAIL $prog: no window fills the screen after start-up"; windows; failed=$((failed+1))
  else
    echo "ok   $prog: first \"$(echo "$first" | cut -d' ' -f3- | cut -c1-40)\", then \"$(echo "$big" | cut -d' ' -f3- | cut -c1-40)\" ($(echo "$big" | cut -d' ' -f1-2 | tr ' ' x))"
  fi
  kill $pid 2>/dev/null; wait $pid 2>/dev/null
done
rm -rf "$home" "$logs"
echo "$(( $# - failed )) passed, $failed failed"
[ $failed -eq 0 ]
