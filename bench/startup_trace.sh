#!/usr/bin/env bash
# Where the calculator's start goes: runs build/kyvopdf RUNS times (default 5)
# under Xvfb with openbox and a session bus, with KYVO_STARTUP_TRACE set, and prints for each
# step of the start its median time since main, in milliseconds.
#
#   bench/startup_trace.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/inner.sh" <<'INNER'
#!/usr/bin/env bash
openbox >/dev/null 2>&1 &
sleep 0.5
for ((i = 0; i < $2; i++)); do
  KYVO_STARTUP_TRACE=1 "$1" 2>"$3/trace.$i" >/dev/null &
  pid=$!
  for ((t = 0; t < 100; t++)); do grep -q "first paint done" "$3/trace.$i" 2>/dev/null && break; sleep 0.05; done
  kill "$pid"; wait "$pid" 2>/dev/null || true
done
INNER
chmod +x "$work/inner.sh"
# A session bus as on a desktop (without one, Qt's accessibility looks for a
# bus to start while the window is being built, as bench/compare.sh avoids too).
HOME=$work XDG_CONFIG_HOME=$work/.config dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24" \
  "$work/inner.sh" "$root/build/kyvopdf" "$runs" "$work" 2>&1 | grep -v 'Failed to set fd limit' >&2 || true
for f in "$work"/trace.*; do
  awk '/^kyvopdf start-up/ { if (!t0) t0 = $3; step = $4; for (i = 5; i <= NF; ++i) step = step " " $i; printf "%s\t%.3f\n", step, $3 - t0 }' "$f"
done | sort -t$'\t' -k2,2n | awk -F'\t' '{ v[$1] = v[$1] " " $2; if (!($1 in order)) { order[$1] = ++n; name[n] = $1 } }
  END { for (i = 1; i <= n; ++i) { m = split(v[name[i]], a, " "); printf "  %-22s %8.1f ms\n", name[i], a[int((m + 1) / 2)] } }'
