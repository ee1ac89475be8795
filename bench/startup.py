#!/usr/bin/python3
"""Start-up of kelvrun.exe under Wine against the floor that Wine sets.

    bench/startup.py [--repeat N] [--kelvrun EXE]

bench/startup.sh builds what is needed and calls this; run directly, it expects
build/native/kvcwrite, build/win/kelvrun.exe and build/win/startup_floor.exe, and DISPLAY
and WINEPREFIX as scripts/display.sh sets them.

Each run is measured from the moment the script starts `wine`: "first line" is when the
program's first lines create a file (the file's modification time), "end" is when the
process has ended; its processor time (user and system) is that of the program's own
process, without the Wine server's and the X server's work for it, and varies less with
the machine's load. The floors are startup_floor.exe, a minimal 32-bit MinGW GUI program
that ends at once, or opens a window, shows and paints it, and ends. All runs take turns,
N each (default 15), with the desktop held open (bench/desktop.py); printed are the
fastest run and the median, as a Markdown table. --kelvrun measures another build of
kelvrun.exe beside this tree's (an older one, for before and after).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from desktop import FLOOR, held_desktop

ROOT = Path(__file__).resolve().parent.parent
WORK = ROOT / "build" / "bench" / "startup"
KVCWRITE = ROOT / "build" / "native" / "kvcwrite"
KELVRUN = ROOT / "build" / "win" / "kelvrun.exe"
WORKLOAD = ROOT / "bench" / "workloads" / "startup.kvs"
MARK = "first.txt"
TIMEOUT = 60  # seconds for one run

# The first two lines create the mark: REWRITE makes the file when it runs.
MARKED = 'ASSIGN #1, "%s"\nREWRITE #1\nCLOSE #1\n' % MARK
PROGRAMS = {
    "no_window": MARKED + "END\n",
    "window": MARKED + 'PRINT "RESULT "; 1\nEND\n',
}


class Case:
    def __init__(self, name, command, marked):
        self.name, self.command, self.marked = name, command, marked
        self.first, self.end, self.cpu = [], [], []


def cases(programs, builds):
    found = [
        Case("Wine process, no window (floor)", [str(FLOOR), "exit"], False),
        Case("window opened, painted, closed (floor)", [str(FLOOR)], False),
    ]
    for label, exe in builds:
        found += [
            Case("%s, a program without output" % label, [str(exe), str(programs["no_window"])], True),
            Case("%s, one PRINT (window)" % label, [str(exe), str(programs["window"])], True),
            Case("%s, the startup workload" % label, [str(exe), str(programs["startup"])], False),
        ]
    return found


def compile_programs():
    WORK.mkdir(parents=True, exist_ok=True)
    sources = {name: text for name, text in PROGRAMS.items()}
    sources["startup"] = WORKLOAD.read_text(encoding="utf-8")
    programs = {}
    for name, text in sources.items():
        source = WORK / (name + ".kvs")
        source.write_text(text, encoding="utf-8")
        programs[name] = WORK / (name + ".kvc")
        subprocess.run([str(KVCWRITE), "-o", str(programs[name]), str(source)], check=True)
    return programs


def run(case, env):
    work = Path(tempfile.mkdtemp(prefix="run_", dir=WORK))
    try:
        started = time.time()
        process = subprocess.Popen(["wine"] + case.command, cwd=work, env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Polled every millisecond: Popen.wait with a timeout sleeps up to 50 ms at a time.
        while True:
            pid, status, usage = os.wait4(process.pid, os.WNOHANG)
            if pid:
                break
            if time.time() - started > TIMEOUT:
                process.kill()
                process.wait()
                sys.exit("startup: %s took more than %d s" % (case.name, TIMEOUT))
            time.sleep(0.001)
        case.end.append(time.time() - started)
        case.cpu.append(usage.ru_utime + usage.ru_stime)
        process.returncode = os.waitstatus_to_exitcode(status)
        if process.returncode != 0:
            sys.exit("startup: %s ended with exit code %d" % (case.name, process.returncode))
        if case.marked:
            case.first.append((work / MARK).stat().st_mtime_ns / 1e9 - started)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def cell(times):
    if not times:
        return "—"
    return "%.3f (%.3f)" % (min(times), statistics.median(times))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repeat", type=int, default=15)
    parser.add_argument("--kelvrun", type=Path, help="another kelvrun.exe to measure beside this tree's")
    args = parser.parse_args()
    builds = [("kelvrun.exe", KELVRUN)] + ([("%s" % args.kelvrun, args.kelvrun.resolve())] if args.kelvrun else [])
    for needed in [KVCWRITE, FLOOR] + [exe for _, exe in builds]:
        if not needed.exists():
            sys.exit("startup: %s is missing" % needed)
    if not os.environ.get("DISPLAY") or not os.environ.get("WINEPREFIX"):
        sys.exit("startup: needs DISPLAY and WINEPREFIX (. scripts/display.sh)")
    env = dict(os.environ, LANG="de_DE.UTF-8", WINEDEBUG="-all")
    measured = cases(compile_programs(), builds)
    with held_desktop(env):
        for _ in range(args.repeat):
            for case in measured:
                run(case, env)
    print("Seconds from starting wine, fastest of %d runs (median in brackets), the desktop held open"
          % args.repeat)
    print()
    print("| run | first line | end | processor time of the process |")
    print("|---|---|---|---|")
    for case in measured:
        print("| %s | %s | %s | %s |" % (case.name, cell(case.first), cell(case.end), cell(case.cpu)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
