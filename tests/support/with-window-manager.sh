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
exec xvfb-run -a -s "-screen 0 ${KYVO_SCREEN:-1024x768x24}" "$inner" "$@"
