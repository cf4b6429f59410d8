#!/usr/bin/env python3
"""Writes the save files the save-store tests read: one good save and one of each kind of bad save.

Run from this directory; the files are checked in, so this is only needed when a case is added. The good
save is written here, not by the store, so that the tests also pin the file format: a save written by an
older build must keep reading the same.
"""
import random
import sqlite3
import struct
from pathlib import Path

INT, FLOAT, DOUBLE, INT_LIST, FLOAT_LIST, INT_STRING_MAP = 1, 2, 3, 4, 5, 6


def int_list(values):
    return struct.pack("<I", len(values)) + b"".join(struct.pack("<i", v) for v in values)


def float_list(values):
    return struct.pack("<I", len(values)) + b"".join(struct.pack("<f", v) for v in values)


def int_string_map(entries):
    out = struct.pack("<I", len(entries))
    for key, text in sorted(entries.items()):
        data = text.encode()
        out += struct.pack("<iI", key, len(data)) + data
    return out


GOOD_ROWS = [
    ("numberEra", FLOAT, 2.0),
    ("money", DOUBLE, 1234.5),
    ("maxLevel", INT, 3),
    ("stageTutorial", INT, 16),
    ("openTiles", INT_LIST, int_list([0, 1, 5])),
    ("currentStudyProgressions", FLOAT_LIST, float_list([0.0, 1.5])),
    ("buildingsDictionary", INT_STRING_MAP, int_string_map({0: "00Capital", 7: "01House"})),
]


def write_save(path, rows, schema="CREATE TABLE save (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"):
    path.unlink(missing_ok=True)
    db = sqlite3.connect(path)
    db.execute("PRAGMA journal_mode=WAL")
    db.execute(schema)
    if rows:
        db.executemany("INSERT INTO save VALUES (?, ?, ?)", rows)
    db.commit()
    db.close()


def replace(rows, key, type_code, value):
    return [(k, type_code, value) if k == key else (k, t, v) for k, t, v in rows]


here = Path(__file__).parent
write_save(here / "good.db", GOOD_ROWS)
# "money" written as a list of int, read as a double.
write_save(here / "wrong_type.db", replace(GOOD_ROWS, "money", INT_LIST, int_list([1, 2, 3])))
# Says three entries, holds two.
write_save(here / "bad_list.db", replace(GOOD_ROWS, "openTiles", INT_LIST, int_list([0, 1, 5])[:-4]))
# The last entry's text runs past the end.
write_save(here / "bad_map.db",
           replace(GOOD_ROWS, "buildingsDictionary", INT_STRING_MAP, int_string_map({0: "00Capital"})[:-3]))
# A table named like ours with other columns.
path = here / "wrong_shape.db"
path.unlink(missing_ok=True)
db = sqlite3.connect(path)
db.execute("CREATE TABLE save (name TEXT, amount REAL)")
db.execute("INSERT INTO save VALUES ('money', 5)")
db.commit()
db.close()
# Our table, plus a trigger that would run on the game's writes.
path = here / "with_trigger.db"
write_save(path, GOOD_ROWS)
db = sqlite3.connect(path)
db.execute("CREATE TRIGGER no_saving BEFORE UPDATE ON save BEGIN SELECT RAISE(ABORT, 'no'); END")
db.commit()
db.close()
# Bytes that are no database at all.
rng = random.Random(7)
(here / "garbage.db").write_bytes(bytes(rng.randrange(256) for _ in range(3000)))
# A good save cut off in the middle.
(here / "truncated.db").write_bytes((here / "good.db").read_bytes()[:6000])
