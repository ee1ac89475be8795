#!/usr/bin/env bash
# Runs every fuzz target of build/native (fuzz_*) for SECONDS each (default 20, or
# KV_FUZZ_SECONDS). Each keeps its corpus in build/fuzz/NAME and also reads the seeds in
# tests/fuzz/corpus/NAME; crashes land in build/fuzz/. A target without seeds fails: an
# unseeded reader rarely gets past its format's header checks in a short run.
#
#   scripts/fuzz.sh [SECONDS]
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-${KV_FUZZ_SECONDS:-20}}
status=0
found=
for target in build/native/fuzz_*; do
  [ -x "$target" ] || continue
  found=1
  name=$(basename "$target")
  corpus=build/fuzz/$name
  log=build/fuzz/$name.log
  mkdir -p "$corpus"
  seeds=tests/fuzz/corpus/$name
  if [ -z "$(ls -A "$seeds" 2>/dev/null)" ]; then
    echo "FAIL $name: no seeds in $seeds"
    status=1
    continue
  fi
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="build/fuzz/$name-" "$corpus" "$seeds" >"$log" 2>&1; then
    echo "PASS $name: $(awk '$2 == "DONE" { print substr($1, 2) " runs, " $3 " " $4 ", " $7 " " $8 }' "$log")"
  else
    echo "FAIL $name (log: $log)"
    tail -n 40 "$log"
    status=1
  fi
done
[ -n "$found" ] || { echo "fuzz.sh: no fuzz targets in build/native" >&2; exit 1; }
exit $status
