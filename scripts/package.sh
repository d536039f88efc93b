#!/usr/bin/env bash
# Builds the program (build/, as ./test.sh does) and makes the Debian package
# build/kyvopdf_VERSION_amd64.deb with CPack, and checks it with lintian when
# that is installed. Install it with
#   apt-get install ./build/kyvopdf_*_amd64.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
kyvo_install_packages "${KYVO_PACKAGES[@]}" dpkg-dev
kyvo_build "$root" quiet
cd "$root/build"
cpack -G DEB >cpack.log 2>&1 || { cat cpack.log >&2; echo "The package could not be made." >&2; exit 1; }
deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' cpack.log)
[[ -n $deb ]] || { cat cpack.log >&2; exit 1; }
echo "$deb"
# The package is checked as Debian checks its own, where lintian is installed.
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" || { echo "lintian found faults in the package." >&2; exit 1; }
fi
