#!/bin/bash
# Starts every built program under a virtual X server and checks that its first window is shown and
# that the program is still running a few seconds later.
set -u
installdir=$1; shift
if ! command -v Xvfb >/dev/null || ! command -v xwininfo >/dev/null; then
  echo "Xvfb or xwininfo missing (apt-get install xvfb x11-utils)"; exit 1
fi
display=:$((90 + RANDOM % 100))
Xvfb $display -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
export DISPLAY=$display
unset QT_QPA_PLATFORM
for i in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
home=$(mktemp -d); export HOME=$home
failed=0
for prog in "$@"; do
  exe=$installdir/$prog
  [ -x "$exe" ] || { echo "FAIL $prog: not built"; failed=$((failed+1)); continue; }
  "$exe" >/tmp/smoke-$prog.log 2>&1 &
  pid=$!
  shown=""
  for i in $(seq 60); do
    sleep 0.1
    shown=$(xwininfo -root -tree 2>/dev/null | grep -v '"Qt' | grep -E '^\s+0x[0-9a-f]+ "[^"]+"' | head -1)
    [ -n "$shown" ] && break
  done
  sleep 2
  if [ -z "$shown" ]; then
    echo "FAIL $prog: no window shown"; failed=$((failed+1))
  elif ! kill -0 $pid 2>/dev/null; then
    echo "FAIL $prog: ended on its own"; cat /tmp/smoke-$prog.log; failed=$((failed+1))
  else
    echo "ok   $prog: $(echo "$shown" | sed -E 's/^\s+0x[0-9a-f]+ //' | cut -c1-60)"
  fi
  kill $pid 2>/dev/null; wait $pid 2>/dev/null
done
rm -rf "$home"
[ $failed -eq 0 ]
