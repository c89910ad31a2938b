#!/usr/bin/env python3
"""Network faults against the real game: every outside service pointed at a loopback server
that misbehaves in one way, while the bot plays a few levels headless.

    fault_matrix.py GAME FAULT [FAULT ...]     (FAULT: one of FAULTS, or "all")

Each fault runs twice: once with every first request faulty (day clock, remote configuration,
analytics POST, VAST document, geolocation, promotion list), once with the promotion list and
the VAST document answering well and the files they name faulty (promotion download, VAST
media). A run passes when the game exits 0 with only its documented stdout lines, no frame
took long enough to have waited on the network, and every service logged its fallback.
It prints one line per service with how long the server held the connection before the game
gave up (the time to fallback).
"""
import email.utils
import os
import select
import socket
import socketserver
import subprocess
import sys
import tempfile
import threading
import time

FAULTS = ["refused", "silent", "trickle", "garbage", "huge", "wrong-type", "redirect-loop",
          "redirect-scheme"]
# Every transfer's time-out is cut to this, so a silent server costs seconds, not minutes.
TIMEOUT_MS = 3000
# A frame that waited for a transfer would take about the time-out (the headless run's lockstep
# wait for answers is reported as idle time, not as frame time); the game's own slowest
# frame (the level list built under the sanitizers) stays well under this.
FRAME_BOUND_MS = TIMEOUT_MS / 2
# Enough levels that the bot is still playing when the last time-out has run out (it waits
# for the day clock first, which is as late as any first request). The files named by good
# answers are fetched while it plays, without a wait: a huge one takes a fifth of a second or
# more to reach its cap, and 20 levels take about a quarter of one headless, so the second
# stage plays longer (an end first would leave the failed transfer unseen and unlogged).
LEVELS = 20
SECOND_STAGE_LEVELS = 40

SERVICES = {  # path -> (name, the log lines its fallback may write)
    "/time": ("day clock", ["using the device clock"]),
    "/config": ("remote config", ["remote config: fetch failed"]),
    "/events": ("analytics POST", ["analytics: upload failed"]),
    "/vast": ("VAST document", ["ad network: no fill"]),
    "/geo": ("geolocation", ["start gate: geolocation failed"]),
    "/promo": ("promotion list", ["promo: no promotion list",
                                  "promo: the promotion record is not a JSON object"]),
}
SECOND_STAGE = {
    "/media/promo.mp4": ("promotion download", ["promo: cannot download",
                                                "promo: the promotion picture cannot be read"]),
    "/media/ad.mp4": ("VAST media", ["ad network: no fill (media"]),
}
# An answer whose only fault is its content type is fine where the body is never read as the
# type says: the day clock reads only the Date header, and an analytics POST needs only a 2xx.
ACCEPTS_WRONG_TYPE = {"/time", "/events", "/geo"}


def http_date():
    return email.utils.formatdate(usegmt=True).encode()


class FaultServer(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, fault, second_stage):
        super().__init__(("127.0.0.1", 0), Handler)
        self.fault = fault
        self.second_stage = second_stage
        self.lock = threading.Lock()
        self.held = {}  # path -> seconds the first connection for it was held
        self.stopping = threading.Event()

    def base(self):
        return "http://127.0.0.1:%d" % self.server_address[1]

    def note(self, path, seconds):
        with self.lock:
            self.held.setdefault(path, seconds)


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        sock = self.request
        sock.settimeout(60)
        start = time.monotonic()
        try:
            path = self.read_request(sock)
        except OSError:
            return
        if path is None:
            return
        path = path.split("?", 1)[0]
        try:
            self.answer(sock, path)
        except OSError:
            pass  # the game gave up on us: that is the point
        self.server.note(path, time.monotonic() - start)

    @staticmethod
    def read_request(sock):
        data = b""
        while b"\r\n\r\n" not in data:
            chunk = sock.recv(4096)
            if not chunk:
                return None
            data += chunk
        head, _, body = data.partition(b"\r\n\r\n")
        lines = head.decode("latin-1").split("\r\n")
        length = 0
        for line in lines[1:]:
            name, _, value = line.partition(":")
            if name.strip().lower() == "content-length":
                length = int(value.strip() or 0)
        while len(body) < length:
            chunk = sock.recv(65536)
            if not chunk:
                break
            body += chunk
        return lines[0].split(" ")[1]

    def send(self, sock, status, headers, body=b""):
        text = "HTTP/1.1 %s\r\n" % status
        for name, value in headers:
            text += "%s: %s\r\n" % (name, value)
        sock.sendall(text.encode() + b"Date: " + http_date() + b"\r\nConnection: close\r\n\r\n" +
                     body)

    def answer(self, sock, path):
        base = self.server.base()
        if self.server.second_stage and path == "/promo":
            record = ('{"videoUrl": "%s/media/promo.mp4", "imageUrl": "%s/media/promo.png", '
                      '"promoUrl": "https://example.com/game", "width": "1080", '
                      '"height": "1920", "actionType": "", "actionValue": ""}' % (base, base))
            return self.send(sock, "200 OK", [("Content-Type", "application/json"),
                                              ("Content-Length", len(record))], record.encode())
        if self.server.second_stage and path == "/vast":
            doc = ('<VAST version="4.1"><Ad id="1"><InLine><AdSystem>loop</AdSystem>'
                   '<AdTitle>t</AdTitle><Creatives><Creative><Linear><Duration>00:00:05'
                   '</Duration><MediaFiles><MediaFile delivery="progressive" type="video/mp4" '
                   'width="32" height="32">%s/media/ad.mp4</MediaFile></MediaFiles></Linear>'
                   '</Creative></Creatives></InLine></Ad></VAST>' % base)
            return self.send(sock, "200 OK", [("Content-Type", "application/xml"),
                                              ("Content-Length", len(doc))], doc.encode())
        fault = self.server.fault
        if fault == "silent":
            while not self.server.stopping.is_set():
                try:
                    sock.settimeout(0.2)
                    if sock.recv(1) == b"":
                        return  # the game closed the connection
                except socket.timeout:
                    continue
        elif fault == "trickle":
            text = (b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nDate: " + http_date() +
                    b"\r\nContent-Length: 64\r\n\r\n" + b"{}" * 32)
            for byte in text:
                # A second between bytes, ending as soon as the game hangs up.
                readable, _, _ = select.select([sock], [], [], 1.0)
                if self.server.stopping.is_set() or (readable and sock.recv(1) == b""):
                    return
                sock.sendall(bytes([byte]))
        elif fault == "garbage":
            sock.sendall(b"\x00\xff\x13\x37 not an answer\r\n\r\n" + os.urandom(4096))
        elif fault == "huge":
            sock.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nDate: " +
                         http_date() + b"\r\nConnection: close\r\n\r\n")
            chunk = b"[" + b"0," * 32767
            while not self.server.stopping.is_set():
                sock.sendall(chunk)
        elif fault == "wrong-type":
            page = b"<html><body><h1>Welcome</h1></body></html>"
            self.send(sock, "200 OK", [("Content-Type", "text/html"),
                                       ("Content-Length", len(page))], page)
        elif fault == "redirect-loop":
            self.send(sock, "302 Found", [("Location", base + path), ("Content-Length", 0)])
        elif fault == "redirect-scheme":
            self.send(sock, "302 Found", [("Location", "file:///etc/passwd"),
                                          ("Content-Length", 0)])


def closed_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def run_game(game, base, home, args):
    env = dict(os.environ)
    env.update({"CROSSWHEEL_NETWORK_TIMEOUT_MS": str(TIMEOUT_MS),
                "XDG_CONFIG_HOME": home + "/config", "XDG_STATE_HOME": home + "/state",
                "XDG_CACHE_HOME": home + "/cache", "XDG_DATA_HOME": home + "/data",
                "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"})
    command = [game, "--headless", "--data-dir", home + "/save"] + args
    if base:
        command += ["--time-source", base + "/time", "--remote-config", base + "/config",
                    "--analytics", base + "/events", "--ad-network", base + "/vast",
                    "--geolocation", base + "/geo", "--promo-list", base + "/promo"]
    return subprocess.run(command, env=env, capture_output=True, text=True, timeout=600)


def check_stage(game, fault, second_stage):
    """Returns a list of problems and the per-service report lines."""
    problems, report = [], []
    with tempfile.TemporaryDirectory(prefix="cw-net-") as home:
        # A first start accepts the privacy notice, so the second one asks the geolocation.
        warm = run_game(game, None, home, ["--autoplay", "1"])
        if warm.returncode != 0:
            return ["warm-up run failed: " + warm.stderr[-500:]], report
        server = None
        if fault == "refused":
            base = "http://127.0.0.1:%d" % closed_port()
        else:
            server = FaultServer(fault, second_stage)
            threading.Thread(target=server.serve_forever, daemon=True).start()
            base = server.base()
        started = time.monotonic()
        try:
            levels = SECOND_STAGE_LEVELS if second_stage else LEVELS
            result = run_game(game, base, home, ["--autoplay", str(levels), "--stats"])
        finally:
            wall = time.monotonic() - started
            if server:
                server.stopping.set()
                server.shutdown()
                server.server_close()
        lines = result.stdout.splitlines()
        if result.returncode != 0:
            problems.append("exit code %d: %s" % (result.returncode, result.stderr[-800:]))
        if len(lines) != 2 or not lines[0].startswith("autoplay: %d levels" % levels) \
                or not lines[1].startswith("stats: "):
            problems.append("unexpected stdout: %r" % result.stdout[-400:])
        else:
            worst = float(lines[1].split("max ")[1].split(" ms")[0])
            report.append("  slowest frame %.1f ms, run %.1f s" % (worst, wall))
            if worst > FRAME_BOUND_MS:
                problems.append("a frame took %.1f ms: it waited on the network" % worst)
        try:
            with open(home + "/state/crosswheel/crosswheel.log", encoding="utf-8",
                      errors="replace") as f:
                log = f.read()
        except OSError:
            log = ""
        services = SECOND_STAGE if second_stage else SERVICES
        held = server.held if server else {}
        for path, (name, fallback) in services.items():
            wrong_type_ok = fault == "wrong-type" and path in ACCEPTS_WRONG_TYPE
            if not any(line in log for line in fallback) and not wrong_type_ok:
                related = [l for l in log.splitlines()
                           if any(w in l for w in ("promo", "ad network", "vast", "ads"))]
                problems.append("%s: no fallback logged ('%s'); the log says:\n    %s" %
                                (name, fallback[0], "\n    ".join(related[-8:])))
            seconds = held.get(path)
            when = "refused at once" if fault == "refused" else (
                "not asked" if seconds is None else "%.2f s" % seconds)
            report.append("  %-18s %s%s" % (name, when, " (answer used)" if wrong_type_ok else ""))
    return problems, report


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    game = argv[1]
    faults = FAULTS if argv[2:] == ["all"] else argv[2:]
    failed = False
    for fault in faults:
        # Nothing answers a refused connection, so no answer names a file to fetch.
        for second_stage in (False,) if fault == "refused" else (False, True):
            problems, report = check_stage(game, fault, second_stage)
            print("%s, %s:" % (fault, "files named by good answers" if second_stage
                               else "first requests"))
            print("\n".join(report))
            for p in problems:
                print("  FAIL " + p)
            failed |= bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
