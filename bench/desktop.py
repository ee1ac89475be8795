"""The Wine session's desktop, held open while programs are measured.

Wine closes a desktop one second after the last program that used it ended, and the next
program waits for a new one (about 0.2 s here); the first program after the Wine server
started also waits for the services the prefix starts. On Windows the desktop is always
there, so a measured run should find it there too: held_desktop() starts
startup_floor.exe hold, the first Wine program of the session, waits until it has the
desktop, and ends it afterwards by closing its input."""
import contextlib
import subprocess
import sys
from pathlib import Path

FLOOR = Path(__file__).resolve().parent.parent / "build" / "win" / "startup_floor.exe"


@contextlib.contextmanager
def held_desktop(env):
    if not FLOOR.exists():
        print("bench: %s is missing; the desktop is not held open" % FLOOR, file=sys.stderr)
        yield
        return
    holder = subprocess.Popen(["wine", str(FLOOR), "hold"], env=env, stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        holder.stdout.readline()  # "ready", or nothing when it failed to start
        yield
    finally:
        holder.stdin.close()
        try:
            holder.wait(timeout=10)
        except subprocess.TimeoutExpired:
            holder.kill()
            holder.wait()
