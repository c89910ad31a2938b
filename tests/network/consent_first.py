#!/usr/bin/env python3
"""Nothing leaves the game before the privacy notice is accepted: the real binary, every outside
service pointed at one loopback server that counts the requests it gets.

    consent_first.py GAME

1. A fresh start left on the notice for 10 s of game time asks the server nothing and writes no
   events file; it stores no acceptance either.
2. A fresh start whose notice the bot accepts then sends what it kept: the events POSTed after
   the acceptance include the login of that very start, and the events file holds it too.
"""
import http.server
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import threading


class CountingServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self):
        super().__init__(("127.0.0.1", 0), Handler)
        self.lock = threading.Lock()
        self.requests = []  # (method, path)
        self.events = []    # every event POSTed, decoded

    def base(self):
        return "http://127.0.0.1:%d" % self.server_address[1]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, body=b"{}"):
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        with self.server.lock:
            self.server.requests.append(("GET", self.path))
        self.answer()

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length") or 0))
        with self.server.lock:
            self.server.requests.append(("POST", self.path))
            if self.path == "/events":
                try:
                    self.server.events.extend(json.loads(body))
                except ValueError:
                    pass
        self.answer()


def run_game(game, home, base, args):
    env = dict(os.environ)
    env.update({"XDG_CONFIG_HOME": home + "/config", "XDG_STATE_HOME": home + "/state",
                "XDG_CACHE_HOME": home + "/cache", "XDG_DATA_HOME": home + "/data",
                "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"})
    command = [game, "--headless", "--data-dir", home + "/save",
               "--time-source", base + "/time", "--remote-config", base + "/config",
               "--analytics", base + "/events", "--ad-network", base + "/vast",
               "--geolocation", base + "/geo", "--promo-list", base + "/promo"] + args
    return subprocess.run(command, env=env, capture_output=True, text=True, timeout=600)


def stored(home, key):
    store = os.path.join(home, "save", "prefs.sqlite3")
    if not os.path.exists(store):
        return None
    with sqlite3.connect("file:%s?mode=ro" % store, uri=True) as db:
        row = db.execute("SELECT value FROM prefs WHERE key = ?", (key,)).fetchone()
    return row[0] if row else None


def events_file_lines(home):
    path = os.path.join(home, "save", "analytics", "events.jsonl")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip()]


def main():
    game = sys.argv[1]
    problems = []
    server = CountingServer()
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        with tempfile.TemporaryDirectory(prefix="cw-consent-") as home:
            waiting = run_game(game, home, server.base(), ["--quit-after", "10"])
            if waiting.returncode != 0:
                problems.append("the start left on the notice exited %d: %s" %
                                (waiting.returncode, waiting.stderr[-400:]))
            with server.lock:
                asked = list(server.requests)
            if asked:
                problems.append("before the notice was accepted the game asked: %r" % asked)
            if events_file_lines(home) is not None:
                problems.append("an events file was written before the notice was accepted")
            if stored(home, "Policy") not in (None, 0):
                problems.append("the notice reads as accepted though nobody accepted it")

        with tempfile.TemporaryDirectory(prefix="cw-consent-") as home:
            accepted = run_game(game, home, server.base(), ["--autoplay", "1"])
            if accepted.returncode != 0:
                problems.append("the accepted start exited %d: %s" %
                                (accepted.returncode, accepted.stderr[-400:]))
            lines = events_file_lines(home) or []
            logins = [e for e in lines if e.get("name") == "login"]
            if len(logins) != 1:
                problems.append("the events file holds %d logins, not 1" % len(logins))
            else:
                session = logins[0]["session"]
                with server.lock:
                    posted = [e for e in server.events if e.get("session") == session]
                if not any(e.get("name") == "login" for e in posted):
                    problems.append("the login of the accepted start was never POSTed")
    finally:
        server.shutdown()
        server.server_close()
    for problem in problems:
        print("FAIL: " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
