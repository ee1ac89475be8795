"""The check of a table that tests/stops/append.kvs left behind, stopped or not.

The program appends records R1, R2, ... (field NR the number, memo "Notiz N") to the
indexed table STOP. Whenever it was stopped, an outside dBase reader (python3-dbf) must
see every completed record with its memo, counted by the header; at most the record in
progress may be in the file uncounted; the index must be sound (tests/tools/ndxcheck) and
hold every counted record under its key.
"""
import os
import subprocess
from pathlib import Path

import dbf  # python3-dbf, the outside reader

ROOT = Path(__file__).resolve().parents[2]
NDXCHECK = ROOT / "build" / "native" / "ndxcheck"
DESCRIPTION = "NAME;C;12;\r\nNR;N;10;0\r\nNOTIZ;M;;\r\n"


def whole_records(path):
    data = Path(path).read_bytes()
    header = data[8] | data[9] << 8
    length = data[10] | data[11] << 8
    return max(0, len(data) - header) // length


def check(folder, exact):
    """None when the table in FOLDER is sound, else what is wrong. EXACT: the program
    ended normally or as a stop by the user, so the header counts every whole record."""
    table_path = os.path.join(folder, "STOP.DBF")
    table = dbf.Table(table_path)
    table.open(dbf.READ_ONLY)
    try:
        count = len(table)
        for number, record in enumerate(table, start=1):
            # The memos of a run with FUENF have two lines of 250 "+" more.
            memo = record.notiz.replace(("+" * 250 + "\r\n") * 2, "")
            got = (record.name.strip(), int(record.nr), memo)
            want = ("R%d" % number, number, "Notiz %d\r\n" % number)
            if got != want:
                return "record %d is %r, not %r" % (number, got, want)
    finally:
        table.close()
    whole = whole_records(table_path)
    if not (whole == count if exact else count <= whole <= count + 1):
        return "the header counts %d records, the file holds %d" % (count, whole)
    result = subprocess.run([str(NDXCHECK), os.path.join(folder, "STOP.NDX")], capture_output=True, text=True)
    lines = result.stdout.splitlines()
    if result.returncode != 0 or not lines or lines[0] != "sound":
        return "index: %s" % " ".join(lines[:1]) or result.stderr
    entries = {}
    for line in lines[1:]:
        record, key = line.split("\t")
        entries[int(record)] = key
    allowed = {count, whole}
    if len(entries) not in allowed or set(entries) != set(range(1, len(entries) + 1)):
        return "the index holds %d entries for %d records" % (len(entries), count)
    wrong = [r for r, k in entries.items() if k != "R%d" % r]
    if wrong:
        return "index entry of record %d has the key %r" % (wrong[0], entries[wrong[0]])
    return None


if __name__ == "__main__":
    # stopped_table.py [--exact]: checks the table in the current folder.
    import sys

    problem = check(".", exact="--exact" in sys.argv[1:])
    if problem:
        print(problem)
    sys.exit(1 if problem else 0)
