#!/usr/bin/env bash
# bench/startup.sh [bench/startup.py options]: kelvrun.exe's start-up under Wine against the
# floor, in one command. Builds what is needed, starts a display and the Wine prefix, then
# measures (bench/startup.py tells what).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
ninja -C build/native --quiet kvcwrite
. scripts/display.sh
trap kv_display_stop EXIT
/usr/bin/python3 bench/startup.py "$@"
