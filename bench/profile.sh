#!/usr/bin/env bash
# bench/profile.sh WORKLOAD [COUNT]: where kelvcon spends its instructions on one workload
# of bench/workloads/. With COUNT, every number of the workload's loop bounds that is at
# least 10000 is replaced by COUNT first, so that the run under callgrind stays short.
# Prints the functions by instructions of their own and including their callees; the
# whole profile stays in build/bench/profile/callgrind.out for callgrind_annotate.
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:?usage: bench/profile.sh WORKLOAD [COUNT]}
bench/setup.sh
ninja -C build/native --quiet kelvcon_bench kvcwrite
out=build/bench/profile
rm -rf "$out"
mkdir -p "$out"
source=bench/workloads/$name.kvs
if [ -n "${2:-}" ]; then
  sed -E "s/\b[0-9]{5,}\b/$2/g" "$source" >"$out/$name.kvs"
  source=$out/$name.kvs
fi
build/native/kvcwrite -o "$out/$name.kvc" "$source"
(cd "$out" && valgrind --tool=callgrind --callgrind-out-file=callgrind.out \
  "$OLDPWD/build/native/kelvcon_bench" "$name.kvc")
# The frames above the interpreter loop are left out. A function with code inlined from
# other files shows once per file.
for inclusive in no yes; do
  echo "== instructions $( [ $inclusive = yes ] && echo "including callees" || echo "of their own")"
  callgrind_annotate --inclusive=$inclusive "$out/callgrind.out" | sed -n '/file:function/,$p' | sed -n '3,$p' |
    grep -v -E '\?\?\?|below main|libc-start|:main|RunProgram' | sed -n '1,20p' |
    sed -E 's#\[[^]]*\]$##; s#std::basic_string_view<char, std::char_traits<char> >#string_view#g' | cut -c1-160
done
