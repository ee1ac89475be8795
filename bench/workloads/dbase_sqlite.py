# The dBase workload with SQLite: a table with an index on the key while 100,000 rows are
# inserted in scrambled key order (one statement each, each written to the file as a
# program appends records: autocommit, without syncing or a journal file), 10,000 keys sought, every tenth
# row marked deleted and removed, the file vacuumed.
import sqlite3

db = sqlite3.connect("bench.sqlite", isolation_level=None)
db.execute("PRAGMA synchronous = OFF")
db.execute("PRAGMA journal_mode = MEMORY")  # no journal file: the dBase files have none either
db.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, key TEXT, name TEXT, wert INTEGER, deleted INTEGER)")
db.execute("CREATE INDEX t_key ON t(key)")
for i in range(100000):
    db.execute("INSERT INTO t (key, name, wert, deleted) VALUES (?, ?, ?, 0)",
               ("%08d" % (i * 7919 % 100000), "Name", i))
found = 0
for i in range(10000):
    if db.execute("SELECT id FROM t WHERE key = ? LIMIT 1", ("%08d" % (i * 37 % 100000),)).fetchone():
        found += 1
for r in range(1, 100001, 10):
    db.execute("UPDATE t SET deleted = 1 WHERE id = ?", (r,))
db.execute("DELETE FROM t WHERE deleted = 1")
db.execute("VACUUM")
print("RESULT", found, db.execute("SELECT COUNT(*) FROM t").fetchone()[0])
db.close()
