#!/usr/bin/env bash
# Opening of the class overview ("Suivi de la classe") for a large class: 30 pupils, nineteen
# evaluation files and a journal of 20,000 games. Runs the benchmark program built beside the suite
# offscreen and checks the median against the 300 ms target.
#   bash bench/overview.sh [build/bench/overviewbench]
set -euo pipefail
bin=${1:-build/bench/overviewbench}
[ -x "$bin" ] || { echo "missing benchmark program: $bin (build the overviewbench target)" >&2; exit 2; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
out=$(QT_QPA_PLATFORM=offscreen HOME="$home" timeout 120 "$bin" 2>/dev/null)
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
line=$(grep '^overview:' <<<"$out") || { echo "$out"; echo "benchmark did not run" >&2; exit 2; }
echo "$line"
ms=$(sed -E 's/.*window painted ([0-9]+) ms.*/\1/' <<<"$line")
if [ "$ms" -lt 300 ]; then echo "target met: $ms ms < 300 ms"; else echo "target missed: $ms ms >= 300 ms"; exit 1; fi
