#!/usr/bin/env python3
"""End-to-end tests: kelvrun.exe under Wine, driven by kvdrive.exe the way a person would.

    tests/e2e/run.py [-v] [-k TEXT]...

Every NAME.drive under tests/programs/ (in subfolders too) is one test: a driver script
(statements listed in tests/driver/README.md). Its comment lines may hold directives that
this runner reads before the script runs:

    #program: FILE SOURCE [WRITER OPTION...]
        make FILE from the program source SOURCE (relative to the script) with
        build/native/kvcwrite, e.g.  #program: demo.kvc demo.kvs --format 6
        ${KELVRUN} in the options names the runtime (for --append).
    #fixture: FILE GENERATOR [ARG...]
        write FILE with a generator of tests/e2e/program_files.py (damaged files, limits).
    #copy: FILE...
        copy these files from beside the script into its work folder (reference images).
    #expect-fail: TEXT
        the script must fail with TEXT in its reason (keeps the driver honest).
    #check-table: TABLE EXPECT [CODEPAGE]
        after a passing script, the dBase table TABLE that the programs left in the work
        folder must hold the records of EXPECT (JSON beside the script), read by an
        independent dBase reader (tests/interop/dbf_tool.py check, Windows-1252 unless
        CODEPAGE is given).
    #check-script: SCRIPT [ARG...]
        after a passing script, the Python script SCRIPT (a path from the repository's
        root, run by the system's python3 in the work folder) must end with exit code 0.
    #printer: ..., #printed...: ...
        the test prints: it runs on its own with a private print server, and its printed
        PDF is checked (tests/e2e/printed.py lists these directives).
    #c-link: NAME
        for the run, C:\\NAME (in the Wine prefix's drive C) is a link to the test's work
        folder, so that a dialog reaches that folder in a few steps from a drive.

A script without #program and #fixture lines gets NAME.kvc made from NAME.kvs beside it,
if there is one. Each test runs in build/e2e/NAME/, made afresh: the script is copied
there, so its relative paths and the working directory of the programs it starts are that
folder. Scripts see ${KELVRUN} (the runtime), ${PROBE} (the driver's own probe window) and
${DIR}; the tests under odbc/ also the data sources and server of odbc_env.py.
The tests under serial/ get the COM ports of serial_ports.py, those under sound/ the
capture file of sound_capture.py.
All scripts run in one kvdrive.exe process. Needs DISPLAY and WINEPREFIX as
scripts/display.sh sets them. Exit code 1 when a test fails.
"""
import argparse
import os
import shlex
import shutil
import struct
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import cups  # noqa: E402
import printed  # noqa: E402
import program_files  # noqa: E402
import odbc_env  # noqa: E402
import serial_ports  # noqa: E402
import sound_capture  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
PROGRAMS = ROOT / "tests" / "programs"
WORK = ROOT / "build" / "e2e"
KELVRUN = ROOT / "build" / "win" / "kelvrun.exe"
KVDRIVE = ROOT / "build" / "win" / "kvdrive.exe"
PROBE = ROOT / "build" / "win" / "probe.exe"
KVCWRITE = ROOT / "build" / "native" / "kvcwrite"
DBF_TOOL = ROOT / "tests" / "interop" / "dbf_tool.py"

SECONDS_PER_SCRIPT = 60  # only a bound for a driver that hangs; every wait has its own timeout


def windows_path(path):
    """The path as a Windows program under Wine sees it (drive Z: is the Unix root)."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


class Test:
    def __init__(self, script=None, name=None):
        self.script = script
        self.name = name or script.relative_to(PROGRAMS).with_suffix("").as_posix()
        self.work = WORK / self.name
        self.expect_fail = None
        self.table_checks = []  # (table, expect, codepage) for #check-table
        self.script_checks = []  # (script, arguments...) for #check-script
        self.printing = printed.Expectations()
        self.c_links = []  # links in drive C made by #c-link, removed after the run
        self.status = None  # PASS or FAIL once decided
        self.reason = ""

    def decide(self, status, reason=""):
        self.status, self.reason = status, reason


def directives(script):
    for line in script.read_text(encoding="utf-8").splitlines():
        stripped = line.strip()
        for key in ("#program:", "#fixture:", "#copy:", "#expect-fail:", "#check-table:", "#check-script:",
                    "#c-link:") + tuple(
                "#%s:" % k for k in printed.KEYS):
            if stripped.startswith(key):
                yield key[1:-1], stripped[len(key):].strip()


def compile_program(test, out, source, options):
    if not KVCWRITE.exists():
        test.decide("FAIL", "%s is not built" % KVCWRITE.relative_to(ROOT))
        return
    options = [o.replace("${KELVRUN}", str(KELVRUN)) for o in options]
    command = [str(KVCWRITE)] + options + ["-o", str(test.work / out), str(test.script.parent / source)]
    done = subprocess.run(command, capture_output=True, text=True, errors="replace")
    if done.returncode != 0:
        test.decide("FAIL", "kvcwrite %s: %s" % (" ".join(options + [source]), (done.stderr or done.stdout).strip()))


def prepare(test):
    """Makes the work folder: program files, fixtures, the script. Decides FAIL
    when the test cannot run."""
    if test.work.exists():
        shutil.rmtree(test.work)
    test.work.mkdir(parents=True)
    made = False
    try:
        for key, text in directives(test.script):
            if key == "expect-fail":
                test.expect_fail = text
                continue
            words = shlex.split(text)
            if key == "copy":
                for name in words:
                    shutil.copy(test.script.parent / name, test.work / name)
                continue
            if key == "c-link":
                make_c_link(test, words)
                continue
            if key == "check-table":
                if len(words) not in (2, 3):
                    raise ValueError("#check-table: needs TABLE EXPECT [CODEPAGE]")
                test.table_checks.append(words)
                continue
            if key == "check-script":
                test.script_checks.append(words)
                continue
            if key in printed.KEYS:
                test.printing.add(key, words)
                continue
            if len(words) < 2:
                raise ValueError("#%s: needs FILE and %s" % (key, "SOURCE" if key == "program" else "GENERATOR"))
            made = True
            if key == "program":
                compile_program(test, words[0], words[1], words[2:])
            else:
                (test.work / words[0]).write_bytes(program_files.make(words[1], words[2:]))
            if test.status:
                return
    except (ValueError, TypeError, OSError) as e:
        test.decide("FAIL", str(e))
        return
    source = test.script.with_suffix(".kvs")
    if not made and source.exists():
        compile_program(test, test.script.with_suffix(".kvc").name, source.name, [])
    shutil.copy(test.script, test.work / test.script.name)


def c_drive():
    return Path(os.environ["WINEPREFIX"]) / "drive_c"


def make_c_link(test, words):
    if len(words) != 1 or "/" in words[0] or "\\" in words[0]:
        raise ValueError("#c-link: needs one NAME")
    link = c_drive() / words[0]
    if link.is_symlink():
        link.unlink()
    link.symlink_to(test.work)
    test.c_links.append(link)


def remove_c_links(tests):
    for t in tests:
        for link in t.c_links:
            if link.is_symlink():
                link.unlink()


def check_runtime_header():
    """kelvrun.exe keeps bytes 128-131 for the appended-program offset: they must be 0 and
    the PE header must start after them; and it imports none of the DLLs it loads on first
    use. None when all is well."""
    data = KELVRUN.read_bytes()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        return "no PE header at e_lfanew %#x" % pe
    if pe < 132:
        return "PE header at %#x overlaps bytes 128-131" % pe
    if data[128:132] != b"\0\0\0\0":
        return "bytes 128-131 are %s, not 0" % data[128:132].hex()
    late = sorted(set(imported_dlls(data, pe)) & LATE_BOUND_DLLS)
    if late:
        return "imports %s, which load on first use" % ", ".join(late)
    return None


# The DLLs that kelvrun.exe loads on the first call of one of their functions
# (src/sys/win32/late_bound.h): a direct call would make them imports again.
LATE_BOUND_DLLS = {"comdlg32.dll", "shell32.dll", "ole32.dll", "winmm.dll"}


def imported_dlls(data, pe):
    """The names (lower case) of the DLLs in the import directory of the PE image."""
    sections_at = pe + 24 + struct.unpack_from("<H", data, pe + 20)[0]
    sections = [struct.unpack_from("<8xIIII", data, sections_at + 40 * i)
                for i in range(struct.unpack_from("<H", data, pe + 6)[0])]

    def offset(rva):
        for size, address, raw_size, raw in sections:
            if address <= rva < address + max(size, raw_size):
                return raw + rva - address
        raise ValueError("RVA %#x outside the sections" % rva)

    directory = struct.unpack_from("<I", data, pe + 24 + 104)[0]  # PE32: entry 1 of the data directories
    names, at = [], offset(directory)
    while True:
        name_rva = struct.unpack_from("<12xI", data, at)[0]
        if name_rva == 0:
            return names
        start = offset(name_rva)
        names.append(data[start:data.index(b"\0", start)].decode("ascii").lower())
        at += 20


def run_driver(tests, verbose, variables=(), extra_env=None):
    """Runs the scripts in one kvdrive.exe and records each one's result; `variables`
    (NAME=VALUE) reach the scripts as ${NAME}, `extra_env` the driver's environment."""
    by_path = {windows_path(t.work / t.script.name): t for t in tests}
    command = ["wine", str(KVDRIVE)] + (["-v"] if verbose else [])
    command += ["--set", "KELVRUN=" + windows_path(KELVRUN), "--set", "PROBE=" + windows_path(PROBE)]
    command += [word for v in variables for word in ("--set", v)]
    command += list(by_path)
    # LC_ALL as well: where the Linux locale is not installed, Wine takes LANG alone for
    # the C locale and reports English regional settings.
    lang = os.environ.get("KV_WINE_LANG", "de_DE.UTF-8")
    env = dict(os.environ, LANG=lang, LC_ALL=lang, **(extra_env or {}))
    # The output goes through a file: Wine's own background processes inherit the
    # driver's standard output and would keep a pipe open long after the driver ended.
    log_path = WORK / "kvdrive.log"
    deadline = time.monotonic() + 30 + SECONDS_PER_SCRIPT * len(tests)
    with open(log_path, "wb") as log, open(log_path, "rb") as follow:
        driver = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT, env=env)
        while True:
            try:
                driver.wait(timeout=0.2)
                ended = True
            except subprocess.TimeoutExpired:
                ended = False
            news = follow.read()
            if verbose and news:
                sys.stdout.write(news.decode("utf-8", "replace"))
                sys.stdout.flush()
            if ended:
                break
            if time.monotonic() > deadline:
                driver.kill()
    output = log_path.read_text(encoding="utf-8", errors="replace").splitlines()
    for line in output:
        status, _, rest = line.rstrip("\r").partition(" ")
        path, _, reason = rest.partition(": ")
        if status in ("PASS", "FAIL") and path in by_path:
            by_path[path].decide(status, reason)
    for t in tests:
        if not t.status:
            t.decide("FAIL", "no result from kvdrive; its output ended with: %s" % " / ".join(output[-5:]))


def run_printing(tests, verbose):
    """Runs each printing test in a kvdrive.exe of its own, around it the print server
    made ready for it, and checks what it printed. The server starts once, only here."""
    server = cups.PrintServer(ROOT / "build" / "cups")
    try:
        server.start()
    except (cups.CupsError, OSError, subprocess.SubprocessError) as e:
        server.stop()
        for t in tests:
            t.decide("FAIL", "print server: %s" % e)
        return
    try:
        for t in tests:
            pdf = t.work / "printed.pdf"
            try:
                before = server.begin(t.printing.printer, pdf)
                run_driver([t], verbose, extra_env={"CUPS_SERVER": str(server.socket)})
                jobs = server.end(t.printing.printer, before)
            except (cups.CupsError, OSError, subprocess.SubprocessError) as e:
                t.decide("FAIL", "print server: %s; its log: %s" % (e, server.error_log()))
                server.purge()
                continue
            problems = list(t.printing.problems(pdf, jobs)) if t.status == "PASS" else []
            if problems:
                log = server.error_log(3)
                t.decide("FAIL", " / ".join(problems + (["print server log: " + log] if log else [])))
    finally:
        server.stop()


def check_tables(tests):
    """Reads the tables named by #check-table with an independent dBase reader."""
    for t in tests:
        for words in t.table_checks if t.status == "PASS" else []:
            table, expect = t.work / words[0], t.script.parent / words[1]
            command = ["/usr/bin/python3", str(DBF_TOOL), "check", str(table), str(expect)] + words[2:]
            done = subprocess.run(command, capture_output=True, text=True, errors="replace")
            if done.returncode != 0:
                problems = (done.stdout + done.stderr).strip().splitlines()
                t.decide("FAIL", "%s: %s" % (words[0], " / ".join(problems[-5:])))
                break


def run_check_scripts(tests):
    """Runs the scripts named by #check-script in the work folders of passing tests."""
    for t in tests:
        for words in t.script_checks if t.status == "PASS" else []:
            command = ["/usr/bin/python3", str(ROOT / words[0])] + words[1:]
            done = subprocess.run(command, cwd=t.work, capture_output=True, text=True, errors="replace")
            if done.returncode != 0:
                problems = (done.stdout + done.stderr).strip().splitlines()
                t.decide("FAIL", "%s: %s" % (words[0], " / ".join(problems[-5:])))
                break


def judge_expected_failures(tests):
    for t in tests:
        if t.expect_fail is None:
            continue
        if t.status == "FAIL" and t.expect_fail in t.reason:
            t.decide("PASS")
        elif t.status == "PASS":
            t.decide("FAIL", "passed, but must fail with: " + t.expect_fail)
        else:
            t.decide("FAIL", "failed with %r, expected %r" % (t.reason, t.expect_fail))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("-v", "--verbose", action="store_true", help="show every driver statement")
    parser.add_argument("-k", action="append", default=[], metavar="TEXT", help="run only tests whose name has TEXT")
    args = parser.parse_args()
    for need in ("DISPLAY", "WINEPREFIX"):
        if not os.environ.get(need):
            sys.exit("run.py: %s is not set; source scripts/display.sh first" % need)
    for exe in (KELVRUN, KVDRIVE, PROBE, KVCWRITE):
        if not exe.exists():
            sys.exit("run.py: %s is missing; run scripts/setup.sh" % exe.relative_to(ROOT))

    started = time.monotonic()
    tests = [Test(s) for s in sorted(PROGRAMS.rglob("*.drive"))]
    tests = [t for t in tests if not args.k or any(k in t.name for k in args.k)]
    for t in tests:
        prepare(t)
    runnable = [t for t in tests if not t.status]
    printing = [t for t in runnable if t.printing.printer]
    others = [t for t in runnable if not t.printing.printer]
    try:
        if others:
            with odbc_env.prepared(others, WORK, KELVRUN, windows_path) as odbc_variables, \
                    serial_ports.prepared(others, WORK) as serial_variables, \
                    sound_capture.prepared(others, WORK, windows_path) as sound_variables:
                run_driver(others, args.verbose, odbc_variables + serial_variables + sound_variables)
        if printing:
            run_printing(printing, args.verbose)
    finally:
        remove_c_links(tests)
    if runnable:
        check_tables(runnable)
        run_check_scripts(runnable)
    judge_expected_failures(tests)

    header = Test(name="kelvrun.exe header")
    problem = check_runtime_header()
    header.decide("FAIL" if problem else "PASS", problem or "")
    for t in [header] + tests:
        print("%s %s%s" % (t.status, t.name, ": " + t.reason if t.reason else ""))
    counts = {s: sum(t.status == s for t in [header] + tests) for s in ("PASS", "FAIL")}
    print("e2e: %d passed, %d failed (%.1f s)" % (counts["PASS"], counts["FAIL"], time.monotonic() - started))
    return 1 if counts["FAIL"] or not tests else 0


if __name__ == "__main__":
    sys.exit(main())
