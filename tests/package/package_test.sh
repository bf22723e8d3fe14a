#!/usr/bin/env bash
# Installs into a scratch prefix, checks and lints what was installed, builds the
# .deb, unpacks it into a scratch root and runs the packaged vornel on the examples:
# its Vornel.Mec must equal the one the built vornel writes.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR BUILT_VORNEL
set -euo pipefail
build=$1 source=$2 built=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "package test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for file in bin/vornel bin/vornel-check share/man/man1/vornel.1 share/man/man1/vornel-check.1 \
            share/doc/vornel/README.md \
            share/doc/vornel/examples/Vornel.Ctl share/doc/vornel/examples/Vornel.Txt; do
  [ -f "$scratch/prefix/$file" ] || fail "not installed: $file"
done
[ -x "$scratch/prefix/share/doc/vornel/examples/nightly-news.sh" ] ||
  fail "not installed as a program: share/doc/vornel/examples/nightly-news.sh"

for page in "$scratch"/prefix/share/man/man1/*.1; do
  warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff failed on $page"
  [ -z "$warnings" ] || fail "warnings in $page: $warnings"
done
page="$scratch/prefix/share/man/man1/vornel.1"
rendered=$(groff -man -Tutf8 "$page" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS" DIAGNOSTICS EXAMPLES NOTES; do
  grep -q "^$section" <<<"$(sed 's/\x1b\[[0-9;]*m//g; s/.\x08//g' <<<"$rendered")" ||
    fail "man page lacks $section"
done

(cd "$build" && cpack -G DEB -B "$scratch/packages" >/dev/null) || fail "cpack failed"
deb=$(ls "$scratch"/packages/*.deb)
info=$(dpkg-deb -f "$deb" Package Version Section Maintainer Description)
for field in "Package: vornel" "Section: utils" "Maintainer: " "Description: "; do
  grep -q "^$field" <<<"$info" || fail "the .deb lacks '$field'"
done
dpkg-deb -x "$deb" "$scratch/root"
[ -x "$scratch/root/usr/bin/vornel" ] || fail "the .deb has no /usr/bin/vornel"
[ -f "$scratch/root/usr/share/man/man1/vornel.1" ] || fail "the .deb has no man page"
[ -x "$scratch/root/usr/share/doc/vornel/examples/nightly-news.sh" ] ||
  fail "the .deb has no executable nightly-news.sh"

for run in built packaged; do
  mkdir "$scratch/$run"
  cp "$source/examples/Vornel.Ctl" "$source/examples/Vornel.Txt" "$scratch/$run/"
done
(cd "$scratch/built" && "$built" >/dev/null) || fail "the built vornel failed"
(cd "$scratch/packaged" && "$scratch/root/usr/bin/vornel" >/dev/null) || fail "the packaged vornel failed"
cmp "$scratch/built/Vornel.Mec" "$scratch/packaged/Vornel.Mec" || fail "the outputs differ"
"$scratch/root/usr/bin/vornel-check" "$scratch/packaged" >/dev/null || fail "the packaged vornel-check warns about the examples"
echo "package test: installed files, man page, .deb and its vornel all fine"
