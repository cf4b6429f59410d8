#!/usr/bin/env python3
"""Writes the fuzzer's seed saves: a small good save (512-byte pages, so the file stays small), the same
with a damaged map, one with values out of range or of odd types, an empty file and a few garbage bytes."""
import random
import sqlite3
import struct
from pathlib import Path

here = Path(__file__).parent


def save(path, map_blob, extra=()):
    path.unlink(missing_ok=True)
    db = sqlite3.connect(path)
    db.execute("PRAGMA page_size=512")
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("CREATE TABLE save (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")
    db.executemany("INSERT INTO save VALUES (?, ?, ?)", [
        ("numberEra", 2, 1.0),
        ("money", 3, 70.0),
        ("maxLevel", 1, 2),
        ("openTiles", 4, struct.pack("<I3i", 3, 0, 1, 5)),
        ("currentStudyProgressions", 5, struct.pack("<I2f", 2, 0.0, 1.5)),
        ("buildingsDictionary", 6, map_blob),
    ] + list(extra))
    db.commit()
    db.close()


good_map = struct.pack("<IiI", 2, 0, 9) + b"00Capital" + struct.pack("<iI", 7, 7) + b"01House"
save(here / "good.db", good_map)
save(here / "bad_map.db", good_map[:-3])
save(here / "odd_values.db", good_map, [("stageTutorial", 1, 2**40), ("food", 3, "12"), ("wood", 9, 1.0)])
(here / "empty.db").write_bytes(b"")
rng = random.Random(3)
(here / "garbage.db").write_bytes(bytes(rng.randrange(256) for _ in range(64)))
