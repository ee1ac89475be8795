#!/usr/bin/python3
"""An independent dBase III reader and writer for the interoperability tests (python3-dbf).

  dbf_tool.py make DIR            writes DIR/FREMD.DBF (+ .DBT) with known contents
  dbf_tool.py check TABLE EXPECT [CODEPAGE]
                                  compares TABLE with the JSON list of records in EXPECT
  dbf_tool.py append TABLE        appends one record with a memo to TABLE

Records are compared as {"deleted": bool, "fields": {NAME: value}}: C text without
trailing blanks, N as a number, D as "YYYYMMDD" ("" when empty), L true/false/null,
M the memo text. Texts are Windows-1252 unless a check names another code page.
"""
import json
import sys
import warnings

warnings.simplefilter("ignore")
import dbf  # noqa: E402

CODEPAGE = "cp1252"


def value_of(record, name, kind):
    v = record[name]
    if kind == "C":
        return v.rstrip(" ")
    if kind == "N":
        return float(v) if v is not None else None
    if kind == "D":
        return "" if v is None else "%04d%02d%02d" % (v.year, v.month, v.day)
    if kind == "L":
        return None if v is None else bool(v)
    return v


def records(path, codepage=CODEPAGE):
    table = dbf.Table(path, codepage=codepage)
    table.open()
    kinds = {name: table.field_info(name).field_type for name in table.field_names}
    kinds = {n: chr(k) if isinstance(k, int) else str(k)[0] for n, k in kinds.items()}
    out = []
    for r in table:
        out.append({"deleted": bool(dbf.is_deleted(r)),
                    "fields": {n.upper(): value_of(r, n, kinds[n]) for n in table.field_names}})
    table.close()
    return out


def check(path, expected_path, codepage=CODEPAGE):
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    got = records(path, codepage)
    problems = []
    if len(got) != len(expected):
        problems.append("%d records, expected %d" % (len(got), len(expected)))
    for i, (g, e) in enumerate(zip(got, expected), 1):
        if g["deleted"] != e["deleted"]:
            problems.append("record %d: deleted %r, expected %r" % (i, g["deleted"], e["deleted"]))
        for name, want in e["fields"].items():
            have = g["fields"].get(name)
            same = abs(have - want) < 1e-9 if isinstance(want, float) and isinstance(have, float) else have == want
            if not same:
                problems.append("record %d field %s: %r, expected %r" % (i, name, have, want))
    for p in problems:
        print(p)
    return 1 if problems else 0


def make(directory):
    table = dbf.Table(directory + "/FREMD.DBF",
                      "name C(20); betrag N(8,2); datum D; ok L; notiz M",
                      dbf_type="db3", codepage=CODEPAGE)
    table.open(mode=dbf.READ_WRITE)
    table.append(("M\u00fcller", 1.5, dbf.Date(2026, 1, 31), True, "Zeile eins\r\nZeile zwei"))
    table.append(("Meier", -20.25, None, False, ""))
    table.append(("x" * 20, 0, dbf.Date(1999, 12, 31), None, "y" * 1500))
    dbf.delete(table[1])
    table.close()
    return 0


def append(path):
    table = dbf.Table(path, codepage=CODEPAGE)
    table.open(mode=dbf.READ_WRITE)
    values = {}
    for name in table.field_names:
        kind = table.field_info(name).field_type
        kind = chr(kind) if isinstance(kind, int) else str(kind)[0]
        values[name] = {"C": "vom Werkzeug", "M": "Notiz vom Werkzeug\r\nzweite Zeile"}.get(kind)
    table.append(values)
    table.close()
    return 0


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "check":
        sys.exit(check(*sys.argv[2:5]))
    if command == "make":
        sys.exit(make(sys.argv[2]))
    if command == "append":
        sys.exit(append(sys.argv[2]))
    sys.exit(2)
