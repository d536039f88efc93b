#!/usr/bin/env bash
# Installs a build into a temporary prefix and runs the installed program:
# --version, one calc question, and the window offscreen, which must keep
# running until it is stopped and must find its help. Checks the installed
# layout, the icon sizes, and that the menu entry, the metainfo and the
# manual page pass their checkers.
#   install_test.sh BUILD-FOLDER PARTS-FOLDER
set -uo pipefail
build=$1 parts=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install" >&2; exit 1; }
app=example.kyvo.KyvoPDF
for f in bin/kyvopdf $parts/kyvopdf-window.so $parts/kyvopdf-print.so $parts/kyvopdf-help.so $parts/kyvopdf-svg.so \
    share/kyvopdf/KyvoPDF.qhc share/kyvopdf/KyvoPDF.qch \
    share/kyvopdf/Readme.Txt share/kyvopdf/PDFNew.Txt share/kyvopdf/License.Txt \
    share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
    share/icons/hicolor/scalable/apps/kyvopdf.svg share/man/man1/kyvopdf.1.gz \
    share/doc/kyvopdf/copyright share/doc/kyvopdf/changelog.gz; do
  [[ -f $prefix/$f ]] || fail "$f is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/kyvopdf.png
  # The PNG header: width and height as big-endian numbers from byte 16.
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$png" 2>/dev/null)
  [[ ${w:-} == "$size" && ${h:-} == "$size" ]] || fail "$png is not ${size}x${size} (${w:-none}x${h:-none})"
done

kyvopdf=$prefix/bin/kyvopdf
[[ $("$kyvopdf" --version) == "Kyvo PDF Analysis 1.0.2.68" ]] || fail "--version"
answer=$("$kyvopdf" calc --dist normal --range "X<A" --mean 10 --sd 2 --a 13)
[[ $answer == 0.9331928 ]] || fail "calc answered '$answer'"

# The window, offscreen, with settings of its own; still running when
# stopped after a few seconds (exit 124 from timeout), and quiet about its help.
window() {
  env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$prefix/config" timeout "${KYVO_WINDOW_SECONDS:-5}" "$kyvopdf" 2>"$prefix/window.err"
}
window
rc=$?
[[ $rc == 124 ]] || fail "the window ended with $rc before it was stopped: $(cat "$prefix/window.err")"
if grep -q 'no help file' "$prefix/window.err"; then fail "the window did not find its help: $(cat "$prefix/window.err")"; fi
# Without the help collection the same run says so: the check above can fail.
rm "$prefix/share/kyvopdf/KyvoPDF.qhc"
window
rc=$?
[[ $rc == 124 ]] || fail "without its help the window ended with $rc"
grep -q "no help file $prefix/share/kyvopdf/KyvoPDF.qhc" "$prefix/window.err" || fail "a missing help file went unreported"

# Printing, help and SVG are parts of their own, loaded when first used: the
# window part does not link their libraries.
needed=$(readelf -d "$prefix/$parts/kyvopdf-window.so" 2>/dev/null | grep NEEDED)
if grep -Eq 'Qt6PrintSupport|Qt6Help|libcups|Qt6Svg' <<<"$needed"; then fail "the window part links printing, help or SVG: $needed"; fi
# The installed SVG part draws a graph file.
svg=$prefix/graph.svg
"$kyvopdf" plot --dist normal --range 2 --mean 10 --sd 2 --a 13 --svg "$svg" 2>"$prefix/plot.err" &&
  grep -q '<svg' "$svg" || fail "plot to SVG with the installed parts: $(cat "$prefix/plot.err")"
# The installed printing part is found (the printer is then looked up), and
# without it printing is reported unavailable.
report=("$kyvopdf" report answer --dist normal --range 2 --mean 10 --sd 2 --a 13 --printer kyvo-no-such-printer)
out=$(CUPS_SERVER=/nonexistent/kyvo-no-cups.sock "${report[@]}" 2>&1)
[[ $out == *"the printer 'kyvo-no-such-printer' is not installed"* ]] || fail "report on an unknown printer said: $out"
rm "$prefix/$parts/kyvopdf-print.so"
out=$(CUPS_SERVER=/nonexistent/kyvo-no-cups.sock "${report[@]}" 2>&1)
rc=$?
[[ $rc == 1 && $out == *"printing is not available: "*kyvopdf-print.so* ]] ||
  fail "without its printing part, report ended with $rc and said: $out"

desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app.metainfo.xml" >"$prefix/as.out" 2>&1 ||
  fail "appstreamcli validate: $(cat "$prefix/as.out")"
warnings=$(zcat "$prefix/share/man/man1/kyvopdf.1.gz" | LC_ALL=C.UTF-8 MANROFFSEQ='' groff -man -ww -z -Tutf8 2>&1)
[[ -z $warnings ]] || fail "the manual page: $warnings"

if ((failures > 0)); then
  echo "installed program: $failures checks failed" >&2
  exit 1
fi
echo "installed program: every check passed"
