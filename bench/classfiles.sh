#!/bin/bash
# Several computers, one class file: lost updates under concurrent saves.
#
#   bash bench/classfiles.sh [test binary, default build/testbin/frame_tests]
#
# Runs the frame's multi-process test (ClassFile.SeveralComputersPlayingAtOnceLoseNoGame) with a range
# of figures: N processes start at once, each opens the same evaluation file and plays G tracked games
# for pupils of its own through the frame's real record-and-save path (lock, reread, merge, atomic
# write, read back). Afterwards every pupil's passages and successes are checked against the games
# played for him. Prints one line per configuration: processes x games, saves, time, lost updates.
#
# Exit status: 0 when no configuration lost an update, 1 otherwise.
set -u

here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/testbin/frame_tests}
if [ ! -x "$bin" ]; then
    echo "no test binary at $bin (build the target frame_tests first)" >&2
    exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
printf '%-10s %-7s %-7s %-9s %-10s %s\n' processes games saves "time ms" "saves/s" "lost updates"
for config in "2 50" "4 25" "4 100" "8 50" "11 40"; do
    set -- $config
    line=$(HOME="$work" QT_QPA_PLATFORM=offscreen PIM_CLASSFILE_PROCESSES=$1 PIM_CLASSFILE_GAMES=$2 \
           "$bin" --gtest_filter='ClassFile.SeveralComputersPlayingAtOnceLoseNoGame' 2>&1)
    figures=$(printf '%s\n' "$line" | grep '^class file:')
    passed=$(printf '%s\n' "$line" | grep -c '^\[  PASSED  \] 1 test')
    if [ -z "$figures" ]; then
        printf '%-10s %-7s failed to run\n' "$1" "$2"
        status=1
        continue
    fi
    # class file: P processes x G games, S saves in T ms, lost updates: L
    read -r p g s t l < <(printf '%s\n' "$figures" |
        sed -E 's/.*: ([0-9]+) processes x ([0-9]+) games, ([0-9]+) saves in ([0-9]+) ms, lost updates: ([0-9]+)/\1 \2 \3 \4 \5/')
    rate=$(( t > 0 ? s * 1000 / t : 0 ))
    printf '%-10s %-7s %-7s %-9s %-10s %s\n' "$p" "$g" "$s" "$t" "$rate" "$l"
    if [ "$l" != 0 ] || [ "$passed" != 1 ]; then
        status=1
    fi
done
exit $status
