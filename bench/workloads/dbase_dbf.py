# The dBase workload with python3-dbf: a dBase III table, its in-memory index attached
# while 100,000 records are appended in scrambled key order, 10,000 keys sought, every
# tenth record deleted, the table packed.
import warnings

import dbf

warnings.simplefilter("ignore")

table = dbf.Table("bench.dbf", "key C(8); name C(20); wert N(10,0)", dbf_type="db3")
table.open(mode=dbf.READ_WRITE)
index = table.create_index(lambda rec: rec.key)
for i in range(100000):
    table.append(("%08d" % (i * 7919 % 100000), "Name", i))
found = 0
for i in range(10000):
    if index.search(match=("%08d" % (i * 37 % 100000),)):
        found += 1
for r in range(0, 100000, 10):
    dbf.delete(table[r])
table.pack()
print("RESULT", found, len(table))
table.close()
