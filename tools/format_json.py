#!/usr/bin/env python3
"""Rewrites content JSON files in the tree's compact form: short leaf objects and lists of plain values on
one line, everything else indented by two spaces. Usage: format_json.py FILE..."""
import json
import sys


def dump(value, indent=0):
    pad = "  " * indent
    leaf = lambda v: not isinstance(v, (dict, list))
    if isinstance(value, dict):
        if not value:
            return "{}"
        if all(leaf(v) for v in value.values()) and len(json.dumps(value)) < 100:
            return json.dumps(value)
        items = [f"{pad}  {json.dumps(k)}: {dump(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(leaf(v) for v in value):
            return json.dumps(value)
        items = [f"{pad}  {dump(v, indent + 1)}" for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)


for path in sys.argv[1:]:
    with open(path) as f:
        data = json.load(f)
    with open(path, "w") as f:
        f.write(dump(data) + "\n")
