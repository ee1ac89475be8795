"""A private PostgreSQL server for the end-to-end tests: a fresh cluster in a folder of
its own, on 127.0.0.1 at a free port, its socket in that folder, trust authentication for
the user "postgres". Started and stopped by the tests, never a system service.

initdb refuses to run as root: as root the server's folder is given to the user
"postgres" and every server program runs as that user (runuser)."""
import glob
import os
import shutil
import socket
import subprocess
from pathlib import Path

USER = "postgres"


def program(name):
    """The newest installed version of a PostgreSQL server program."""
    found = sorted(glob.glob("/usr/lib/postgresql/*/bin/" + name), key=lambda p: int(p.split("/")[4]))
    return found[-1] if found else shutil.which(name)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    def __init__(self, folder):
        self.folder = Path(folder)
        self.data = self.folder / "data"
        self.port = None
        self.running = False

    def _run(self, what, *command):
        command = [str(c) for c in command]
        if os.geteuid() == 0:
            command = ["runuser", "-u", USER, "--"] + command
        done = subprocess.run(command, capture_output=True, text=True, errors="replace", timeout=60)
        if done.returncode != 0:
            log = self.folder / "server.log"
            lines = (done.stderr or done.stdout).strip().splitlines()
            lines += log.read_text(errors="replace").splitlines() if log.exists() else []
            raise RuntimeError("PostgreSQL %s: %s" % (what, " / ".join(lines[-6:])))

    def start(self):
        """Starts the server; RuntimeError with the reason when it cannot."""
        initdb, pg_ctl = program("initdb"), program("pg_ctl")
        if not initdb or not pg_ctl:
            raise RuntimeError("PostgreSQL is not installed (package postgresql)")
        if self.folder.exists():
            shutil.rmtree(self.folder)
        self.folder.mkdir(parents=True)
        if os.geteuid() == 0:
            shutil.chown(self.folder, USER, USER)
        self._run("initdb", initdb, "-D", self.data, "-U", USER, "-A", "trust", "-E", "UTF8", "--locale=C", "--no-sync")
        self.port = free_port()
        options = "-p %d -k %s -c listen_addresses=127.0.0.1 -c fsync=off" % (self.port, self.folder)
        self._run("start", pg_ctl, "-D", self.data, "-l", self.folder / "server.log", "-o", options, "-w", "start")
        self.running = True

    def stop(self):
        if self.running:
            self.running = False
            self._run("stop", program("pg_ctl"), "-D", self.data, "-m", "fast", "-w", "stop")
