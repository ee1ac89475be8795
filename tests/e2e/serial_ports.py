"""The serial ports of an end-to-end run that selects tests under serial/: a pair of
pseudo terminals joined by socat (build/e2e/.serial/ptyA and ptyB), which Wine shows as
COM1 and COM2. Bytes written to COM1 arrive on COM2 and back. socat runs for the run
and is ended by its process id at the end, also after a failure.

Wine takes its COM ports from HKLM\\Software\\Wine\\Ports when the prefix starts and
makes the links dosdevices/comN from them (a link alone is rewritten to /dev/ttyS0); a
prefix already running keeps its links. The prefix is shared by every test of the run,
so both are written once per run: the registry values for the next start, the links for
the wineserver that runs now."""
import contextlib
import os
import subprocess
import time
from pathlib import Path

PORTS = {"COM1": "ptyA", "COM2": "ptyB"}
SECONDS_TO_START = 5


def selected(tests):
    return any(t.name.startswith("serial/") for t in tests)


def map_ports(folder):
    reg = folder / "ports.reg"
    values = "".join('"%s"="%s"\r\n' % (port, folder / link) for port, link in PORTS.items())
    reg.write_text("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Wine\\Ports]\r\n" + values)
    # No pipes (see odbc_env.py): Wine's services may inherit them and outlive regedit.
    subprocess.run(["wine", "regedit", "/S", str(reg)], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=60)
    dosdevices = Path(os.environ["WINEPREFIX"]) / "dosdevices"
    for port, link in PORTS.items():
        device = dosdevices / port.lower()
        if device.is_symlink() or device.exists():
            device.unlink()
        device.symlink_to(folder / link)


@contextlib.contextmanager
def prepared(tests, work):
    """Yields no driver variables; the pty pair runs while the block runs."""
    if not selected(tests):
        yield []
        return
    folder = work / ".serial"
    folder.mkdir(parents=True, exist_ok=True)
    links = [folder / link for link in PORTS.values()]
    for link in links:
        if link.is_symlink():
            link.unlink()
    ends = ["pty,raw,echo=0,link=%s" % link for link in links]
    socat = subprocess.Popen(["socat"] + ends, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + SECONDS_TO_START
        while not all(link.exists() for link in links) and time.monotonic() < deadline and socat.poll() is None:
            time.sleep(0.02)
        map_ports(folder)
        yield []
    finally:
        socat.terminate()
        try:
            socat.wait(timeout=5)
        except subprocess.TimeoutExpired:
            socat.kill()
            socat.wait()
