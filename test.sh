#!/usr/bin/env bash
# ./test.sh: every test. Sets up and builds what is missing, then runs the unit tests
# (ASan, UBSan), the end-to-end tests on kelvcon (native, without a window), the stop
# tests of tables (kelvcon killed while it appends), the
# end-to-end tests under Wine and a short run of every fuzz target.
# Exit code 1 when any part fails.
set -uo pipefail
cd "$(dirname "$0")"
started=$(date +%s)
scripts/setup.sh || exit 1

failed=()
part() {
  local name=$1
  shift
  echo "== $name"
  "$@" || failed+=("$name")
}

part unit build/native/unit_tests --gtest_brief=1
part console python3 tests/e2e/console.py
part stops /usr/bin/python3 tests/e2e/stops.py
if . scripts/display.sh; then
  trap kv_display_stop EXIT
  part e2e python3 tests/e2e/run.py
  kv_display_stop
else
  failed+=(display)
fi
part fuzz scripts/fuzz.sh

echo "== test.sh: $(($(date +%s) - started)) s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "all passed"
