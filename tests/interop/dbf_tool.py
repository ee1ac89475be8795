#!/usr/bin/python3
"""An independent dBase III reader and writer for the interoperability tests (python3-dbf).

  dbf_tool.py make DIR            writes DIR/FREMD.DBF (+ .DBT) with known contents
  dbf_tool.py check TABLE EXPECT [CODEPAGE]
                                  compares TABLE with the JSON description in EXPECT
  dbf_tool.py append TABLE        appends one record with a memo to TABLE

EXPECT is {"fields": [[NAME, TYPE, WIDTH, DECIMALS], ...], "records": [...]}: the
table's fields in their order, then its records, each {"deleted": bool, "fields":
{NAME: value}} with a value for every field: C text without trailing blanks, N as a
number, D as "YYYYMMDD" ("" when empty), L true/false/null, M the memo text. Texts are
Windows-1252 unless a check names another code page.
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


def kind_of(table, name):
    k = table.field_info(name).field_type
    return chr(k) if isinstance(k, int) else str(k)[0]


def contents(path, codepage=CODEPAGE):
    """The table's fields [NAME, TYPE, WIDTH, DECIMALS] and its records."""
    table = dbf.Table(path, codepage=codepage)
    table.open()
    fields = [[n.upper(), kind_of(table, n), table.field_info(n).length, table.field_info(n).decimal]
              for n in table.field_names]
    out = []
    for r in table:
        out.append({"deleted": bool(dbf.is_deleted(r)),
                    "fields": {n.upper(): value_of(r, n, kind_of(table, n)) for n in table.field_names}})
    table.close()
    return fields, out


def same_value(have, want):
    if isinstance(want, float) and isinstance(have, float):
        return abs(have - want) < 1e-9
    return have == want


def check(path, expected_path, codepage=CODEPAGE):
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    if not isinstance(expected, dict) or set(expected) != {"fields", "records"}:
        print("%s: needs {\"fields\": [...], \"records\": [...]}" % expected_path)
        return 1
    fields, got = contents(path, codepage)
    problems = []
    if fields != expected["fields"]:
        problems.append("fields %s, expected %s" % (fields, expected["fields"]))
    if len(got) != len(expected["records"]):
        problems.append("%d records, expected %d" % (len(got), len(expected["records"])))
    for i, (g, e) in enumerate(zip(got, expected["records"]), 1):
        if g["deleted"] != e["deleted"]:
            problems.append("record %d: deleted %r, expected %r" % (i, g["deleted"], e["deleted"]))
        for name in sorted(set(g["fields"]) - set(e["fields"])):
            problems.append("record %d: field %s (%r) is not expected" % (i, name, g["fields"][name]))
        for name, want in e["fields"].items():
            if name not in g["fields"]:
                problems.append("record %d: no field %s" % (i, name))
            elif not same_value(g["fields"][name], want):
                problems.append("record %d field %s: %r, expected %r" % (i, name, g["fields"][name], want))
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
        values[name] = {"C": "vom Werkzeug", "M": "Notiz vom Werkzeug\r\nzweite Zeile"}.get(kind_of(table, name))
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
