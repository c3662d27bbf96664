#!/bin/sh
# Makes the Debian package from a build folder as a user would (cpack -G DEB there) and checks
# what apt would install: the files of cmake --install, the computed dependencies, the man page
# and the menu entry, and that lintian finds no error. Skips (77) without the packaging tools.
set -eu
build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/corvane_*_amd64.deb)
echo "made $(basename "$deb")"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/corvane ./usr/bin/corvane-window ./usr/bin/corvane-launch ./usr/share/man/man1/corvane.1.gz \
         ./usr/share/applications/corvane.desktop ./usr/share/pixmaps/corvane.png \
         ./usr/share/corvane/UI_SEIR.qm ./usr/share/corvane/UI_SEIR_zh.qm \
         ./usr/share/doc/corvane/manual.html ./usr/share/doc/corvane/copyright; do
    echo "$contents" | grep -qx "$f" || { echo "the package lacks $f"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends" | grep -q "libqt5widgets5" || { echo "dependencies not computed: $depends"; exit 1; }
# without the CJK fonts every Chinese label is a box: they are a dependency, not a suggestion
echo "$depends" | grep -q "fonts-noto-cjk" || { echo "the CJK fonts are no dependency: $depends"; exit 1; }
# Qt's own buttons and file dialogs are Chinese in the Chinese window only with Qt's catalogues
echo "$depends" | grep -q "qttranslations5-l10n" || { echo "Qt's catalogues are no dependency: $depends"; exit 1; }
dpkg-deb -f "$deb" Package Version Architecture
# the menu entry starts the launcher that is in the package
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/corvane.desktop |
    grep -qx "Exec=corvane-launch" || { echo "the menu entry does not start corvane-launch"; exit 1; }
lintian --fail-on error "$deb" 2>&1 | grep -v "running with root privileges" || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || { echo "lintian found errors"; exit 1; }
echo "lintian: no errors"
