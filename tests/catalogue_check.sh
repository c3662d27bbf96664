#!/bin/sh
# The catalogues are in step with the sources: every text of the form and every text the program
# writes at run time has its entry, translated in both catalogues, and no entry is left over.
# Runs the update tool on copies, so the checked-in files stay as they are.
set -eu
src=$1
command -v lupdate >/dev/null 2>&1 || { echo "skipped: lupdate is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$src/src" "$src/i18n" "$work/"
mkdir "$work/tools" && cp "$src/tools/update_catalogues" "$work/tools/"
"$work/tools/update_catalogues" >/dev/null
status=0
for ts in UI_SEIR.ts UI_SEIR_zh.ts; do
    if ! cmp -s "$src/i18n/$ts" "$work/i18n/$ts"; then
        echo "i18n/$ts is not in step with the sources (run tools/update_catalogues):"
        diff "$src/i18n/$ts" "$work/i18n/$ts" | grep '^[<>] *<source>' | head -20
        status=1
    fi
    if grep -q 'type="unfinished"' "$work/i18n/$ts"; then
        echo "i18n/$ts has texts without a translation:"
        grep -B1 'type="unfinished"' "$work/i18n/$ts" | grep '<source>' | head -20
        status=1
    fi
done
exit $status
