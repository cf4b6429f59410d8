#!/usr/bin/env python3
"""check_analytics.py ANALYTICS_JSONL EXPECTED: the run's analytics file holds exactly the expected events,
line by line and in order. EXPECTED has one event a line, its name then its parameters in the order they
were reported: `video_ads_watch ad_type=rewarded placement=free_money result=watched age_number=0`. Blank
lines and lines starting with '#' are skipped. A missing analytics file holds no events. Every line of the analytics file must be an object with a
time, a session and a name."""
import json
import os
import sys


def read_events(path):
    events = []
    if not os.path.exists(path):
        return events  # nothing was ever sent
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.strip():
                continue
            try:
                event = json.loads(line, object_pairs_hook=lambda pairs: dict(pairs))
            except json.JSONDecodeError as error:
                sys.exit(f"{path}:{number}: not JSON: {error}")
            for key in ("time", "session", "name"):
                if key not in event:
                    sys.exit(f"{path}:{number}: no {key}")
            params = event.get("parameters", [])
            if isinstance(params, dict):
                params = list(params.items())
            events.append((event["name"], [(str(k), str(v)) for k, v in params]))
    return events


def read_expected(path):
    expected = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            name, *pairs = line.split()
            expected.append((name, [tuple(p.split("=", 1)) for p in pairs]))
    return expected


def show(event):
    name, params = event
    return " ".join([name] + [f"{k}={v}" for k, v in params])


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    actual = read_events(sys.argv[1])
    expected = read_expected(sys.argv[2])
    for i in range(max(len(actual), len(expected))):
        a = show(actual[i]) if i < len(actual) else "(nothing)"
        e = show(expected[i]) if i < len(expected) else "(nothing)"
        if a != e:
            sys.exit(f"event {i + 1}: expected\n  {e}\nbut the run sent\n  {a}\nall sent:\n  " +
                     "\n  ".join(show(x) for x in actual))
    print(f"{len(actual)} events as expected")


main()
