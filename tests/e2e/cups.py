"""A private CUPS server with one PDF queue for the printing tests.

The runner starts it once per run, only when a test needs it: cupsd in the foreground
with every folder under build/cups/, listening on a socket there (exported to the
programs as CUPS_SERVER, so no test reaches a real printer). The queue KVPDF turns each
job into a PDF file; before a test it is pointed at that test's folder, after the test
the jobs completed meanwhile are counted. Every wait on the spooler has an end.
"""
import os
import shutil
import subprocess
import time
from pathlib import Path

QUEUE = "KVPDF"
PDF_PPD = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"
START_SECONDS = 10
DRAIN_SECONDS = 20


class CupsError(Exception):
    pass


def _program(name):
    """The server's programs live in /usr/sbin, which an ordinary user's PATH may lack."""
    return shutil.which(name) or "/usr/sbin/" + name


def _wait_until(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            raise CupsError("%s: not within %d s" % (what, seconds))
        time.sleep(0.05)


class PrintServer:
    def __init__(self, root):
        self.root = Path(root).resolve()
        self.socket = self.root / "cups.sock"
        self.process = None
        self.has_queue = False
        self.env = dict(os.environ, CUPS_SERVER=str(self.socket))

    # --- the server -----------------------------------------------------------
    def start(self):
        if self.root.exists():
            shutil.rmtree(self.root)
        for sub in ("spool/tmp", "cache", "state", "log", "ppd"):
            (self.root / sub).mkdir(parents=True)
        for sub in ("", "spool", "spool/tmp", "cache", "state"):
            os.chmod(self.root / sub, 0o777)
        files = [
            "ServerRoot %s" % self.root,
            "RequestRoot %s/spool" % self.root,
            "TempDir %s/spool/tmp" % self.root,
            "CacheDir %s/cache" % self.root,
            "StateDir %s/state" % self.root,
            "ErrorLog %s/log/error_log" % self.root,
            "AccessLog %s/log/access_log" % self.root,
            "PageLog %s/log/page_log" % self.root,
            "ServerBin /usr/lib/cups",
            "DataDir /usr/share/cups",
            "FileDevice Yes",
        ]
        if os.geteuid() == 0:
            # cupsd runs its filters as an ordinary user; the folders above are open to it.
            files += ["User lp", "Group lp", "SystemGroup root"]
        (self.root / "cups-files.conf").write_text("\n".join(files) + "\n")
        (self.root / "cupsd.conf").write_text("\n".join([
            "Listen %s" % self.socket,
            "LogLevel warn",
            "Browsing No",
            "WebInterface No",
            "DefaultAuthType None",
            "MaxJobs 0",
            "PreserveJobHistory Yes",
            "<Location />", "  Order allow,deny", "  Allow all", "</Location>",
            "<Policy default>", "  JobPrivateAccess default", "  JobPrivateValues default",
            "  SubscriptionPrivateAccess default", "  SubscriptionPrivateValues default", "  <Limit All>", "    Order allow,deny", "    Allow all", "  </Limit>",
            "</Policy>",
        ]) + "\n")
        log = open(self.root / "log" / "cupsd.out", "wb")
        self.process = subprocess.Popen(
            [_program("cupsd"), "-f", "-c", str(self.root / "cupsd.conf"), "-s", str(self.root / "cups-files.conf")],
            stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        log.close()
        _wait_until(lambda: self.socket.exists() or self.process.poll() is not None, START_SECONDS, "cupsd start")
        if self.process.poll() is not None:
            raise CupsError("cupsd ended at once: %s" % self.error_log())
        self.add_queue()

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None

    def error_log(self, lines=5):
        """The last errors cupsd reported."""
        text = ""
        for name in ("cupsd.out", "error_log"):
            path = self.root / "log" / name
            if path.exists():
                text += path.read_text(errors="replace")
        # No filter for direct PostScript is installed, and none is needed.
        errors = [line for line in text.splitlines() if line.startswith("E ") and "pstops" not in line]
        return " / ".join(errors[-lines:])

    def purge(self):
        """Cancels every job, so that a job that hangs holds up no later test."""
        if self.has_queue:
            try:
                self.tool("cancel", "-a", "-x", QUEUE, check=False)
            except (OSError, subprocess.SubprocessError):
                pass  # the next test's wait for the queue reports it

    def tool(self, *command, check=True):
        done = subprocess.run([_program(command[0])] + list(command[1:]), env=self.env, capture_output=True,
                              text=True, errors="replace", timeout=DRAIN_SECONDS)
        if check and done.returncode != 0:
            raise CupsError("%s: %s" % (" ".join(command), (done.stderr or done.stdout).strip()))
        return done.stdout

    # --- the queue ------------------------------------------------------------
    def add_queue(self, output=None):
        output = output or self.root / "unused.pdf"
        self.tool("lpadmin", "-p", QUEUE, "-E", "-v", "file://%s" % output, "-P", PDF_PPD)
        self.tool("lpadmin", "-d", QUEUE)
        self.has_queue = True

    def remove_queue(self):
        self.tool("lpadmin", "-x", QUEUE)
        self.has_queue = False

    # --- one test ---------------------------------------------------------------
    def begin(self, state, output):
        """Readies the default printer for a test: the PDF queue writing to `output`, no
        queue (state "none") or a queue refusing jobs ("refusing"). Returns what the end
        of the test compares with."""
        if self.has_queue:
            # A job still printing would lose its file when the queue is pointed elsewhere.
            self.wait_idle()
        if state == "none":
            if self.has_queue:
                self.remove_queue()
            return set()
        if not self.has_queue:
            self.add_queue(output)
        else:
            self.tool("lpadmin", "-p", QUEUE, "-v", "file://%s" % output)
        if state == "refusing":
            self.tool("cupsreject", QUEUE)
        return set(self.completed_jobs())

    def end(self, state, before):
        """The number of jobs completed since `begin`, once the queue has drained; the
        queue is made the plain PDF queue again."""
        if state == "none":
            self.add_queue()
            return 0
        self.wait_idle()
        if state == "refusing":
            self.tool("cupsaccept", QUEUE)
        return len(set(self.completed_jobs()) - before)

    def pending_jobs(self):
        return [line for line in self.tool("lpstat", "-o", QUEUE, check=False).splitlines() if line.strip()]

    def completed_jobs(self):
        return [line.split()[0] for line in self.tool("lpstat", "-W", "completed", "-o", QUEUE, check=False).splitlines()
                if line.strip()]

    def wait_idle(self, seconds=DRAIN_SECONDS):
        _wait_until(lambda: not self.pending_jobs(), seconds, "print queue %s to drain" % QUEUE)
