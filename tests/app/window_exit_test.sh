#!/usr/bin/env bash
# The calculator window, run as a user would run it, under hostile
# conditions. One case a run:
#   window_exit_test.sh PROGRAM CASE [BUILD-FOLDER]
# signals       SIGTERM, SIGHUP and SIGINT store the settings as a normal exit
#               does, and the process still ends by the signal
# fifo          a settings file that is a FIFO: the window starts all the same,
#               says so in one line, and leaves the FIFO alone
# readonly      a settings folder on a read-only mount (a mount namespace of
#               the test's own; root): the reason is told at exit
# display       a dead Wayland display, a dead X11 display, an unknown
#               platform: one line and exit 1 each, or X11 when its display
#               works; the package depends on the Wayland plugin
# Exit 77: skipped, with the reason on standard error.
set -uo pipefail
program=$1 case=$2 build=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
skip() { echo "SKIP: $*" >&2; exit 77; }

settings() { echo "$1/Kyvo Consultancy/KyvoStats.conf"; }

# Starts the window offscreen with the settings in folder $1 (more variables
# may follow), in the background; its standard error goes to $work/err.
start() {
  local config=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$config" "$@" \
    "$program" 2>"$work/err" &
  pid=$!
}

# Waits until the window has taken over the signals (their bits in SigCgt),
# at most 20 seconds.
ready() {
  local mask
  for _ in $(seq 200); do
    mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null) || return 1
    # SIGINT 2 and SIGTERM 15: bits 1 and 14 (SIGHUP's too unless it was
    # ignored from the start).
    if [[ -n $mask ]] && (( (16#$mask & 0x4002) == 0x4002 )); then return 0; fi
    sleep 0.1
  done
  return 1
}

case $case in
signals)
  for signal in TERM HUP INT; do
    config=$work/$signal
    start "$config"
    ready || fail "SIG$signal: the window did not take the signals within 20 s: $(cat "$work/err")"
    kill -s "$signal" "$pid"
    { wait "$pid"; } 2>/dev/null
    code=$?
    expected=$((128 + $(kill -l "$signal")))
    [[ $code == "$expected" ]] || fail "SIG$signal: ended with $code, not $expected (by the signal)"
    file=$(settings "$config")
    grep -q '^Defaults\\Hint%20State=2$' "$file" 2>/dev/null ||
      fail "SIG$signal: the preferences were not stored: $(cat "$file" 2>&1)"
    grep -q '^ToolBars\\Main\\Toolbar971\\Rev=2$' "$file" 2>/dev/null ||
      fail "SIG$signal: the toolbar's place was not stored"
    if grep -q settings "$work/err"; then fail "SIG$signal: said $(cat "$work/err")"; fi
  done
  # Started with hangups ignored (nohup), a hangup changes nothing.
  config=$work/nohup
  start "$config" nohup
  ready || fail "nohup: the window did not take the signals within 20 s"
  kill -s HUP "$pid"
  sleep 1
  kill -0 "$pid" 2>/dev/null || fail "nohup: a hangup ended the window"
  kill -s TERM "$pid"
  { wait "$pid"; } 2>/dev/null
  ;;
fifo)
  config=$work/config
  mkdir -p "$config/Kyvo Consultancy"
  mkfifo "$(settings "$config")"
  start "$config"
  ready || fail "the window did not start within 20 s with a FIFO as its settings file"
  kill -s TERM "$pid"
  { wait "$pid"; } 2>/dev/null
  [[ -p $(settings "$config") ]] || fail "the FIFO was replaced"
  expected="kyvopdf: the settings file '$(settings "$config")' is left alone (it is not a regular file); the built-in settings are used"
  [[ $(grep -c settings "$work/err") == 1 ]] && grep -qxF "$expected" "$work/err" ||
    fail "said '$(cat "$work/err")', not once '$expected'"
  ;;
readonly)
  [[ $(id -u) == 0 ]] || skip "a read-only mount in a mount namespace of its own needs root"
  unshare -m true 2>/dev/null || skip "no mount namespace can be made here (unshare -m)"
  config=$work/config
  mkdir -p "$config"
  # The window runs in a mount namespace where its settings folder is
  # read-only even for root.
  unshare -m sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift && exec "$@"' sh \
    "$config" env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$config" \
    "$program" 2>"$work/err" &
  pid=$!
  ready || fail "the window did not start within 20 s"
  kill -s TERM "$pid"
  { wait "$pid"; } 2>/dev/null
  file=$(settings "$config")
  expected="kyvopdf: The settings could not be stored in '$file': the folder '$config/Kyvo Consultancy' cannot be made: Read-only file system."
  [[ $(grep -c settings "$work/err") == 1 ]] && grep -qxF "$expected" "$work/err" ||
    fail "said '$(cat "$work/err")', not once '$expected'"
  ;;
display)
  # A Wayland display whose socket is dead, and no X11 display.
  mkdir -p "$work/runtime"
  chmod 700 "$work/runtime"
  env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=kyvo-dead \
    XDG_CONFIG_HOME="$work/config" timeout 20 "$program" 2>"$work/err"
  code=$?
  [[ $code == 1 ]] || fail "a dead Wayland display ended with $code: $(cat "$work/err")"
  line="kyvopdf: cannot open the calculator window: the Wayland display 'kyvo-dead' cannot be opened ("
  [[ $(wc -l <"$work/err") == 1 && $(cat "$work/err") == "$line"* ]] || fail "said: $(cat "$work/err")"
  # An X11 display with no server behind it, and a platform the toolkit does
  # not have: one line each and exit 1, not an abort.
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:kyvo-nowhere XDG_CONFIG_HOME="$work/config" timeout 20 \
    "$program" 2>"$work/err"
  code=$?
  line="kyvopdf: cannot open the calculator window: the display ':kyvo-nowhere' cannot be opened; the commands of 'kyvopdf --help' work without a display."
  [[ $code == 1 && $(cat "$work/err") == "$line" ]] || fail "a dead X11 display ended with $code and said: $(cat "$work/err")"
  env -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" timeout 20 "$program" -platform kyvo-none 2>"$work/err"
  code=$?
  line="kyvopdf: cannot open the calculator window: the toolkit could not start ("
  [[ $code == 1 && $(wc -l <"$work/err") == 1 && $(cat "$work/err") == "$line"* ]] ||
    fail "an unknown platform ended with $code and said: $(cat "$work/err")"
  # The package brings the toolkit's Wayland plugin along.
  if [[ -n $build ]]; then
    grep -q 'CPACK_DEBIAN_PACKAGE_DEPENDS ".*qt6-wayland' "$build/CPackConfig.cmake" ||
      fail "the package does not depend on qt6-wayland"
  fi
  # With a working X11 display the window comes up there.
  if command -v Xvfb >/dev/null; then
    number=$((90 + $$ % 100))
    Xvfb ":$number" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$number ]] && break; sleep 0.1; done
    env -u QT_QPA_PLATFORM DISPLAY=":$number" XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=kyvo-dead \
      XDG_CONFIG_HOME="$work/config" timeout 5 "$program" 2>"$work/err"
    code=$?
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    [[ $code == 124 ]] || fail "with X11 at hand the window ended with $code: $(cat "$work/err")"
  else
    echo "the X11 half is not run: Xvfb is not installed" >&2
  fi
  ;;
*)
  echo "unknown case $case" >&2
  exit 2
  ;;
esac
if ((failures > 0)); then exit 1; fi
echo "$case: every check passed"
