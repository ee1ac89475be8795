#!/usr/bin/env bash
# Installs the peer interpreters of the benchmarks on a Debian 12 machine (as root, or
# through sudo): yabasic, brandy (BBC BASIC), bwbasic, Debian's python3 with python3-dbf
# and its sqlite3 module, GNU time for the peak memory of each run, and valgrind for
# profiles. Quick when everything is in place.
set -euo pipefail

PACKAGES=(yabasic brandy bwbasic python3 python3-dbf time valgrind)

. "$(dirname "$0")/../scripts/install_missing.sh"
kv_install_missing bench/setup.sh "${PACKAGES[@]}"
