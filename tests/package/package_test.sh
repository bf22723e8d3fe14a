#!/usr/bin/env bash
# Installs into a scratch prefix, checks and lints what was installed, builds the
# .deb and the .tar.gz, has lintian find nothing to say about the .deb, unpacks it
# into a scratch root and runs the packaged vornel on the examples: its Vornel.Mec
# must equal the one the built vornel writes. LINKAGE "static" also checks that
# the packaged programs need no dynamic loader.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR BUILT_VORNEL LINKAGE
set -euo pipefail
build=$1 source=$2 built=$3 linkage=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "package test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
docs="share/doc/vornel/README.md share/doc/vornel/guide.md share/doc/vornel/copyright share/doc/vornel/changelog.gz"
for file in bin/vornel bin/vornel-check share/man/man1/vornel.1.gz share/man/man1/vornel-check.1.gz \
            $docs \
            share/doc/vornel/examples/Vornel.Ctl share/doc/vornel/examples/Vornel.Txt; do
  [ -f "$scratch/prefix/$file" ] || fail "not installed: $file"
done
[ -x "$scratch/prefix/share/doc/vornel/examples/nightly-news.sh" ] ||
  fail "not installed as a program: share/doc/vornel/examples/nightly-news.sh"
[ ! -e "$scratch/prefix/share/lintian" ] || fail "lintian's overrides installed outside a .deb"

for page in "$scratch"/prefix/share/man/man1/*.1.gz; do
  warnings=$(gzip -dc "$page" | groff -man -ww -z 2>&1) || fail "groff failed on $page"
  [ -z "$warnings" ] || fail "warnings in $page: $warnings"
done
for page in "$scratch"/prefix/share/man/man1/*.1.gz; do
  gzip -dc "$page" | grep -q 'guide\.md' || fail "$page does not name the guide it ships with"
done
page="$scratch/prefix/share/man/man1/vornel.1.gz"
rendered=$(gzip -dc "$page" | groff -man -Tutf8 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS" DIAGNOSTICS EXAMPLES NOTES; do
  grep -q "^$section" <<<"$(sed 's/\x1b\[[0-9;]*m//g; s/.\x08//g' <<<"$rendered")" ||
    fail "man page lacks $section"
done

(cd "$build" && cpack -G "DEB;TGZ" -B "$scratch/packages" >/dev/null) || fail "cpack failed"
deb=$(ls "$scratch"/packages/*.deb)
tarball=$(ls "$scratch"/packages/*.tar.gz)
listing=$(tar -tzf "$tarball")
for file in $docs; do
  grep -q "/usr/$file\$" <<<"$listing" || fail "the .tar.gz lacks $file"
done
if grep -q /lintian/ <<<"$listing"; then fail "the .tar.gz holds lintian's overrides"; fi
# What makes two builds of one commit give the same archive: members in byte order,
# all stamped alike.
[ "$listing" = "$(LC_ALL=C sort <<<"$listing")" ] || fail "the .tar.gz members are not sorted"
for archive in "$tarball" "$deb"; do
  if [ "$archive" = "$deb" ]; then
    members=$(dpkg-deb --fsys-tarfile "$deb" | tar --full-time -tvf -)
  else
    members=$(tar --full-time -tvzf "$tarball")
  fi
  stamps=$(awk '{print $4, $5}' <<<"$members" | sort -u)
  [ "$(wc -l <<<"$stamps")" -eq 1 ] || fail "${archive##*/}: members stamped differently: $stamps"
done

command -v lintian >/dev/null || fail "lintian is missing: run scripts/install-deps test"
# Overrides, each with the reason it is right for this package, are kept in
# packaging/lintian-overrides and go into the .deb alone.
if ! findings=$(lintian --fail-on error,warning "$deb" 2>&1); then
  fail "lintian finds fault with the .deb: $findings"
fi
info=$(dpkg-deb -f "$deb" Package Version Section Maintainer Description)
for field in "Package: vornel" "Section: utils" "Maintainer: " "Description: "; do
  grep -q "^$field" <<<"$info" || fail "the .deb lacks '$field'"
done
dpkg-deb -x "$deb" "$scratch/root"
[ -x "$scratch/root/usr/bin/vornel" ] || fail "the .deb has no /usr/bin/vornel"
[ -f "$scratch/root/usr/share/man/man1/vornel.1.gz" ] || fail "the .deb has no man page"
readelf -S "$built" | grep -q '\.symtab' || fail "the built vornel lost its symbols"
if [ "$linkage" = static ]; then
  for program in vornel vornel-check; do
    kind=$(file -b "$scratch/root/usr/bin/$program")
    [[ $kind == *"statically linked"* ]] || fail "the packaged $program is not static: $kind"
  done
fi
[ -x "$scratch/root/usr/share/doc/vornel/examples/nightly-news.sh" ] ||
  fail "the .deb has no executable nightly-news.sh"
if [ "$linkage" = static ]; then
  cmp -s "$source/packaging/lintian-overrides" "$scratch/root/usr/share/lintian/overrides/vornel" ||
    fail "the .deb lacks lintian's overrides for its static programs"
fi

for run in built packaged; do
  mkdir "$scratch/$run"
  cp "$source/examples/Vornel.Ctl" "$source/examples/Vornel.Txt" "$scratch/$run/"
done
(cd "$scratch/built" && "$built" >/dev/null) || fail "the built vornel failed"
(cd "$scratch/packaged" && "$scratch/root/usr/bin/vornel" >/dev/null) || fail "the packaged vornel failed"
cmp "$scratch/built/Vornel.Mec" "$scratch/packaged/Vornel.Mec" || fail "the outputs differ"
"$scratch/root/usr/bin/vornel-check" "$scratch/packaged" >/dev/null || fail "the packaged vornel-check warns about the examples"
echo "package test: installed files, man page, .deb and its vornel all fine"
