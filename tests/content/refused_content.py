#!/usr/bin/env python3
"""Content the game cannot play as shipped stops the real binary: exit code 3 and one line on
the terminal naming the file and the fault, never a hang or a silently different game.

    refused_content.py GAME SOURCE_ASSETS GENERATED_ASSETS

Each case puts one damaged file in an --assets folder, which goes before the packaged ones.
"""
import json
import os
import subprocess
import sys
import tempfile

MEMBER = "levels/base_level_group_0_1.json"


def member_with(source, change):
    """The first member file with change(levels) applied (levels: key -> record, in order)."""
    with open(os.path.join(source, MEMBER)) as f:
        levels = json.load(f)
    change(levels)
    return json.dumps(levels)


def set_level(number, **fields):
    def change(levels):
        levels["lv_%d" % number].update(fields)
    return change


def lowercase(levels):
    record = levels["lv_5"]
    record["b"] = record["b"].lower()
    record["e"] = [entry[:entry.rfind(",") + 1] + entry[entry.rfind(",") + 1:].lower()
                   for entry in record["e"]]


def with_key_twice(source):
    with open(os.path.join(source, MEMBER)) as f:
        text = f.read()
    first = text.index('"lv_1"')
    line_end = text.index("\n", first)
    return text[:first] + text[first:line_end + 1] + "  " + text[first:]


def cases(source, generated):
    with open(os.path.join(generated, "ospd.txt")) as f:
        words = f.read()
    lines = words.splitlines()
    five = "levels/base_level_group_0_1: level 5: "
    return [
        ("a 40-letter wheel", MEMBER,
         member_with(source, set_level(5, b="CAHS" + "X" * 36)), five + "the wheel has 40 letters"),
        ("a 15,000-letter wheel", MEMBER,
         member_with(source, set_level(5, b="CAHS" + "Q" * 14996)),
         five + "the wheel has 15000 letters"),
        ("lower-case letters", MEMBER, member_with(source, lowercase),
         five + "the wheel holds 'c', not a letter A-Z"),
        ("a NUL in the wheel", MEMBER, member_with(source, set_level(5, b="CA\0HS")),
         five + "the wheel holds '\\x00', not a letter A-Z"),
        ("a first level without NEW and WE", MEMBER,
         member_with(source, set_level(1, b="UGM", d=3, e=["0,0,H,GUM", "2,0,V,MUG"])),
         "levels/base_level_group_0_1: level 1: the first level lacks the answers NEW and WE"),
        ("a level key twice", MEMBER, with_key_twice(source),
         'levels/base_level_group_0_1: the key "lv_1" appears twice'),
        ("an empty word list", "ospd.txt", "", "ospd: holds no words"),
        ("a random word list", "ospd.txt", "".join(chr(32 + (i * 7919) % 90) for i in range(4000)),
         "ospd: line 1 holds the byte"),
        ("a truncated word list", "ospd.txt", "\n".join(lines[:len(lines) // 2]) + "\n",
         "ospd: lacks "),
        ("a lower-cased word list", "ospd.txt", words.lower(), "ospd: line 1 holds the byte"),
        ("an unsorted word list", "ospd.txt", "\n".join(reversed(lines)) + "\n",
         "ospd: line 2 ("),
    ]


def main():
    game, source, generated = sys.argv[1:4]
    problems = []
    for what, name, text, expected in cases(source, generated):
        with tempfile.TemporaryDirectory(prefix="cw-refused-") as home:
            path = os.path.join(home, "assets", name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
            env = dict(os.environ)
            env.update({"XDG_CONFIG_HOME": home + "/config", "XDG_STATE_HOME": home + "/state",
                        "XDG_CACHE_HOME": home + "/cache", "XDG_DATA_HOME": home + "/data",
                        "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"})
            # The time-out only keeps a hang from stalling the suite; nothing here is timed.
            result = subprocess.run([game, "--headless", "--data-dir", home + "/save", "--assets",
                                     home + "/assets", "--quit-after", "5"], env=env,
                                    capture_output=True, text=True, timeout=300)
            lines = result.stderr.splitlines()
            if result.returncode != 3 or len(lines) != 1 or expected not in lines[0] \
                    or result.stdout:
                problems.append("%s: exit %d, stderr %r" % (what, result.returncode,
                                                            result.stderr[-300:]))
    for problem in problems:
        print("FAIL: " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
