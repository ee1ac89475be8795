#!/usr/bin/env python3
"""End-to-end tests on kelvcon, the runtime without a window: fast, native, no Wine.

    tests/e2e/console.py [-v] [-k TEXT]... [--kelvcon PATH]

Every NAME.console under tests/programs/ (in subfolders too) is one test: runs of
build/native/kelvcon, each a block of statements, one per line ("#" starts a comment):

    fixture FILE GENERATOR [ARG...]   write FILE with a generator of program_files.py
    run PROGRAM [ARG...]              start a block: kelvcon's arguments (shell words);
                                      PROGRAM.kvc is made from PROGRAM.kvs beside the script
    stdin "TEXT"                      TEXT and a line feed go to standard input
    stdin_raw "TEXT"                  TEXT alone goes to standard input
    interrupt MS                      Ctrl+C (SIGINT) MS milliseconds after the start
    interrupt_after "TEXT"            Ctrl+C as soon as standard output has shown the line
                                      TEXT (standard input is given in full first)
    expect_stdout "TEXT"              the next line of standard output
    expect_stderr "TEXT"              the next line of standard error
    expect_exit N                     end of the block: the exit code, and standard output
                                      and error hold exactly the lines expected, no more

TEXT is UTF-8 in double quotes with the escapes \\" \\\\ \\t \\r \\n and \\xHH (one byte of
the UTF-8 stream). Each test runs in build/e2e-console/NAME/, made afresh. Exit code 1 when
a test fails.
"""
import argparse
import os
import re
import selectors
import shlex
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import program_files  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
PROGRAMS = ROOT / "tests" / "programs"
WORK = ROOT / "build" / "e2e-console"
KVCWRITE = ROOT / "build" / "native" / "kvcwrite"
SECONDS_PER_RUN = 20  # a bound for a program that hangs

ESCAPE = re.compile(rb'\\(x[0-9A-Fa-f]{2}|.)')


def unquote(text, where):
    """The bytes of a double-quoted TEXT operand."""
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise ValueError("%s: TEXT must be in double quotes" % where)
    simple = {b'"': b'"', b'\\': b'\\', b't': b'\t', b'r': b'\r', b'n': b'\n'}

    def one(m):
        e = m.group(1)
        if e.startswith(b'x') and len(e) == 3:
            return bytes([int(e[1:], 16)])
        if e in simple:
            return simple[e]
        raise ValueError("%s: unknown escape \\%s" % (where, e.decode(errors="replace")))
    return ESCAPE.sub(one, text[1:-1].encode("utf-8"))


class Run:
    def __init__(self, words, where):
        self.words = words
        self.where = where
        self.stdin = b""
        self.interrupt_ms = None
        self.interrupt_after = None  # the bytes of a line of standard output
        self.stdout = []
        self.stderr = []
        self.exit = None


def parse(script):
    """The fixtures and runs of a script."""
    fixtures, runs, current = [], [], None
    for number, raw in enumerate(script.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        where = "%s:%d" % (script.name, number)
        keyword, _, rest = line.partition(" ")
        rest = rest.strip()
        if keyword == "fixture":
            fixtures.append(shlex.split(rest))
        elif keyword == "run":
            current = Run(shlex.split(rest), where)
            runs.append(current)
        elif current is None:
            raise ValueError("%s: %s before the first run" % (where, keyword))
        elif keyword == "stdin":
            current.stdin += unquote(rest, where) + b"\n"
        elif keyword == "stdin_raw":
            current.stdin += unquote(rest, where)
        elif keyword == "interrupt":
            current.interrupt_ms = int(rest)
        elif keyword == "interrupt_after":
            current.interrupt_after = unquote(rest, where)
        elif keyword == "expect_stdout":
            current.stdout.append(unquote(rest, where))
        elif keyword == "expect_stderr":
            current.stderr.append(unquote(rest, where))
        elif keyword == "expect_exit":
            current.exit = int(rest)
            current = None
        else:
            raise ValueError("%s: unknown statement %s" % (where, keyword))
    for run in runs:
        if run.exit is None:
            raise ValueError("%s: run without expect_exit" % run.where)
    return fixtures, runs


def lines_of(data):
    lines = data.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    return lines


def show(lines):
    return "\n".join("      " + repr(l.decode("utf-8", errors="replace")) for l in lines) or "      (nothing)"


def interrupted_after_line(process, stdin, line):
    """Gives the process its standard input, reads standard output and error to their
    ends and sends Ctrl+C once standard output has shown LINE. (out, err), or None when
    the streams did not end within SECONDS_PER_RUN (the line may never have come)."""
    process.stdin.write(stdin)
    process.stdin.close()
    streams = {process.stdout.fileno(): bytearray(), process.stderr.fileno(): bytearray()}
    out = streams[process.stdout.fileno()]
    deadline = time.monotonic() + SECONDS_PER_RUN
    sent = False
    with selectors.DefaultSelector() as selector:
        for fd in streams:
            selector.register(fd, selectors.EVENT_READ)
        while selector.get_map():
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            for key, _ in selector.select(left):
                data = os.read(key.fd, 65536)
                if not data:
                    selector.unregister(key.fd)
                streams[key.fd] += data
            if not sent and line in lines_of(bytes(out)):
                process.send_signal(signal.SIGINT)
                sent = True
    process.wait(max(deadline - time.monotonic(), 0.1))
    return bytes(out), bytes(streams[process.stderr.fileno()])


def execute(run, kelvcon, work):
    process = subprocess.Popen([str(kelvcon)] + run.words, cwd=work, stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if run.interrupt_ms is not None:
        time.sleep(run.interrupt_ms / 1000)
        process.send_signal(signal.SIGINT)
    try:
        if run.interrupt_after is not None:
            got = interrupted_after_line(process, run.stdin, run.interrupt_after)
            if got is None:
                raise subprocess.TimeoutExpired(process.args, SECONDS_PER_RUN)
            out, err = got
        else:
            out, err = process.communicate(run.stdin, timeout=SECONDS_PER_RUN)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return "%s: no end after %d s" % (run.where, SECONDS_PER_RUN)
    problems = []
    for name, want, got in (("standard output", run.stdout, lines_of(out)),
                            ("standard error", run.stderr, lines_of(err))):
        if want != got:
            problems.append("%s:\n    expected\n%s\n    got\n%s" % (name, show(want), show(got)))
    if process.returncode != run.exit:
        problems.append("exit code %d, expected %d" % (process.returncode, run.exit))
    return "%s: %s" % (run.where, "\n  ".join(problems)) if problems else None


def run_test(script, kelvcon):
    """None when the test passes, else the reason."""
    name = script.relative_to(PROGRAMS).with_suffix("").as_posix()
    work = WORK / name
    if work.exists():
        shutil.rmtree(work)
    work.mkdir(parents=True)
    try:
        fixtures, runs = parse(script)
        for words in fixtures:
            (work / words[0]).write_bytes(program_files.make(words[1], words[2:]))
    except (ValueError, TypeError, OSError) as e:
        return str(e)
    for source in script.parent.glob("*.kvs"):
        target = work / source.with_suffix(".kvc").name
        done = subprocess.run([str(KVCWRITE), "-o", str(target), str(source)], capture_output=True, text=True)
        if done.returncode != 0:
            return "kvcwrite %s: %s" % (source.name, (done.stderr or done.stdout).strip())
    failures = [f for f in (execute(run, kelvcon, work) for run in runs) if f]
    return "\n".join(failures) or None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-v", "--verbose", action="store_true")
    parser.add_argument("-k", action="append", default=[], help="run only tests whose name contains TEXT")
    parser.add_argument("--kelvcon", default=str(ROOT / "build" / "native" / "kelvcon"))
    args = parser.parse_args()
    kelvcon = Path(args.kelvcon).resolve()
    for tool in (kelvcon, KVCWRITE):
        if not tool.exists():
            print("console: %s is not built" % tool)
            return 1
    scripts = sorted(PROGRAMS.rglob("*.console"))
    if args.k:
        scripts = [s for s in scripts if any(k in s.as_posix() for k in args.k)]
    started = time.time()
    passed = failed = 0
    for script in scripts:
        reason = run_test(script, kelvcon)
        label = script.relative_to(PROGRAMS).as_posix()
        if reason:
            failed += 1
            print("FAIL %s\n  %s" % (label, reason.replace("\n", "\n  ")))
        else:
            passed += 1
            if args.verbose:
                print("PASS %s" % label)
    print("console: %d passed, %d failed (%.1f s)" % (passed, failed, time.time() - started))
    return 1 if failed or not scripts else 0


if __name__ == "__main__":
    os.environ.setdefault("LANG", "C.UTF-8")
    sys.exit(main())
