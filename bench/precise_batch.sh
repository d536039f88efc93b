#!/usr/bin/env bash
# Times one batch of 800 mixed precise questions through the real program:
# every distribution and range type, n up to 10^6, nu up to 10^7, lambda up
# to 10^5, bounds from the middle to 12 standard deviations out.
#   bench/precise_batch.sh [path/to/kyvopdf]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/kyvopdf}
questions=$(mktemp)
trap 'rm -f "$questions"' EXIT

awk 'BEGIN {
  srand(2024)
  for (i = 0; i < 800; i++) {
    range = int(rand() * 13); s = rand() * 24 - 12; w = rand() * 3
    dist = i % 6
    if (dist == 0) {
      m = rand() * 200 - 100; sd = 0.1 + rand() * 20
      printf "--dist normal --range %d --mean %.6f --sd %.6f --a %.6f", range, m, sd, m + s * sd
      if (range >= 5) printf " --b %.6f", m + (s + w) * sd
    } else if (dist == 1) {
      printf "--dist inverse-normal --range %d --mean 0 --sd 1 --prob %.6e", range, 10 ^ (-300 * rand() - 0.01)
      g = rand() * 6 - 3
      if (range >= 5) printf (rand() < 0.5 ? " --fix A --a %.6f" : " --fix B --b %.6f"), g
    } else if (dist == 2) {
      n = 1 + int(rand() * 1000000); p = 0.001 + rand() * 0.998; sd = sqrt(n * p * (1 - p))
      a = int(n * p + s * sd)
      printf "--dist binomial --range %d --p %.6f --n %d --a %d", range, p, n, a
      if (range >= 5) printf " --b %d", a + int(w * sd)
    } else if (dist == 3) {
      l = 10 ^ (rand() * 7 - 2); a = int(l + s * sqrt(l)); if (a < 0) a = 0
      printf "--dist poisson --range %d --lambda %.6f --a %d", range, l, a
      if (range >= 5) printf " --b %d", a + int(w * sqrt(l))
    } else if (dist == 4) {
      m = 0.01 + rand() * 100; a = rand() * 30 * m
      printf "--dist exponential --range %d --mean %.6f --a %.6f", range, m, a
      if (range >= 5) printf " --b %.6f", a + w * m
    } else {
      printf "--dist student-t --range %d --df %d --a %.6f", range, int(10 ^ (rand() * 7)), s
      if (range >= 5) printf " --b %.6f", s + w
    }
    printf "\n"
  }
}' >"$questions"

answers=$(mktemp)
trap 'rm -f "$questions" "$answers"' EXIT
start=$(date +%s%N)
"$program" batch "$questions" >"$answers" || true
end=$(date +%s%N)
total=$(wc -l <"$answers")
refused=$(grep -c '^error:' "$answers" || true)
echo "$total questions, $((total - refused)) answered, $refused refused, in $(((end - start) / 1000000)) ms"
