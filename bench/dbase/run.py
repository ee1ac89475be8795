#!/usr/bin/python3
"""The dBase workload side by side: our engine (native, and as a Win32 program under Wine
when Wine and MinGW are there) against python3-dbf and SQLite doing the same steps.

  bench/dbase/run.py [RECORDS] [RUNS] [SKIP]   (defaults: 100000 records, 3 runs)

SKIP leaves out the runners whose names contain it (e.g. "dbf": python3-dbf needs
many minutes for 100,000 records).

Prints the median seconds per step and runner, and each peer's time as a multiple of ours.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
STEPS = ["append", "seek", "goto", "locate", "pack"]
SOURCES = ["bench/dbase/engine_bench.cpp"] + \
    ["src/db/" + f for f in sorted(os.listdir(os.path.join(ROOT, "src/db"))) if f.endswith(".cpp")]


def build(out):
    native = os.path.join(out, "engine_bench")
    posix = ["src/sys/posix/random_file.cpp", "src/sys/posix/local_date.cpp", "src/sys/posix/read_file.cpp"]
    subprocess.check_call(["g++", "-std=c++20", "-O2", "-Isrc", "-o", native] + SOURCES + posix, cwd=ROOT)
    runners = {"ours (native)": [native]}
    if shutil.which("i686-w64-mingw32-g++") and shutil.which("wine"):
        exe = os.path.join(out, "engine_bench.exe")
        win32 = ["src/sys/win32/random_file.cpp", "src/sys/win32/local_date.cpp", "src/sys/win32/read_file.cpp"]
        subprocess.check_call(["i686-w64-mingw32-g++", "-std=c++20", "-O2", "-static", "-Isrc", "-o", exe] +
                              SOURCES + win32, cwd=ROOT)
        runners["ours (Win32, Wine)"] = ["wine", exe]
    runners["python3-dbf"] = ["/usr/bin/python3", os.path.join(HERE, "peers.py"), "dbf"]
    runners["SQLite"] = ["/usr/bin/python3", os.path.join(HERE, "peers.py"), "sqlite"]
    return runners


def run(command, records):
    work = tempfile.mkdtemp(prefix="kv_bench_")
    try:
        directory = ("Z:" + work.replace("/", "\\")) if command[0] == "wine" else work
        env = dict(os.environ, WINEDEBUG="-all")
        output = subprocess.run(command + [directory, str(records)], capture_output=True, text=True, env=env,
                                check=True).stdout
        return {line.split()[0]: float(line.split()[1]) for line in output.splitlines()
                if line.split() and line.split()[0] in STEPS}
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    records = int(sys.argv[1]) if len(sys.argv) > 1 else 100000
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    skip = sys.argv[3] if len(sys.argv) > 3 else None
    out = tempfile.mkdtemp(prefix="kv_bench_build_")
    runners = {n: c for n, c in build(out).items() if not skip or skip not in n or n.startswith("ours")}
    results = {}
    for name, command in runners.items():
        samples = [run(command, records) for _ in range(runs)]
        results[name] = {s: statistics.median(x[s] for x in samples) for s in STEPS}
    ours = results["ours (native)"]
    print("%d records, median of %d runs, seconds (and multiple of ours native)" % (records, runs))
    print("%-20s" % "step" + "".join("%22s" % n for n in results))
    for s in STEPS:
        cells = []
        for name in results:
            t = results[name][s]
            cells.append("%22s" % ("%.3f" % t if name == "ours (native)" else "%.3f (%.1fx)" % (t, t / ours[s])))
        print("%-20s" % s + "".join(cells))
    shutil.rmtree(out, ignore_errors=True)


if __name__ == "__main__":
    main()
