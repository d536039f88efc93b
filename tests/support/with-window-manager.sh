#!/usr/bin/env bash
# Runs a test program on a virtual X display (Xvfb, 1024 x 768 unless
# KYVO_SCREEN says otherwise) with a window manager (openbox), on the X11
# platform: its windows are managed, and driven by real X events (xdotool), as
# a person's are. Where Xvfb, openbox or xdotool is missing the test is
# skipped with the reason (exit 77, CTest's "skipped"); scripts/common.sh
# installs them.
set -uo pipefail
missing=()
for tool in xvfb-run xauth openbox xdotool; do command -v "$tool" >/dev/null || missing+=("$tool"); done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "SKIPPED: the window manager tests need ${missing[*]} (Debian packages xvfb xauth openbox xdotool)"
  exit 77
fi
inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<'INNER'
#!/usr/bin/env bash
openbox --sm-disable >/dev/null 2>&1 & wm=$!
# Until the window manager has taken the screen.
for _ in $(seq 50); do
  xdotool get_desktop >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 0.3
QT_QPA_PLATFORM=xcb "$@"; code=$?
kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null
exit "$code"
INNER
chmod +x "$inner"
# Tests run side by side: each looks for a free display from a number of its
# own, so that two never take the same one (xvfb-run -a alone starts every
# search at 99, and two searches at once can both choose it).
exec xvfb-run -a -n $((100 + $$ % 4000)) -s "-screen 0 ${KYVO_SCREEN:-1024x768x24}" "$inner" "$@"
