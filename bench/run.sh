#!/usr/bin/env bash
# bench/run.sh [bench/run.py options]: the benchmark suite in one command. Installs what is
# missing (scripts/setup.sh, bench/setup.sh), builds both trees (kelvcon_bench natively,
# kelvrun.exe with MinGW), starts a display and the Wine prefix for kelvrun.exe, then runs
# every workload on every runner and prints the tables (bench/run.py tells the options).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
bench/setup.sh
ninja -C build/native --quiet kelvcon_bench kvcwrite
. scripts/display.sh
trap kv_display_stop EXIT
/usr/bin/python3 bench/run.py "$@"
