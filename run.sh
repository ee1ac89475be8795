#!/usr/bin/env bash
# ./run.sh [PROGRAM.kvs|PROGRAM.kvc]: sets up and builds what is missing, starts a display
# if there is none, runs the program in kelvrun.exe (default: examples/demo.kvs), saves a
# PNG screenshot of its window (or its message box) and closes it again.
set -euo pipefail
cd "$(dirname "$0")"
program=$(realpath "${1:-examples/demo.kvs}")
[ -f "$program" ] || { echo "run.sh: $program not found" >&2; exit 1; }
scripts/setup.sh

name=$(basename "${program%.*}")
out=build/run/$name
rm -rf "$out"
mkdir -p "$out"
case $program in
  *.kvs | *.KVS)
    [ -x build/native/kvcwrite ] || { echo "run.sh: build/native/kvcwrite is not built" >&2; exit 1; }
    build/native/kvcwrite -o "$out/$name.kvc" "$program"
    kvc=$(realpath "$out/$name.kvc")
    ;;
  *) kvc=$program ;;
esac

winpath() { echo "Z:$(realpath "$1" | tr / '\\')"; }

. scripts/display.sh
trap kv_display_stop EXIT
cat >"$out/show.drive" <<'EOF_DRIVE'
start ${KELVRUN} ${PROGRAM} cwd=${PROGRAM_DIR}
wait_window timeout=20000
sleep 300
capture shot.bmp window
close
EOF_DRIVE
kv_wine build/win/kvdrive.exe --set "KELVRUN=$(winpath build/win/kelvrun.exe)" \
  --set "PROGRAM=$(winpath "$kvc")" --set "PROGRAM_DIR=$(winpath "$(dirname "$kvc")")" \
  "$(winpath "$out/show.drive")" || { echo "run.sh: no window to capture" >&2; exit 1; }
python3 tests/e2e/bmp2png.py "$out/shot.bmp" "$out/$name.png"
rm -f "$out/shot.bmp"
echo "Screenshot: $(realpath "$out/$name.png")"
