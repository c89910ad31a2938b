#!/usr/bin/env python3
"""The same seeded headless autoplay comes out the same whatever the workers do: played with one
worker thread, with eight, and with eight whose every job first sleeps a little, each run prints
the same result line, steps the same number of frames, stores the same progress and records the
same events. Two plays: twenty levels from a fresh start (tutorials, ads, gifts, the daily
puzzle), and four levels across the catalogue's end into the generated levels.

    same_play_any_workers.py GAME
"""
import hashlib
import json
import os
import re
import sqlite3
import subprocess
import sys
import tempfile

# Wall-clock moments the game stores (the time of day of the last start); everything else
# follows from the seed.
WALL_CLOCK_KEYS = {"_timer"}
WORKERS = [("1 worker", {"CROSSWHEEL_WORKERS": "1"}),
           ("8 workers", {"CROSSWHEEL_WORKERS": "8"}),
           ("8 slow workers", {"CROSSWHEEL_WORKERS": "8", "CROSSWHEEL_WORKER_DELAY_MS": "1"})]


def run(game, data_dir, levels, env_extra):
    env = dict(os.environ, **env_extra)
    done = subprocess.run([game, "--headless", "--seed", "11", "--autoplay", str(levels),
                           "--data-dir", data_dir, "--stats"],
                          env=env, capture_output=True, text=True, timeout=600)
    if done.returncode != 0:
        sys.exit(f"same_play_any_workers: exit {done.returncode}: {done.stdout}{done.stderr}")
    return done.stdout


def fingerprint(stdout, data_dir):
    """The result line, the frame count, the stored progress and the event record, hashed."""
    lines = stdout.splitlines()
    result = [line for line in lines if line.startswith("autoplay: ")]
    frames = re.search(r"^stats: frames (\d+),", stdout, re.M)
    if len(result) != 1 or not frames:
        sys.exit(f"same_play_any_workers: unexpected output: {stdout}")
    digest = hashlib.sha256()
    digest.update(f"{result[0]}\nframes {frames.group(1)}\n".encode())
    with sqlite3.connect(os.path.join(data_dir, "prefs.sqlite3")) as store:
        for key, value in store.execute("SELECT key, value FROM prefs ORDER BY key"):
            if key not in WALL_CLOCK_KEYS:
                digest.update(f"{key}={value}\n".encode())
    with open(os.path.join(data_dir, "analytics", "events.jsonl"), encoding="utf-8") as events:
        for line in events:
            event = json.loads(line)
            digest.update((event["name"] + json.dumps(event["params"], sort_keys=True) + "\n")
                          .encode())
    return result[0], digest.hexdigest()


def near_the_catalogue_end(game, data_dir):
    """A store at level 6,998, two levels before the generated ones."""
    run(game, data_dir, 1, {})
    with sqlite3.connect(os.path.join(data_dir, "prefs.sqlite3")) as store:
        store.execute("UPDATE prefs SET value = CASE key WHEN 'Group' THEN 77 WHEN 'IdGroup' "
                      "THEN 4 WHEN 'Level' THEN 22 ELSE 6998 END WHERE key IN ('Group', "
                      "'IdGroup', 'Level', 'LevelShow', 'MaxLevel')")
        store.execute("INSERT OR REPLACE INTO prefs VALUES ('MaxGroup', 77), ('MaxMember', 4), "
                      "('MaxMemberAll', 4)")
    os.remove(os.path.join(data_dir, "analytics", "events.jsonl"))


def main():
    game = sys.argv[1]
    failed = False
    with tempfile.TemporaryDirectory() as work:
        for play, levels, prepare in [("fresh start", 20, None),
                                      ("catalogue end", 4, near_the_catalogue_end)]:
            seen = {}
            for name, env in WORKERS:
                data_dir = os.path.join(work, f"{play}-{name}".replace(" ", "-"))
                if prepare:
                    prepare(game, data_dir)
                seen[name] = fingerprint(run(game, data_dir, levels, env), data_dir)
            if len(set(seen.values())) != 1:
                failed = True
                for name, (line, digest) in seen.items():
                    print(f"{play}, {name}: {digest[:16]} {line}")
    if failed:
        sys.exit("same_play_any_workers: the runs differ")


if __name__ == "__main__":
    main()
