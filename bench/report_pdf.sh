#!/usr/bin/env bash
# Times whole runs of "kyvopdf report": the 1548-row factorials table and the
# answer report into PDF files, from start to the finished file.
#
#   bench/report_pdf.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kyvopdf=$root/build/kyvopdf
[[ -x $kyvopdf ]] || { echo "build first: ./test.sh or ./run.sh" >&2; exit 1; }
if ! command -v hyperfine >/dev/null; then
  if [[ $(id -u) == 0 ]]; then DEBIAN_FRONTEND=noninteractive apt-get install -y -q hyperfine >/dev/null
  else echo "please install hyperfine (apt-get install hyperfine)" >&2; exit 1; fi
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
hyperfine --warmup 2 --runs 20 -N \
  --command-name "report table factorials 1547 --pdf" \
  "$kyvopdf report table factorials 1547 --pdf $work/factorials.pdf" \
  --command-name "report answer --pdf" \
  "$kyvopdf report answer --dist normal --range 2 --mean 0 --sd 1 --a 1.96 --pdf $work/answer.pdf"
pages=$(pdfinfo "$work/factorials.pdf" | awk '/^Pages:/ {print $2}')
echo "factorials.pdf: $pages pages, $(stat -c %s "$work/factorials.pdf") bytes"
