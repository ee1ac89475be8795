#!/usr/bin/python3
"""Stop tests: kelvcon appending to an indexed table with memos is stopped at random
moments by signals no program can refuse (SIGKILL) and by the stops a service manager
or `timeout` sends (SIGTERM, SIGHUP); afterwards the table must be complete for an outside
reader (tests/e2e/stopped_table.py), and a following run must append after its records.

    tests/e2e/stops.py [TRIALS]

Runs with the system's python3 (python3-dbf). Exit code 1 when a trial fails.
"""
import random
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import stopped_table  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
KELVCON = ROOT / "build" / "native" / "kelvcon"
KVCWRITE = ROOT / "build" / "native" / "kvcwrite"
WORK = ROOT / "build" / "stops"
PROGRAM = ROOT / "tests" / "stops" / "append.kvs"


def run_kelvcon(folder, argument):
    return subprocess.run([str(KELVCON), "append.kvc", argument], cwd=folder, capture_output=True, timeout=60)


def trial(number, stop, delay):
    folder = WORK / ("%02d" % number)
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    shutil.copy(WORK / "append.kvc", folder)
    (folder / "STOP.TXT").write_text(stopped_table.DESCRIPTION)
    if run_kelvcon(folder, "NEU").returncode != 0:
        return "the table could not be made"
    process = subprocess.Popen([str(KELVCON), "append.kvc", "LOS"], cwd=folder,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    time.sleep(delay)
    process.send_signal(stop)
    code = process.wait(timeout=30)
    caught = stop != signal.SIGKILL
    if caught and code != 255:
        return "stopped by %s, exit code %d (%s)" % (stop.name, code, process.stderr.read()[-200:])
    problem = stopped_table.check(folder, exact=caught)
    if problem:
        return "after %s: %s" % (stop.name, problem)
    before = stopped_table.whole_records(folder / "STOP.DBF")
    if run_kelvcon(folder, "FUENF").returncode != 0:
        return "the following run failed"
    problem = stopped_table.check(folder, exact=True)
    if problem:
        return "after the following run: %s" % problem
    after = stopped_table.whole_records(folder / "STOP.DBF")
    if after != before + 5:
        return "the following run left %d records after %d" % (after, before)
    return None


def main():
    trials = int(sys.argv[1]) if len(sys.argv) > 1 else 8
    WORK.mkdir(parents=True, exist_ok=True)
    subprocess.run([str(KVCWRITE), "-o", str(WORK / "append.kvc"), str(PROGRAM)], check=True)
    stops = [signal.SIGKILL, signal.SIGTERM, signal.SIGKILL, signal.SIGHUP]
    failed = 0
    for n in range(trials):
        stop = stops[n % len(stops)]
        delay = random.uniform(0.15, 0.9)
        problem = trial(n, stop, delay)
        if problem:
            failed += 1
            print("FAIL stop %d (%s after %.2f s): %s" % (n, stop.name, delay, problem))
        else:
            print("PASS stop %d (%s after %.2f s)" % (n, stop.name, delay))
    print("stops: %d passed, %d failed" % (trials - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
