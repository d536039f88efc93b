#!/usr/bin/env bash
# Times one batch of 1000 questions of the chi-square, F, fractional Student t
# and the inverse t, chi-square and F through the real program: every range
# type and both fixed ends, degrees of freedom from 0.01 to 10^8, bounds from
# the middle to far out in the tails, probabilities from 1e-300 to 1.
#   bench/new_kinds_batch.sh [path/to/kyvopdf]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/kyvopdf}
questions=$(mktemp)
answers=$(mktemp)
trap 'rm -f "$questions" "$answers"' EXIT

awk 'BEGIN {
  srand(2026)
  split("student-t chi-square f inverse-student-t inverse-chi-square inverse-f", kinds, " ")
  for (i = 0; i < 1000; i++) {
    kind = kinds[i % 6 + 1]
    range = int(rand() * 13); s = rand() * 24 - 12; w = rand() * 4
    nu1 = 10 ^ (rand() * 10 - 2); nu2 = 10 ^ (rand() * 10 - 2)
    h = 2 / (9 * nu1); base = 1 - h + s * sqrt(h)
    chi = base > 0.05 ? nu1 * base ^ 3 : nu1 * 10 ^ (-10 * rand())
    base = 1 - h + (s + w) * sqrt(h)
    chi2 = base > 0.05 ? nu1 * base ^ 3 : chi * (1 + w)
    spread = sqrt(2 / nu1 + 2 / nu2)
    e = s * spread; if (e > 700) e = 700; if (e < -700) e = -700
    f = exp(e); f2 = f * exp(w * spread)
    fix = rand() < 0.5 ? "A" : "B"
    if (kind == "student-t") {
      printf "--dist student-t --range %d --df %.6g --a %.6f", range, nu1, s
      if (range >= 5) printf " --b %.6f", s + w
    } else if (kind == "chi-square") {
      printf "--dist chi-square --range %d --df %.6g --a %.6g", range, nu1, chi
      if (range >= 5) printf " --b %.6g", chi2
    } else if (kind == "f") {
      printf "--dist f --range %d --df1 %.6g --df2 %.6g --a %.6g", range, nu1, nu2, f
      if (range >= 5) printf " --b %.6g", f2
    } else {
      if (kind == "inverse-f") printf "--dist inverse-f --range %d --df1 %.6g --df2 %.6g", range, nu1, nu2
      else printf "--dist %s --range %d --df %.6g", kind, range, nu1
      # With two bounds and a given end near the middle: between, a
      # probability below the tails beside it; outside, one above them; so
      # that most of them have an answer.
      if (range >= 9) printf " --prob %.6f", 0.6 + 0.39 * rand()
      else printf " --prob %.6e", 10 ^ (-300 * rand() - (range >= 5 ? 3 : 0.01))
      given = kind == "inverse-student-t" ? s / 8 : kind == "inverse-chi-square" ? nu1 : exp(e / 8)
      if (range >= 5) printf " --fix %s --%s %.6g", fix, tolower(fix), given
    }
    printf "\n"
  }
}' >"$questions"

start=$(date +%s%N)
"$program" batch "$questions" >"$answers" || true
end=$(date +%s%N)
total=$(wc -l <"$answers")
refused=$(grep -c '^error:' "$answers" || true)
echo "$total questions, $((total - refused)) answered, $refused refused, in $(((end - start) / 1000000)) ms"
grep '^error:' "$answers" | sort | uniq -c | sort -rn || true
