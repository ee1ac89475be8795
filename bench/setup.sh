#!/usr/bin/env bash
# Installs the peer interpreters of the benchmarks on a Debian 12 machine (as root, or
# through sudo): yabasic, brandy (BBC BASIC), bwbasic, Debian's python3 with python3-dbf
# and its sqlite3 module, GNU time for the peak memory of each run, and valgrind for
# profiles. Quick when everything is in place.
set -euo pipefail

PACKAGES=(yabasic brandy bwbasic python3 python3-dbf time valgrind)

as_root() {
  if [ "$(id -u)" = 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "bench/setup.sh: needs root or sudo to install packages" >&2
    return 1
  fi
}

installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]; }

missing=()
for p in "${PACKAGES[@]}"; do installed "$p" || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "bench/setup.sh: installing ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
