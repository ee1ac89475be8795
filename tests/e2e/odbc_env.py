"""The ODBC set-up of an end-to-end run that selects tests under odbc/: its own
odbcinst.ini (the 32-bit SQLite and PostgreSQL drivers by absolute path, nothing from
/etc) and odbc.ini in a folder that ODBCSYSINI names, and a private PostgreSQL server
(postgres.py), started once and stopped at the end, also after a failure.

Wine's ODBC32.DLL hands every call to the 32-bit unixODBC, which reads these files. The
scripts get the variables ${PGPORT}, ${PGCONNECT} (a connection string to the server's
database "postgres", in Windows-1252), ${ODBCDIR} (the folder of the two files) and
${UNIXWORK} (build/e2e as a Unix path, for the SQLite files the drivers open); the test
odbc.ini has the data source "KVSQLITE", an SQLite file in ${ODBCDIR}.

${KELVRUN_NOODBC} is a copy of the runtime for which Wine loads no ODBC32.DLL (a DLL
override of that executable's name in the prefix's AppDefaults). WINEDLLOVERRIDES cannot
do it for one program: a Windows parent's environment does not reach it, Wine takes it
from the Unix environment the driver itself was started with."""
import contextlib
import os
import shutil
import subprocess
from pathlib import Path

import postgres

DRIVER_FOLDER = Path("/usr/lib/i386-linux-gnu/odbc")
DRIVERS = {"SQLite3": "libsqlite3odbc.so", "PostgreSQL": "psqlodbca.so"}


def selected(tests):
    return any(t.name.startswith("odbc/") for t in tests)


def write_ini_files(folder):
    folder.mkdir(parents=True)
    drivers = "".join("[%s]\nDriver=%s\n\n" % (name, DRIVER_FOLDER / lib) for name, lib in DRIVERS.items())
    (folder / "odbcinst.ini").write_text(drivers)
    (folder / "odbc.ini").write_text("[KVSQLITE]\nDriver=SQLite3\nDatabase=%s\n" % (folder / "dsn.db"))


NO_ODBC_RUNTIME = "NOODBC.EXE"


def runtime_without_odbc(folder, kelvrun):
    shutil.copy(kelvrun, folder / NO_ODBC_RUNTIME)
    key = "HKCU\\Software\\Wine\\AppDefaults\\%s\\DllOverrides" % NO_ODBC_RUNTIME
    # No pipes: the first Wine program after a fresh prefix starts Wine's services, which
    # inherit its standard handles and live on, so reading a pipe to its end would wait.
    subprocess.run(["wine", "reg", "add", key, "/v", "odbc32", "/t", "REG_SZ", "/d", "", "/f"],
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    return folder / NO_ODBC_RUNTIME


@contextlib.contextmanager
def prepared(tests, work, kelvrun, windows_path):
    """Yields the driver variables as NAME=VALUE texts; none when no ODBC test runs."""
    if not selected(tests):
        yield []
        return
    folder = work / ".odbc"
    if folder.exists():
        shutil.rmtree(folder)
    write_ini_files(folder)
    saved = {name: os.environ.get(name) for name in ("ODBCSYSINI", "ODBCINI")}
    os.environ["ODBCSYSINI"] = str(folder)
    os.environ["ODBCINI"] = str(folder / "odbc.ini")
    server = postgres.Server(work / ".postgres")
    try:
        variables = ["ODBCDIR=" + str(folder), "UNIXWORK=" + str(work),
                     "KELVRUN_NOODBC=" + windows_path(runtime_without_odbc(folder, kelvrun))]
        try:
            server.start()
            variables += ["PGPORT=%d" % server.port,
                          "PGCONNECT=DRIVER=PostgreSQL;Server=127.0.0.1;Port=%d;Database=postgres;UID=postgres;"
                          "ConnSettings=SET client_encoding TO 'WIN1252';" % server.port]
        except (RuntimeError, OSError) as e:
            # The scripts that need the server fail on the missing variable; the others run.
            print("odbc: %s" % e)
        yield variables
    finally:
        server.stop()
        for name, value in saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value
