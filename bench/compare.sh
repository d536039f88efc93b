#!/usr/bin/env bash
# Times kyvopdf side by side with other programs, all in one run:
#   1. one calc question and --version against Rscript -e 'pnorm(13, 10, 2)';
#   2. the heavy batch (the questions of bench_engine: binomial n = 1547 both
#      tails, Student t nu = 3211, Poisson lambda = 1000 up to 1546, normal)
#      against build/bench/plain_engine, the same loops in plain C (both must
#      print the same bits, which is checked first);
#   3. launch to calculator window mapped under Xvfb with openbox, against
#      SpeedCrunch measured the same way, and the window's resident memory;
#      build/bench/empty_window (a Qt window with one label) shows the floor.
#      build/bench/launch_to_mapped starts each and waits on the X server's
#      events for its window (no polling process beside the one timed).
#
#   bench/compare.sh [--rounds R] [--window-runs N] [--only cli|batch|window] [--also NAME=KYVOPDF]...
#
# R rounds of the four heavy questions (default 100, about a second); N
# start-ups of each window program (default 9), alternating, median shown.
# --also adds another kyvopdf (another build, say) to the window start-ups,
# so that two builds are compared in the same run.
# Installs hyperfine, r-base-core, speedcrunch, xdotool, openbox and
# dbus-daemon when run as root.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kyvopdf=$root/build/kyvopdf
plain=$root/build/bench/plain_engine
empty=$root/build/bench/empty_window
launch=$root/build/bench/launch_to_mapped
rounds=100 window_runs=9 only="" also=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --window-runs) window_runs=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --also)
      [[ $2 == ?*=?* && $2 != *'|'* && $2 != *' '* ]] || { echo "--also takes NAME=PROGRAM (no spaces)" >&2; exit 1; }
      also+=("$2"); shift 2 ;;
    *) echo "usage: bench/compare.sh [--rounds R] [--window-runs N] [--only cli|batch|window] [--also NAME=KYVOPDF]..." >&2; exit 1 ;;
  esac
done
[[ -x $kyvopdf && -x $plain && -x $empty && -x $launch ]] || { echo "build first: ./test.sh or ./run.sh" >&2; exit 1; }

need=()
command -v hyperfine >/dev/null || need+=(hyperfine)
command -v Rscript >/dev/null || need+=(r-base-core)
command -v speedcrunch >/dev/null || need+=(speedcrunch)
command -v xdotool >/dev/null || need+=(xdotool)
command -v openbox >/dev/null || need+=(openbox)
command -v xvfb-run >/dev/null || need+=(xvfb xauth)
command -v dbus-run-session >/dev/null || need+=(dbus-daemon)
if [[ ${#need[@]} -gt 0 ]]; then
  if [[ $(id -u) == 0 ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${need[@]}" >/dev/null
  else
    echo "please install: apt-get install ${need[*]}" >&2
    exit 1
  fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The mean (or median) in milliseconds of each command of a hyperfine CSV
# export, and each one's ratio to the last command.
summarise() {
  local csv=$1 column=$2
  awk -F, -v col="$column" '
    NR == 1 { for (i = 1; i <= NF; i++) if ($i == col) c = i; next }
    { name[NR] = $1; t[NR] = $c * 1000; last = NR }
    END {
      for (i = 2; i <= last; i++)
        printf "  %-40s %9.2f ms  %7.3f x %s\n", name[i], t[i], t[i] / t[last], name[last]
    }' "$csv"
}

if [[ -z $only || $only == cli ]]; then
  echo "== One question and --version against R (mean of 30 runs each)"
  hyperfine --warmup 3 --runs 30 -N --output=null --style none --export-csv "$work/cli.csv" \
    --command-name "kyvopdf calc (one question)" "$kyvopdf calc --dist normal --range 2 --mean 10 --sd 2 --a 13" \
    --command-name "kyvopdf --version" "$kyvopdf --version" \
    --command-name "Rscript (pnorm)" "Rscript -e 'pnorm(13, 10, 2)'" >/dev/null
  summarise "$work/cli.csv" mean
  echo "  (goal: one question under 0.1 x Rscript)"
fi

if [[ -z $only || $only == batch ]]; then
  echo "== The heavy batch, $rounds rounds of 4 questions, against plain C (mean of 5 runs)"
  batch=$work/heavy.txt
  for ((i = 0; i < rounds; i++)); do
    echo '--dist binomial --range 12 --p 0.5 --n 1547 --a 773 --b 774 --raw --classic'
    echo '--dist student-t --range 5 --df 3211 --a -1 --b 2 --raw --classic'
    echo '--dist poisson --range 2 --lambda 1000 --a 1546 --raw --classic'
    echo '--dist normal --range 5 --mean 10 --sd 2 --a 7 --b 13 --raw --classic'
  done >"$batch"
  "$kyvopdf" batch "$batch" >"$work/kyvopdf.out"
  "$plain" "$rounds" >"$work/plain.out"
  if ! cmp -s "$work/kyvopdf.out" "$work/plain.out"; then
    echo "kyvopdf and plain_engine answer differently:" >&2
    diff <(head -4 "$work/kyvopdf.out") <(head -4 "$work/plain.out") >&2 || true
    exit 1
  fi
  hyperfine --warmup 1 --runs 5 -N --output=null --style none --export-csv "$work/batch.csv" \
    --command-name "kyvopdf batch" "$kyvopdf batch $batch" \
    --command-name "plain C" "$plain $rounds" >/dev/null
  summarise "$work/batch.csv" mean
  echo "  (goal: within 1.1 x plain C; both printed the same $((rounds * 4)) answers)"
fi

if [[ -z $only || $only == window ]]; then
  echo "== Launch to window mapped, under Xvfb with openbox ($window_runs runs each, alternating, median)"
  # A session bus of the run's own (as a desktop has one), so that nothing is
  # started on the side and left behind; each program keeps its settings in a
  # fresh home of this run. One start of each beforehand writes the settings
  # and fills the caches.
  cat >"$work/inner.sh" <<'INNER'
#!/usr/bin/env bash
set -uo pipefail
runs=$1 results=$2; shift 2
unset QT_QPA_PLATFORM
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
# Starts the program through launch_to_mapped, which waits on the X server's
# events until a window whose name matches is viewable and prints the
# microseconds that took; then the CPU time the program's threads had used by
# then, and its resident set size half a second later (KiB).
start_once() {
  local pattern=$1 program=$2
  local line pid micros cpu rss
  line=$("$LAUNCH_TO_MAPPED" "$pattern" "$program") || return 1
  read -r pid micros <<<"$line"
  cpu=$(cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print int(s / 1000) }')
  sleep 0.5
  rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
  kill "$pid"
  # Wait until the window is gone before the next start.
  while xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1; do sleep 0.01; done
  echo "$micros $cpu $rss"
}
for entry in "$@"; do start_once "${entry#*|*|}" "$(cut -d'|' -f2 <<<"$entry")" >/dev/null || exit 1; done
for ((i = 0; i < runs; i++)); do
  for entry in "$@"; do
    line=$(start_once "${entry#*|*|}" "$(cut -d'|' -f2 <<<"$entry")") || exit 1
    echo "${entry%%|*} $line" >>"$results"
  done
done
kill "$wm"
INNER
  chmod +x "$work/inner.sh"
  mkdir -p "$work/home"
  extra=() names=()
  for entry in "${also[@]}"; do
    names+=("${entry%%=*}")
    extra+=("${entry%%=*}|${entry#*=}|Kyvo PDF")
  done
  HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share LAUNCH_TO_MAPPED=$launch \
    xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$work/inner.sh" "$window_runs" "$work/window.txt" \
    "kyvopdf|$kyvopdf|Kyvo PDF" "speedcrunch|$(command -v speedcrunch)|SpeedCrunch" \
    "empty-qt|$empty|Empty Qt window" "${extra[@]}" 2>&1 | grep -v 'Failed to set fd limit' >&2 || true
  for program in kyvopdf speedcrunch empty-qt "${names[@]}"; do
    grep -c "^$program " "$work/window.txt" >/dev/null || { echo "no window figures for $program" >&2; exit 1; }
  done
  median() { sort -n | awk '{ a[NR] = $1 } END { print NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
  column() { awk -v p="$1" -v c="$2" -v d="$3" '$1 == p { print $c / d }' "$work/window.txt" | median; }
  reference=$(column speedcrunch 2 1000) floor=$(column empty-qt 2 1000)
  for program in kyvopdf speedcrunch empty-qt "${names[@]}"; do
    wall=$(column "$program" 2 1000) cpu=$(column "$program" 3 1000) rss=$(column "$program" 4 1024)
    awk -v p="$program" -v w="$wall" -v c="$cpu" -v r="$rss" -v ref="$reference" -v f="$floor" \
      'BEGIN { printf "  %-12s %7.1f ms  %6.3f x speedcrunch  %6.3f x empty-qt   CPU %6.1f ms   RSS %5.1f MiB\n", p, w, w / ref, w / f, c, r }'
  done
  echo "  (goals: kyvopdf under 1.15 x empty-qt and 0.5 x speedcrunch; its RSS under 40 MiB. empty-qt: a Qt window with one label)"
  # A start slower than the goal is seen whenever this runs.
  if awk -v k="$(column kyvopdf 2 1000)" -v f="$floor" 'BEGIN { exit !(k / f > 1.15) }'; then
    echo "kyvopdf takes more than 1.15 x the empty Qt window to map its window" >&2
    window_failed=1
  fi
fi
exit "${window_failed:-0}"
