#!/usr/bin/env python3
"""The store's path holding something other than a file, and the modes of what the game makes.

    store_path_faults.py GAME

A FIFO (whose open would wait for a writer for ever), a folder and a device in place of
prefs.sqlite3 each give the unopenable store's fallback: the game says so in its log, keeps the
preferences in memory and plays. Then a start under umask 000 leaves nothing it made open to
others: the store, the device id and the events file 0600, its folders 0700.
"""
import os
import stat
import subprocess
import sys
import tempfile

CASES = {
    "a FIFO": lambda path: os.mkfifo(path),
    "a folder": lambda path: os.mkdir(path),
    "a device": lambda path: os.symlink("/dev/zero", path),
}


def run_game(game, home, args, umask=None):
    env = dict(os.environ)
    env.update({"XDG_CONFIG_HOME": home + "/config", "XDG_STATE_HOME": home + "/state",
                "XDG_CACHE_HOME": home + "/cache", "XDG_DATA_HOME": home + "/data",
                "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"})
    command = [game, "--headless", "--data-dir", home + "/save"] + args
    # The time-out only keeps a hang from stalling the suite; nothing here is timed.
    return subprocess.run(command, env=env, capture_output=True, text=True, timeout=300,
                          preexec_fn=(lambda: os.umask(umask)) if umask is not None else None)


def log_of(home):
    try:
        with open(os.path.join(home, "state", "crosswheel", "crosswheel.log")) as f:
            return f.read()
    except OSError:
        return ""


def main():
    game = sys.argv[1]
    problems = []
    for what, make in CASES.items():
        with tempfile.TemporaryDirectory(prefix="cw-store-") as home:
            os.makedirs(home + "/save")
            make(home + "/save/prefs.sqlite3")
            try:
                result = run_game(game, home, ["--autoplay", "2"])
            except subprocess.TimeoutExpired:
                problems.append("%s in place of the store: the start hung" % what)
                continue
            if result.returncode != 0 or not result.stdout.startswith("autoplay: 2 levels"):
                problems.append("%s in place of the store: exit %d, stdout %r" %
                                (what, result.returncode, result.stdout[-200:]))
            log = log_of(home)
            if "not a regular file" not in log or "keeping preferences in memory" not in log:
                problems.append("%s in place of the store: no fallback line in the log" % what)

    with tempfile.TemporaryDirectory(prefix="cw-modes-") as home:
        result = run_game(game, home, ["--autoplay", "1", "--analytics", "http://127.0.0.1:9/"],
                          umask=0)
        if result.returncode != 0:
            problems.append("the start under umask 000 exited %d" % result.returncode)
        for name in ("prefs.sqlite3", "device_id", "analytics/events.jsonl"):
            path = os.path.join(home, "save", name)
            if not os.path.exists(path):
                problems.append("%s was not made" % name)
            elif stat.S_IMODE(os.stat(path).st_mode) != 0o600:
                problems.append("%s has mode %o, not 600" % (name, stat.S_IMODE(os.stat(path).st_mode)))
        for folder, subfolders, files in os.walk(home):
            for name in subfolders + files:
                path = os.path.join(folder, name)
                mode = stat.S_IMODE(os.lstat(path).st_mode)
                if not os.path.islink(path) and mode & 0o077:
                    problems.append("%s was made with mode %o" % (os.path.relpath(path, home), mode))
    for problem in problems:
        print("FAIL: " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
