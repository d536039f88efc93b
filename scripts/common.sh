# Shared by run.sh and test.sh: installs missing Debian packages and builds.
# shellcheck shell=bash

# qt6-tools-dev: Qt Help and the CMake targets of the Qt tools;
# qt6-documentation-tools: qhelpgenerator, which builds the help collection;
# libqt6sql6-sqlite: the database driver the help engine reads the collection with;
# clang-14, libclang-rt-14-dev: the sanitizer build and the fuzzers;
# desktop-file-utils, appstream: the checks of the installed menu entry and metainfo;
# openbox, xdotool: the window tests under a real window manager;
# qt6-svg-dev: the SVG files of "kyvopdf plot";
# qt6-wayland: the toolkit's Wayland platform plugin, which the window uses on a Wayland desktop.
KYVO_PACKAGES=(build-essential cmake qt6-base-dev qt6-tools-dev qt6-tools-dev-tools
  qt6-documentation-tools libqt6sql6-sqlite libgtest-dev libbenchmark-dev fonts-liberation2
  xvfb xauth poppler-utils libx11-dev libboost-dev cups printer-driver-cups-pdf libcups2-dev
  clang-14 libclang-rt-14-dev desktop-file-utils appstream qt6-svg-dev qt6-wayland openbox xdotool)

kyvo_missing_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]}"
}

kyvo_install_packages() {
  local missing
  missing=$(kyvo_missing_packages "$@")
  [[ -z $missing ]] && return 0
  if [[ $(id -u) != 0 ]]; then
    echo "These packages are missing; please install them and run again:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    exit 1
  fi
  echo "Installing: $missing" >&2
  export DEBIAN_FRONTEND=noninteractive
  # shellcheck disable=SC2086
  if ! apt-get install -y -q $missing >/dev/null; then
    apt-get update -q >/dev/null
    apt-get install -y -q $missing >/dev/null
  fi
}

# Configures (first time) and builds into build/. With "quiet" the build's
# output is shown only when it fails.
kyvo_build() {
  local root=$1 quiet=${2:-}
  local log
  log=$(mktemp)
  if { [[ -f $root/build/CMakeCache.txt ]] ||
       cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo; } >"$log" 2>&1 &&
     cmake --build "$root/build" -j "$(nproc)" >>"$log" 2>&1; then
    [[ $quiet == quiet ]] || cat "$log" >&2
    rm -f "$log"
  else
    cat "$log" >&2
    rm -f "$log"
    echo "The build failed." >&2
    exit 1
  fi
}
