#!/usr/bin/env python3
"""Writes a catalogue COPIES times the shipped one into OUT (a folder for --assets): every
group copied after the last with its levels renumbered, as the frame benchmark makes its own.

    make_catalogue.py ASSETS OUT COPIES
"""
import json
import os
import sys


def main():
    source, out, copies = sys.argv[1], sys.argv[2], int(sys.argv[3])
    os.makedirs(os.path.join(out, "levels"), exist_ok=True)
    with open(os.path.join(source, "level_map.json"), encoding="utf-8") as f:
        shipped = json.load(f)  # keeps the file order, which is the level order
    last = max(s["bb"] for g in shipped.values() for s in g["sets"].values())
    groups = len(shipped)
    catalogue = {}
    for copy in range(copies):
        for g, group in enumerate(shipped.values()):
            new_group = g + copy * groups
            out_group = json.loads(json.dumps(group))
            for member, level_set in enumerate(out_group["sets"].values(), start=1):
                level_set["aa"] += copy * last
                level_set["bb"] += copy * last
                name = f"levels/base_level_group_{g}_{member}.json"
                with open(os.path.join(source, name), encoding="utf-8") as f:
                    levels = json.load(f)
                renumbered = {}
                for level in levels.values():
                    n = level["a"] + copy * last
                    level = dict(level, a=n)
                    renumbered[f"lv_{n}"] = level
                target = f"levels/base_level_group_{new_group}_{member}.json"
                with open(os.path.join(out, target), "w", encoding="utf-8") as f:
                    json.dump(renumbered, f, separators=(",", ":"), ensure_ascii=False)
            catalogue[f"grp_{new_group}"] = out_group
    with open(os.path.join(out, "level_map.json"), "w", encoding="utf-8") as f:
        json.dump(catalogue, f, indent=1, ensure_ascii=False)


if __name__ == "__main__":
    main()
