#!/bin/bash
# Runs every case of commands.tsv (in this folder) with PROGRAM and writes, for each case NAME,
# into OUTDIR:
#   NAME.out     standard output, byte for byte
#   NAME.err     standard error, with this folder's absolute path written @DATA@ and the
#                case's temporary folder @OUT@
#   NAME.status  the exit status in decimal, then a newline
#   NAME.file    the file the case wrote into @OUT@, when it wrote one
# Each case runs in a fresh empty working folder, with LC_ALL=C.UTF-8, DISPLAY and
# QT_QPA_PLATFORM unset, standard input from /dev/null and standard error to a file.
# A line of commands.tsv is a case's name, then its arguments, separated by tabs; in an
# argument @DATA@ stands for this folder and @OUT@ for a fresh empty temporary folder.
# Lines starting with # and empty lines are skipped.
#
#   tests/cli/data/record.sh PROGRAM OUTDIR
#   diff -r tests/cli/data/expected OUTDIR      # the comparison
#
# On its standard output it prints a line a case: NAME, status, seconds taken.
set -u
shopt -u patsub_replacement 2>/dev/null || true

if [ $# -ne 2 ]; then
    echo "usage: $0 PROGRAM OUTDIR" >&2
    exit 2
fi
program=$1
outdir=$2
case $program in
/*) ;;
*) program=$(pwd -P)/$program ;;
esac
if [ ! -x "$program" ] || [ -d "$program" ]; then
    echo "$0: $program is not a program" >&2
    exit 2
fi
data=$(cd "$(dirname "$0")" && pwd -P) || exit 2
commands=$data/commands.tsv
mkdir -p "$outdir" || exit 2
outdir=$(cd "$outdir" && pwd -P) || exit 2

# standard input to standard output with the case's temporary folder ($1) written @OUT@ and
# this folder ($2) written @DATA@, byte for byte otherwise (a last line without a newline too)
name_folders() {
    OUT_DIR=$1 DATA_DIR=$2 perl -pe 's/\Q$ENV{OUT_DIR}\E/\@OUT\@/g; s/\Q$ENV{DATA_DIR}\E/\@DATA\@/g'
}

tab=$'\t'
failures=0
started=$(date +%s.%N)
while IFS= read -r line || [ -n "$line" ]; do
    case $line in
    '' | '#'*) continue ;;
    esac
    # the fields, empty ones kept
    fields=()
    rest=$line
    while :; do
        case $rest in
        *"$tab"*)
            fields+=("${rest%%"$tab"*}")
            rest=${rest#*"$tab"}
            ;;
        *)
            fields+=("$rest")
            break
            ;;
        esac
    done
    name=${fields[0]}
    case $name in
    '' | *[!A-Za-z0-9_]*)
        echo "$0: bad case name: $name" >&2
        failures=$((failures + 1))
        continue
        ;;
    esac
    tmp=$(mktemp -d) || exit 2
    mkdir "$tmp/out" "$tmp/work"
    args=()
    for a in "${fields[@]:1}"; do
        a=${a//@DATA@/"$data"}
        a=${a//@OUT@/"$tmp/out"}
        args+=("$a")
    done
    rm -f "$outdir/$name.out" "$outdir/$name.err" "$outdir/$name.status" "$outdir/$name.file"
    t0=$(date +%s.%N)
    (cd "$tmp/work" &&
        exec env -u DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 \
            "$program" "${args[@]}" </dev/null >"$tmp/stdout" 2>"$tmp/stderr")
    status=$?
    t1=$(date +%s.%N)
    cp "$tmp/stdout" "$outdir/$name.out"
    name_folders "$tmp/out" "$data" <"$tmp/stderr" >"$outdir/$name.err"
    echo "$status" >"$outdir/$name.status"
    made=("$tmp/out"/* "$tmp/out"/.[!.]*)
    files=()
    for f in "${made[@]}"; do
        [ -e "$f" ] && files+=("$f")
    done
    if [ ${#files[@]} -eq 1 ] && [ -f "${files[0]}" ]; then
        cp "${files[0]}" "$outdir/$name.file"
    elif [ ${#files[@]} -gt 1 ] || { [ ${#files[@]} -eq 1 ] && [ ! -f "${files[0]}" ]; }; then
        echo "$0: $name: more than one file written into @OUT@" >&2
        failures=$((failures + 1))
    fi
    rm -rf "$tmp"
    LC_ALL=C awk -v n="$name" -v s="$status" -v a="$t0" -v b="$t1" 'BEGIN { printf "%s %s %.3f\n", n, s, b - a }'
done <"$commands"
finished=$(date +%s.%N)
LC_ALL=C awk -v a="$started" -v b="$finished" 'BEGIN { printf "all %.3f\n", b - a }'
[ $failures -eq 0 ]
