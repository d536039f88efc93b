#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program with the arguments given.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/common.sh"
kyvo_install_packages "${KYVO_PACKAGES[@]}"
kyvo_build "$root" quiet
exec "$root/build/kyvopdf" "$@"
