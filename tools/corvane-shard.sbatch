#!/bin/sh
#SBATCH --job-name=corvane-sweep
#SBATCH --output=corvane-shard-%a.log
# One shard of a sweep per task of a Slurm job array. Submit it with as many tasks as shards:
#
#   sbatch --array=1-N tools/corvane-shard.sbatch OUTDIR --replay H.txt --observed O.txt \
#          --sweep GRID --sweep-days DAYS
#
# Task K writes OUTDIR/shard-K.csv (whole, or not at all); once every task has ended, merge:
#
#   corvane --replay H.txt --observed O.txt --sweep GRID --sweep-days DAYS \
#           --merge OUTDIR/shard-*.csv [--refine]
#
# A task uses the CPUs Slurm gave it (--cpus-per-task). CORVANE names the program when it is
# not on the PATH.
set -eu
if [ -z "${SLURM_ARRAY_TASK_ID:-}" ]; then
    echo "corvane-shard: run as a Slurm job array: sbatch --array=1-N $0 OUTDIR OPTIONS..." >&2
    exit 2
fi
if [ $# -lt 2 ]; then
    echo "corvane-shard: give OUTDIR, then the sweep's options" >&2
    exit 2
fi
out=$1
shift
# the array's size: Slurm gives the count; an older one only the highest task id of 1-N
shards=${SLURM_ARRAY_TASK_COUNT:-${SLURM_ARRAY_TASK_MAX:-}}
if [ -z "$shards" ]; then
    echo "corvane-shard: Slurm gave no array size (SLURM_ARRAY_TASK_COUNT)" >&2
    exit 2
fi
mkdir -p "$out"
part="$out/shard-$SLURM_ARRAY_TASK_ID.csv"
"${CORVANE:-corvane}" "$@" --threads "${SLURM_CPUS_PER_TASK:-1}" \
    --shard "$SLURM_ARRAY_TASK_ID/$shards" > "$part.part"
mv "$part.part" "$part"
