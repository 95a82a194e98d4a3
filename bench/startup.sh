#!/bin/bash
# Start-up and memory benchmark of the suite's programs, under a private virtual X server.
#
#   bash bench/startup.sh [installation folder, default build/pimelo] [runs, default 7]
#
# For every program of the installation folder: one warm-up run, then `runs` measured runs. Each run
# starts the program, times it from its exec to the map of its first window (seen from the X server),
# reads its resident memory at its menu, counts its CPU time and wake-ups while it sits idle there,
# then ends it. Prints the medians and whether they meet the targets. The floor program (an empty Qt
# Widgets window built beside the suite) is measured first, and every time is also given as a ratio
# to the floor's.
#
# The memory is read once the program sits at its menu, counted from its first window: activities
# 5 s (their presentation window stays 4 s), vestibo 3 s (its splash stays 2 s), suivelo 1.5 s (its
# main window comes at once), felicio 4 s (its balloons rise for about 3 s, then the picture stays).
# Environment knobs (milliseconds): PIM_BENCH_MENU_MS (activities), PIM_BENCH_MENU_MS_VESTIBO,
# PIM_BENCH_MENU_MS_SUIVELO, PIM_BENCH_MENU_MS_FELICIO, PIM_BENCH_IDLE_MS (idle window, default 2000),
# PIM_BENCH_TIMEOUT_MS (longest wait for a first window, default 10000).
# PIM_BENCH_KEEP=1 keeps the raw per-run lines in bench-runs.txt in the current folder.
#
# Exit status: 0 when every program meets the targets, 1 when one does not, 2 when nothing could run.
set -u

here=$(cd "$(dirname "$0")" && pwd)
installdir=${1:-$here/../build/pimelo}
runs=${2:-7}
menu_ms=${PIM_BENCH_MENU_MS:-5000}
menu_vestibo_ms=${PIM_BENCH_MENU_MS_VESTIBO:-3000}
menu_suivelo_ms=${PIM_BENCH_MENU_MS_SUIVELO:-1500}
menu_felicio_ms=${PIM_BENCH_MENU_MS_FELICIO:-4000}
idle_ms=${PIM_BENCH_IDLE_MS:-2000}
timeout_ms=${PIM_BENCH_TIMEOUT_MS:-10000}

# Targets: the first window within 1.5 times the floor's time (an empty Qt Widgets window, measured in
# the same run: absolute times on a shared machine are noise), at most 40 MB resident at the menu.
target_ratio=1.5
target_rss_mb=40
target_idle_cpu_ms=10   # at most one clock tick over the idle window: "no CPU while idle"

die() { echo "startup.sh: $*" >&2; exit 2; }

[[ $runs =~ ^[1-9][0-9]*$ ]] || die "runs must be a positive whole number, not \"$runs\""
for v in "$menu_ms" "$menu_vestibo_ms" "$menu_suivelo_ms" "$menu_felicio_ms" "$idle_ms" "$timeout_ms"; do
  [[ $v =~ ^[0-9]+$ ]] || die "the PIM_BENCH_* times are whole milliseconds, not \"$v\""
done
[ -d "$installdir" ] || die "no installation folder $installdir (build the suite first)"
installdir=$(cd "$installdir" && pwd)
command -v Xvfb >/dev/null || die "Xvfb is missing (apt-get install xvfb)"
cc=$(command -v cc || command -v gcc || command -v clang) || die "no C compiler (apt-get install gcc)"
[ -f /usr/include/X11/Xlib.h ] || die "the Xlib headers are missing (apt-get install libx11-dev)"

work=$(mktemp -d "${TMPDIR:-/tmp}/pimbench.XXXXXX") || die "cannot create a temporary folder"
xvfb_pid=""
watch_pid=""
cleanup() {
  trap - EXIT INT TERM HUP
  # The watcher ends the program it started (its whole process group) when it is ended itself.
  [ -n "$watch_pid" ] && kill "$watch_pid" 2>/dev/null && wait "$watch_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "startup.sh: interrupted" >&2; exit 130' INT TERM HUP

# The watcher, built here and never part of the suite's build.
"$cc" -O2 -Wall -o "$work/mapwatch" "$here/mapwatch.c" -lX11 || die "cannot compile the watcher"

# The programs of the suite: the launcher, the evaluation manager and the reward program first, then
# the activities; only executable programs (ELF), never data files or scripts.
is_program() {
  [ -f "$1" ] && [ -x "$1" ] && [ "$(head -c 4 "$1" 2>/dev/null | od -An -c | tr -d ' ')" = '177ELF' ]
}
# A build writing into the folder right now (an executable is absent while it is relinked): wait for
# it to settle, at most a minute.
for _ in $(seq 60); do
  [ -z "$(find "$installdir" -maxdepth 1 -newermt "@$(($(date +%s) - 3))" 2>/dev/null | head -n 1)" ] && break
  sleep 1
done
programs=()
for p in vestibo suivelo felicio; do
  is_program "$installdir/$p" && programs+=("$p")
done
for f in "$installdir"/*; do
  p=$(basename "$f")
  case "$p" in vestibo|suivelo|felicio) continue ;; esac
  is_program "$f" && programs+=("$p")
done
[ ${#programs[@]} -gt 0 ] || die "no program in $installdir yet"
# The floor: an empty Qt Widgets window, built beside the suite (build/bench/pimfloor).
floor=${PIM_BENCH_FLOOR:-$installdir/../bench/pimfloor}
is_program "$floor" || die "no floor program $floor (build the suite first: it builds bench/floor.cpp)"

# A private X server on a free display, local connections only.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
display=""
for _ in $(seq 100); do
  display=$(head -n 1 "$work/display" 2>/dev/null)
  [ -n "$display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$display" ] || { cat "$work/xvfb.log" >&2; die "Xvfb did not start"; }

# A clean, private session: nothing of the user's is read or written, no session bus, no sound server.
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work/home
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
export XDG_DATA_HOME=$work/home/.local/share
export DISPLAY=:$display QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY PULSE_SERVER SESSION_MANAGER XAUTHORITY \
      http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY QT_DEBUG_PLUGINS

median() { sort -g | awk 'NF { v[++n] = $1 } END { if (n == 0) print "-"; else printf "%.1f\n", (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }'; }
verdict() { # value limit strict -> yes/no/-
  [ "$1" = - ] && { echo -; return; }
  awk -v v="$1" -v l="$2" -v s="$3" 'BEGIN { print ((s ? v < l : v <= l) ? "yes" : "no") }'
}
field() { sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p"; }

run_once() { # program keep_ms -> one result line
  # An executable being relinked by a build at that moment cannot be started: try again shortly.
  local try exe=$installdir/$1
  [ "$1" = floor ] && exe=$floor
  for try in 1 2 3 4 5; do
    "$work/mapwatch" -k "$2" -c "$idle_ms" -t "$timeout_ms" -l "$work/$1.log" -- "$exe" \
      >"$work/run.out" 2>>"$work/$1.err" &
    watch_pid=$!
    wait "$watch_pid"
    watch_pid=""
    grep -q 'result=execfailed' "$work/run.out" || break
    sleep 2
  done
  cat "$work/run.out"
}

echo "Pimelo start-up benchmark: $runs runs per program after one warm-up, Xvfb :$display 1024x768x24"
echo "Load average at start: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores (other work on the machine slows start-up)."
echo "Memory read ${menu_ms} ms after the first window (vestibo ${menu_vestibo_ms}, suivelo ${menu_suivelo_ms}, felicio ${menu_felicio_ms}); idle CPU over ${idle_ms} ms after that."
echo
printf '%-10s %7s %7s %7s %7s %7s %7s %7s %7s %8s  %-6s %-6s %-5s %s\n' \
  program "map ms" min max "x floor" "cpu ms" "wait ms" "RSS MB" "idle ms" wakeups "<=${target_ratio}x" "<=${target_rss_mb}MB" idle notes
all_ok=1
floor_med=""
for p in floor "${programs[@]}"; do
  case "$p" in
    vestibo) keep=$menu_vestibo_ms ;;
    suivelo) keep=$menu_suivelo_ms ;;
    felicio) keep=$menu_felicio_ms ;;
    floor) keep=$menu_suivelo_ms ;;
    *) keep=$menu_ms ;;
  esac
  run_once "$p" "$keep" >/dev/null   # warm-up: caches filled, not counted
  : >"$work/results"
  for _ in $(seq "$runs"); do
    run_once "$p" "$keep" >>"$work/results"
    [ "${PIM_BENCH_KEEP:-0}" = 1 ] && echo "$p $(tail -n 1 "$work/results")" >>bench-runs.txt
  done
  ok_lines=$(grep -c 'result=ok' "$work/results")
  maps=$(field map_ms <"$work/results" | grep -E '^[0-9.]+$')
  map_med=$(median <<<"$maps")
  map_min=$(sort -g <<<"$maps" | sed -n '/./p' | head -n 1)
  map_max=$(sort -g <<<"$maps" | sed -n '/./p' | tail -n 1)
  rss_med=$(field rss_kb <"$work/results" | grep -E '^[0-9.]+$' | median)
  cpu_med=$(field cpu_ms <"$work/results" | grep -E '^[0-9.]+$' | median)
  sw_med=$(field switches <"$work/results" | grep -E '^[0-9.]+$' | median)
  run_med=$(field start_cpu_ms <"$work/results" | grep -E '^[0-9.]+$' | median)
  wait_med=$(field start_wait_ms <"$work/results" | grep -E '^[0-9.]+$' | median)
  [ -n "$map_min" ] || { map_min=-; map_max=-; }
  rss_mb=-
  [ "$rss_med" != - ] && rss_mb=$(awk -v k="$rss_med" 'BEGIN { printf "%.1f", k / 1024 }')
  wake=-
  [ "$sw_med" != - ] && [ "$idle_ms" -gt 0 ] && wake=$(awk -v s="$sw_med" -v ms="$idle_ms" 'BEGIN { printf "%.1f/s", s * 1000 / ms }')
  [ "$p" = floor ] && floor_med=$map_med
  ratio=-
  [ "$map_med" != - ] && [ -n "$floor_med" ] && [ "$floor_med" != - ] &&
    ratio=$(awk -v m="$map_med" -v f="$floor_med" 'BEGIN { printf "%.2f", (f > 0 ? m / f : 0) }')
  v_map=$(verdict "$ratio" "$target_ratio" 0)
  v_rss=$(verdict "$rss_mb" "$target_rss_mb" 0)
  v_cpu=$(verdict "$cpu_med" "$target_idle_cpu_ms" 0)
  notes=""
  if [ "$ok_lines" -lt "$runs" ]; then
    notes="$ok_lines/$runs runs complete:"
    for r in nowindow exited execfailed; do
      n=$(grep -c "result=$r" "$work/results")
      [ "$n" -gt 0 ] && notes="$notes $n $r"
    done
  fi
  [ "$p" = floor ] || { [ "$v_map" = yes ] && [ "$v_rss" = yes ] && [ "$v_cpu" = yes ]; } || all_ok=0
  printf '%-10s %7s %7s %7s %7s %7s %7s %7s %7s %8s  %-6s %-6s %-5s %s\n' \
    "$p" "$map_med" "$map_min" "$map_max" "$ratio" "$run_med" "$wait_med" "$rss_mb" "${cpu_med%.*}" "$wake" "$v_map" "$v_rss" "$v_cpu" "$notes"
done
echo
for p in "${programs[@]}"; do
  [ -s "$work/$p.err" ] && echo "$p: $(tail -n 1 "$work/$p.err")"
done
echo "Load average at end: $(cut -d' ' -f1-3 /proc/loadavg)."
echo "x floor: the median map time over the floor's (an empty Qt Widgets window, first row), measured in this run."
echo "map ms: exec to first window mapped (median, min, max); cpu ms / wait ms: time its threads spent on a CPU /"
echo "waiting for a CPU before that map (medians; a large wait means a busy machine); RSS MB: resident memory at the menu (MiB);"
echo "idle ms: CPU time (user + system) over ${idle_ms} ms at the menu; wakeups: context switches of all threads per second."
[ "$all_ok" = 1 ] && exit 0 || exit 1
