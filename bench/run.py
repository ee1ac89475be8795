#!/usr/bin/python3
"""The benchmark suite: every workload of bench/workloads/ on our runtime and on the peer
interpreters, side by side in one run.

    bench/run.py [--repeat N] [--budget S] [--timeout S] [--only NAME]... [--skip RUNNER]... [--build DIR]

bench/run.sh builds what is needed and calls this; run directly, it expects build/native
(kvcwrite, kelvcon_bench), build/win/kelvrun.exe, and DISPLAY and WINEPREFIX as
scripts/display.sh sets them (without them the Wine runs are left out).

A workload NAME is NAME.kvs (our program source) and the same algorithm for each peer:
NAME.yab (yabasic), NAME.bbc (brandy), NAME.bas (bwbasic), NAME.py (python3), or for the
dBase workload NAME_dbf.py (python3-dbf) and NAME_sqlite.py (SQLite through python3).
Each prints "RESULT" and its result (brandy writes it to result.txt); a run whose result
differs from kelvcon's, or that fails, is marked as such.

Runners of ours: kelvcon (native, optimised), kelvrun.exe under Wine as shipped, and
kelvrun.exe under Wine with ERRORMODE -2 put before the program's first line (no message
pass between lines). While the suite runs, the Wine session's desktop is held open
(bench/desktop.py): otherwise the first Wine run of the session waits for the prefix's
services and every Wine run after a pause of a second for a new desktop, and that time
went to whichever runner came first.

Each cell is the median wall time of up to N runs (default 5), each in a folder of its own; a
cell stops repeating once its runs took BUDGET seconds (default 60), and a run is stopped
after TIMEOUT seconds (default 300). Peak memory is the largest resident set of the run's
process (measured by GNU time). Prints Markdown tables: times with each runner's time as a multiple of
kelvcon's, and peak memory.
"""
import argparse
import contextlib
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from desktop import held_desktop

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent
WORKLOADS = HERE / "workloads"
WORK = ROOT / "build" / "bench"
KVCWRITE = ROOT / "build" / "native" / "kvcwrite"
KELVCON = ROOT / "build" / "native" / "kelvcon_bench"
KELVRUN = ROOT / "build" / "win" / "kelvrun.exe"
PYTHON = "/usr/bin/python3"  # Debian's, where python3-dbf is installed
TIME = "/usr/bin/time"

ORDER = ["startup", "loop", "float", "strings", "recursion", "sieve", "procs", "nested", "files", "dbase"]

# What a peer does differently from our workload, printed below the tables.
NOTES = [
    "kelvrun.exe runs find the Wine session's desktop open, as programs on Windows do (bench/desktop.py).",
    "Every runner counts with a full assignment (I = I + 1) and its result is checked against kelvcon's.",
    "procs: brandy (BBC BASIC) has no UPPER$ and upper-cases in a function of its own; bwbasic, without"
    " an upper-case function and without function parameters, calls a GOSUB with its parameters and result"
    " in variables and upper-cases letter by letter.",
    "recursion: bwbasic recurses through GOSUB with a stack of its own.",
    "files: kelvcon, kelvrun.exe and python3 write CR LF, the BASICs LF; bwbasic cuts the blank that its"
    " STR$ puts before a number.",
    "dbase: ours and SQLite keep the index on disk and append one record per statement (SQLite in"
    " autocommit without syncing and with its journal in memory, as the dBase files have none); python3-dbf"
    " keeps its index in memory.",
]
OURS = "kelvcon"


class Runner:
    def __init__(self, name, suffix, command, result_file=None, env=None):
        self.name = name
        self.suffix = suffix        # the workload file it runs: NAME + suffix
        self.command = command      # the command before the file's name
        self.result_file = result_file
        self.env = env or {}


def runners(with_wine):
    found = [Runner(OURS, ".kvc", [str(KELVCON)])]
    if with_wine:
        wine = {"LANG": "de_DE.UTF-8", "WINEDEBUG": "-all"}
        # kelvrun.exe shows its result in its window; the workloads also write it to result.txt.
        found.append(Runner("kelvrun (Wine)", ".kvc", ["wine", str(KELVRUN)], result_file="result.txt", env=wine))
        found.append(Runner("kelvrun -2 (Wine)", "_nopump.kvc", ["wine", str(KELVRUN)], result_file="result.txt",
                            env=wine))
    found += [
        Runner("yabasic", ".yab", ["yabasic"]),
        Runner("brandy", ".bbc", ["brandy", "-quit"], result_file="result.txt", env={"SDL_VIDEODRIVER": "dummy"}),
        Runner("bwbasic", ".bas", ["bwbasic"]),
        Runner("python3", ".py", [PYTHON]),
        Runner("python3-dbf", "_dbf.py", [PYTHON]),
        Runner("SQLite", "_sqlite.py", [PYTHON]),
    ]
    return [r for r in found if shutil.which(r.command[0])]


def compile_programs(names):
    """NAME.kvc and NAME_nopump.kvc (ERRORMODE -2 first) for every workload, in WORK."""
    programs = WORK / "programs"
    programs.mkdir(parents=True, exist_ok=True)
    for name in names:
        source = WORKLOADS / (name + ".kvs")
        nopump = programs / (name + "_nopump.kvs")
        nopump.write_text("ERRORMODE -2\n" + source.read_text(encoding="utf-8"), encoding="utf-8")
        for src, out in ((source, name + ".kvc"), (nopump, name + "_nopump.kvc")):
            subprocess.run([str(KVCWRITE), "-o", str(programs / out), str(src)], check=True)
    return programs


class Outcome:
    def __init__(self, seconds, peak_kb, result, error=None):
        self.seconds, self.peak_kb, self.result, self.error = seconds, peak_kb, result, error


RESULT = re.compile(r"RESULT\s+(.*)")


def result_of(text):
    found = RESULT.search(text)
    return found.group(1).split() if found else None


def run_once(runner, program, timeout):
    WORK.mkdir(parents=True, exist_ok=True)
    work = Path(tempfile.mkdtemp(prefix="run_", dir=WORK))
    try:
        return run_in(work, runner, program, timeout)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def run_in(work, runner, program, timeout):
    shutil.copy(program, work / program.name)
    env = dict(os.environ, **runner.env)
    # GNU time measures the peak: the resident set of a process counts from its fork, so
    # a child forked from this script would carry the script's own size.
    peak = work / "peak.txt"
    command = [TIME, "-q", "-o", str(peak), "-f", "%M"] + runner.command + [program.name]
    started = time.perf_counter()
    with (work / "stdout.txt").open("wb") as out:
        process = subprocess.Popen(command, cwd=work, env=env, stdin=subprocess.DEVNULL, stdout=out,
                                   stderr=subprocess.DEVNULL, start_new_session=True)
    deadline = started + timeout
    while True:
        pid, status, _ = os.wait4(process.pid, os.WNOHANG)
        if pid:
            break
        if time.perf_counter() > deadline:
            os.killpg(process.pid, signal.SIGKILL)
            os.wait4(process.pid, 0)
            return Outcome(None, None, None, "> %d s" % timeout)
        time.sleep(0.002)
    seconds = time.perf_counter() - started
    code = os.waitstatus_to_exitcode(status)
    text = (work / (runner.result_file or "stdout.txt")).read_text(errors="replace") \
        if (work / (runner.result_file or "stdout.txt")).exists() else ""
    error = None if code == 0 else "exit %d" % code
    peak_kb = int(peak.read_text().split()[-1]) if peak.exists() and peak.read_text().split() else 0
    return Outcome(seconds, peak_kb, result_of(text), error)


def same_result(a, b):
    if a is None or b is None or len(a) != len(b):
        return False
    for x, y in zip(a, b):
        try:
            fx, fy = float(x), float(y)
        except ValueError:
            if x != y:
                return False
            continue
        if abs(fx - fy) > 1e-6 * max(1.0, abs(fx), abs(fy)):
            return False
    return True


class Cell:
    def __init__(self, outcomes):
        good = [o for o in outcomes if o.error is None]
        self.runs = len(outcomes)
        self.error = outcomes[-1].error if not good else None
        self.seconds = statistics.median(o.seconds for o in good) if good else None
        self.peak_kb = max(o.peak_kb for o in good) if good else None
        self.result = good[-1].result if good else None
        self.wrong = False


def measure(runner, program, args):
    outcomes = []
    spent = 0.0
    while len(outcomes) < args.repeat and spent < args.budget:
        o = run_once(runner, program, args.timeout)
        outcomes.append(o)
        if o.error:
            break
        spent += o.seconds
    return Cell(outcomes)


def measure_all(names, active, programs, args, cells):
    """Every workload on every runner, into cells[(workload, runner name)]."""
    for name in names:
        for runner in active:
            program = (programs if runner.suffix.endswith(".kvc") else WORKLOADS) / (name + runner.suffix)
            if not program.exists():
                continue
            print("bench: %s on %s" % (name, runner.name), file=sys.stderr, flush=True)
            cells[(name, runner.name)] = measure(runner, program, args)
        ours = cells.get((name, OURS))
        for runner in active:
            cell = cells.get((name, runner.name))
            if cell and not cell.error and ours and ours.result:
                cell.wrong = not same_result(cell.result, ours.result)


def seconds_text(cell):
    return "%.3f" % cell.seconds if cell.seconds < 10 else "%.1f" % cell.seconds


def table(names, columns, cells, text):
    lines = ["| workload | " + " | ".join(columns) + " |", "|---" * (len(columns) + 1) + "|"]
    for name in names:
        row = [text(name, c, cells.get((name, c))) for c in columns]
        lines.append("| %s | %s |" % (name, " | ".join(row)))
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--budget", type=float, default=60)
    parser.add_argument("--timeout", type=float, default=300)
    parser.add_argument("--only", action="append", default=[], help="run only this workload")
    parser.add_argument("--skip", action="append", default=[], help="leave out runners whose name contains this")
    parser.add_argument("--build", type=Path, help="take kelvcon_bench and kelvrun.exe from this build folder"
                        " (its native/ and win/) instead of build/, e.g. an earlier version's")
    args = parser.parse_args()
    if args.build:
        global KELVCON, KELVRUN
        KELVCON = args.build.resolve() / "native" / "kelvcon_bench"
        KELVRUN = args.build.resolve() / "win" / "kelvrun.exe"

    names = [n for n in ORDER if (WORKLOADS / (n + ".kvs")).exists()]
    names += sorted(p.stem for p in WORKLOADS.glob("*.kvs") if p.stem not in names)
    if args.only:
        names = [n for n in names if n in args.only]
    with_wine = KELVRUN.exists() and bool(os.environ.get("DISPLAY")) and bool(os.environ.get("WINEPREFIX"))
    if not with_wine:
        print("bench: kelvrun.exe under Wine is left out (needs build/win/kelvrun.exe, DISPLAY, WINEPREFIX)",
              file=sys.stderr)
    active = [r for r in runners(with_wine) if not any(s in r.name for s in args.skip)]
    programs = compile_programs(names)
    cells = {}
    wine_env = dict(os.environ, LANG="de_DE.UTF-8", WINEDEBUG="-all")
    with held_desktop(wine_env) if with_wine else contextlib.nullcontext():
        measure_all(names, active, programs, args, cells)
    columns = [r.name for r in active if any((n, r.name) in cells for n in names)]

    def time_text(name, column, cell):
        if cell is None:
            return "—"
        if cell.error:
            return cell.error
        notes = []
        ours = cells.get((name, OURS))
        if column != OURS and ours and ours.seconds:
            notes.append("%.2f×" % (cell.seconds / ours.seconds))
        if cell.runs < args.repeat:
            notes.append("%d run%s" % (cell.runs, "" if cell.runs == 1 else "s"))
        text = seconds_text(cell) + (" (%s)" % ", ".join(notes) if notes else "")
        return text + (" wrong result %s" % " ".join(cell.result or ["none"]) if cell.wrong else "")

    def memory_text(name, column, cell):
        if cell is None:
            return "—"
        return cell.error if cell.error else "%.1f" % (cell.peak_kb / 1024)

    print("Wall time in seconds, median of up to %d runs; in brackets the time as a multiple of %s's"
          % (args.repeat, OURS))
    print()
    print(table(names, columns, cells, time_text))
    print()
    print("Peak memory (largest resident set of the run's process) in MiB")
    print()
    print(table(names, columns, cells, memory_text))
    print()
    for note in NOTES:
        print("- " + note)
    return 0


if __name__ == "__main__":
    sys.exit(main())
