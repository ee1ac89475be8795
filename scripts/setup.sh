#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine (as root, or through sudo) and builds
# both trees: build/native (clang: unit tests, fuzz targets, program-file tools) and
# build/win (MinGW: kelvrun.exe and the test driver). Quick when everything is in place.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(wine wine32:i386 wine64 g++-mingw-w64-i686 xvfb xauth clang libclang-rt-14-dev
  cmake ninja-build libgtest-dev python3 python3-dbf)

as_root() {
  if [ "$(id -u)" = 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "setup.sh: needs root or sudo to install packages" >&2
    return 1
  fi
}

installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]; }

missing=()
for p in "${PACKAGES[@]}"; do installed "$p" || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup.sh: installing ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx i386 || as_root dpkg --add-architecture i386
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

[ -f build/native/build.ninja ] || CXX=clang++ cmake -S . -B build/native -G Ninja
ninja -C build/native --quiet
[ -f build/win/build.ninja ] ||
  cmake -S . -B build/win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
ninja -C build/win --quiet
