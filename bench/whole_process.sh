#!/usr/bin/env bash
# Times whole runs of the command line: the same batch of light questions read
# from a file and from standard input (which must cost the same: answers are
# not flushed one by one), one calc question, and --version.
#
#   bench/whole_process.sh [QUESTIONS]     (default 1000000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kyvopdf=$root/build/kyvopdf
count=${1:-1000000}
[[ -x $kyvopdf ]] || { echo "build first: ./test.sh or ./run.sh" >&2; exit 1; }
if ! command -v hyperfine >/dev/null; then
  if [[ $(id -u) == 0 ]]; then DEBIAN_FRONTEND=noninteractive apt-get install -y -q hyperfine >/dev/null
  else echo "please install hyperfine (apt-get install hyperfine)" >&2; exit 1; fi
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
questions=$work/questions.txt
for ((i = 0; i < count; i += 4)); do
  echo '--dist normal --range "X<A" --mean 10 --sd 2 --a 13'
  echo '--dist binomial --range 8 --p 0.3 --n 20 --a 3 --b 9'
  echo '--dist poisson --range 2 --lambda 4 --a 6'
  echo '--dist exponential --range 5 --mean 2 --a 1 --b 3'
done | head -n "$count" >"$questions"

hyperfine --warmup 1 --runs 5 --output=null \
  --command-name "batch of $count from a file" "$kyvopdf batch $questions" \
  --command-name "batch of $count from standard input" "$kyvopdf batch < $questions" \
  --command-name "batch of $count through a pipe" "cat $questions | $kyvopdf batch"
hyperfine --warmup 3 --runs 30 -N --output=null \
  --command-name "one calc question" "$kyvopdf calc --dist normal --range 1 --mean 10 --sd 2 --a 13" \
  --command-name "kyvopdf --version" "$kyvopdf --version"
