#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine (as root, or through sudo) and builds
# both trees: build/native (clang: unit tests, fuzz targets, program-file tools) and
# build/win (MinGW: kelvrun.exe and the test driver). Quick when everything is in place.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(wine wine32:i386 wine64 g++-mingw-w64-i686 xvfb xauth clang lld libclang-rt-14-dev
  cmake ninja-build libgtest-dev python3 python3-dbf
  libodbc2:i386 libsqliteodbc:i386 odbc-postgresql:i386 postgresql
  cups-daemon cups-client cups-filters libcups2:i386 poppler-utils
  libx11-6 libxfixes3)

# The pair of pseudo terminals that the serial-port tests talk through.
PACKAGES+=(socat)

. scripts/install_missing.sh
kv_install_missing setup.sh "${PACKAGES[@]}"

[ -f build/native/build.ninja ] || CXX=clang++ cmake -S . -B build/native -G Ninja
ninja -C build/native --quiet
[ -f build/win/build.ninja ] ||
  cmake -S . -B build/win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
ninja -C build/win --quiet
