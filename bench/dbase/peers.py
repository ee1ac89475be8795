#!/usr/bin/python3
"""The dBase workload of engine_bench.cpp done by independent tools.

  peers.py dbf DIRECTORY [RECORDS]     python3-dbf: a dBase III table, an in-memory index
  peers.py sqlite DIRECTORY [RECORDS]  SQLite: a table with an index on NAME

Prints one line per step: name and seconds.
"""
import os
import sqlite3
import sys
import time
import warnings

warnings.simplefilter("ignore")


def name_of(i, records):
    return "N%08d" % (i * 7919 % records)


def step(name, start):
    print("%s %.3f" % (name, time.perf_counter() - start), flush=True)


def run_dbf(directory, records):
    import dbf
    table = dbf.Table(os.path.join(directory, "PEER.DBF"), "name C(20); nr N(10,0); ort C(15)", dbf_type="db3")
    table.open(mode=dbf.READ_WRITE)
    index = table.create_index(lambda rec: rec.name)
    start = time.perf_counter()
    for i in range(records):
        table.append((name_of(i, records), i, "Bonn" if i % 2 else "Berlin"))
    step("append", start)
    start = time.perf_counter()
    found = 0
    for i in range(10000):
        key = name_of(i * 37 % records, records).ljust(20)
        found += 1 if index.search(match=(key,)) else 0
    step("seek", start)
    start = time.perf_counter()
    for i in range(10000):
        table[(i * 7907) % records].nr
    step("goto", start)
    start = time.perf_counter()
    target = "N%08d" % (records - 3)
    for rec in index:
        if rec.name.startswith(target):
            break
    step("locate", start)
    for r in range(0, records, 10):
        dbf.delete(table[r])
    start = time.perf_counter()
    table.pack()
    step("pack", start)
    table.close()


def run_sqlite(directory, records):
    db = sqlite3.connect(os.path.join(directory, "peer.sqlite"))
    db.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, nr INTEGER, ort TEXT, deleted INTEGER)")
    db.execute("CREATE INDEX t_name ON t(name)")
    start = time.perf_counter()
    with db:
        for i in range(records):
            db.execute("INSERT INTO t (name, nr, ort, deleted) VALUES (?, ?, ?, 0)",
                       (name_of(i, records), i, "Bonn" if i % 2 else "Berlin"))
    step("append", start)
    start = time.perf_counter()
    for i in range(10000):
        db.execute("SELECT * FROM t WHERE name = ? ORDER BY id LIMIT 1", (name_of(i * 37 % records, records),)).fetchone()
    step("seek", start)
    start = time.perf_counter()
    for i in range(10000):
        db.execute("SELECT * FROM t WHERE id = ?", (1 + (i * 7907) % records,)).fetchone()
    step("goto", start)
    start = time.perf_counter()
    target = "N%08d" % (records - 3)
    for row in db.execute("SELECT name FROM t ORDER BY name"):
        if row[0].startswith(target):
            break
    step("locate", start)
    with db:
        db.execute("UPDATE t SET deleted = 1 WHERE (id - 1) % 10 = 0")
    start = time.perf_counter()
    with db:
        db.execute("DELETE FROM t WHERE deleted = 1")
    db.execute("VACUUM")
    step("pack", start)
    db.close()


if __name__ == "__main__":
    tool, directory = sys.argv[1], sys.argv[2]
    records = int(sys.argv[3]) if len(sys.argv) > 3 else 100000
    {"dbf": run_dbf, "sqlite": run_sqlite}[tool](directory, records)
