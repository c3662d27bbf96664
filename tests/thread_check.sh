#!/bin/sh
# The command line's threaded sweep under ThreadSanitizer: the same bytes on 1, 2 and 4
# threads and for a shard, and a signal in the middle of a point, without a single report.
# Give it a corvane built with -fsanitize=thread.
set -eu
export LC_ALL=C.UTF-8
corvane=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '# total:10000;easy_infect:9990;dog_num:10;wolf_num:0;lion_num:0;death_num:0\n# t\n0 0.231 0.2 0.1 0.8 0 0 1 1\n' > h.txt
{
    echo "confirmed cured dead"
    i=0
    while [ $i -lt 40 ]; do echo "$((10 + 3 * i * i)) $((i * i)) $((i / 3))"; i=$((i + 1)); done
} > o.txt
export TSAN_OPTIONS="halt_on_error=1 exitcode=66"
sweep="--replay h.txt --observed o.txt --sweep lambda=0.1:0.5x90,gamma=0.02:0.2x40 --sweep-days 39"
for t in 1 2 4; do
    "$corvane" $sweep --threads $t > out$t.csv 2> err$t.txt || { cat err$t.txt; exit 1; }
done
cmp out1.csv out2.csv && cmp out1.csv out4.csv
"$corvane" $sweep --threads 3 --shard 2/3 > shard.csv 2> err.txt || { cat err.txt; exit 1; }
# a signal while long points run on two threads: two pieces of points, so that both threads
# score, each point far longer than the wait (10^9 days: seconds even without the sanitizer).
# SIGTERM, not Ctrl+C's SIGINT: a background job of a script runs with SIGINT ignored, and the
# sweep leaves an ignored signal ignored.
"$corvane" --replay h.txt --observed o.txt --sweep "lambda=0.1:0.5x5000" --sweep-days 1000000000 \
    --threads 2 > cut.csv 2> cut.txt &
pid=$!
sleep 3
if ! kill -TERM $pid; then
    echo "a signal mid-point: the sweep had ended before it"
    exit 1
fi
status=0
wait $pid || status=$?
if [ $status -ne 143 ] || grep -q ThreadSanitizer cut.txt; then
    cat cut.txt
    echo "a signal mid-point: status $status"
    exit 1
fi
# scenarios run from the band's points on every core, after a refinement
: > base.txt
echo "10 30 lambda * 0.5" > half.txt
"$corvane" --replay h.txt --observed o.txt --sweep lambda=0.1:0.5x5,gamma=0.02:0.2x5 \
    --sweep-days 39 --refine --band-days 5 --scenario base.txt --scenario half.txt \
    --scenario-days 60 > scenarios.csv 2> scenarios.txt || { cat scenarios.txt; exit 1; }
grep -q '^averted,half,' scenarios.csv || { echo "scenarios: no comparison"; exit 1; }
echo "thread check: 1, 2 and 4 threads, a shard, a signal and the scenarios, no ThreadSanitizer report"
