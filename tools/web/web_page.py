"""The game's page in headless Chromium through WebDriver, read through the texts the game reports
(cw_probe_texts): what the web test and the figures script drive the page with."""
import gzip
import json
import os
import re
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

TIMEOUT = 60  # seconds any one expected screen may take on a busy machine


def fail(message):
    print("web-test: FAIL: " + message)
    sys.exit(1)


class Page:
    def __init__(self, url, profile, out, site):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--user-data-dir=" + profile, "--window-size=1280,900"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        for flag in flags:
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.url = url
        self.out = out  # folder for screenshots
        self.site = site  # the served folder, to size what was fetched
        self.errors = []

    def size(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})

    def open(self):
        started = time.monotonic()
        self.driver.get(self.url)
        self.wait_for(lambda: self.has_text("LEVEL ") or self.has_text("ACCEPT"), "the first screen")
        return time.monotonic() - started

    def collect_console(self):
        for entry in self.driver.get_log("browser"):
            if entry["level"] == "SEVERE":
                self.errors.append(entry["message"])

    def texts(self):
        try:
            return json.loads(self.driver.execute_script(
                "return typeof _cw_probe_texts === 'function' ? UTF8ToString(_cw_probe_texts()) : '[]'"))
        except Exception:  # the page is still loading
            return []

    def shown(self, text=None, parent=None):
        return [t for t in self.texts() if t["alpha"] > 0.5 and t["scale"] > 0.5 and
                (text is None or t["text"] == text) and (parent is None or t["parent"] == parent)]

    def has_text(self, text):
        return bool(self.shown(text))

    def wait_for(self, check, what):
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            value = check()
            if value:
                return value
            time.sleep(0.1)
        self.screenshot("failure.png")
        fail("no " + what + " within %d s; shown: %s" % (
            TIMEOUT, [t["text"] for t in self.shown()]))

    def poll(self, check, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if check():
                return True
            time.sleep(0.1)
        return False

    def find_word(self, word, touch):
        """Traces the word once the wheel has come to rest, and waits for the grid to show it."""
        self.trace(word, touch)
        self.wait_for(lambda: self.grid_shows(word), word + " in the grid")

    def mouse(self, kind, x, y):
        self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": x, "y": y, "button": "left", "buttons": 1 if kind != "mouseReleased" else 0,
            "clickCount": 1})

    def touch(self, kind, x=None, y=None):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def click(self, item):
        self.mouse("mouseMoved", item["x"], item["y"])
        self.mouse("mousePressed", item["x"], item["y"])
        self.mouse("mouseReleased", item["x"], item["y"])

    def trace(self, letters, touch):
        """Drags through the wheel's letters, a few moves between each pair, as a hand would."""
        wheel = self.wait_for(lambda: self.wheel_has(letters), "wheel with " + letters)
        path, used = [], set()
        for c in letters:
            button = next(b for b in wheel if b["text"] == c and id(b) not in used)
            used.add(id(button))
            path.append((button["x"], button["y"]))
        down, move, up = (("touchStart", "touchMove", "touchEnd") if touch else
                          ("mousePressed", "mouseMoved", "mouseReleased"))
        send = self.touch if touch else self.mouse
        if not touch:
            self.mouse("mouseMoved", *path[0])
        send(down, *path[0])
        for (x0, y0), (x1, y1) in zip(path, path[1:]):
            for k in range(1, 7):
                send(move, x0 + (x1 - x0) * k / 6, y0 + (y1 - y0) * k / 6)
                time.sleep(0.03)
        if touch:
            send(up)
        else:
            send(up, *path[-1])

    def wheel_has(self, letters):
        """The wheel's letter texts once they hold all of `letters` and have come to rest: while
        the wheel grows in, the places read would be behind where the letters are a moment
        later, and a trace made through them would miss."""
        wheel = self.shown(parent="BtnChar")
        if any(b["moving"] for b in wheel):
            return None
        have = sorted(b["text"] for b in wheel)
        return wheel if all(have.count(c) >= letters.count(c) for c in letters) else None

    def grid_shows(self, word):
        """The word's letters in a row or a column of revealed cells."""
        cells = self.shown(parent="Cell")
        for first in cells:
            for dx, dy in ((1, 0), (0, 1)):
                found = True
                step = None
                for i, c in enumerate(word):
                    if i == 0:
                        if first["text"] != c:
                            found = False
                            break
                        continue
                    match = [cell for cell in cells if cell["text"] == c and
                             abs((cell["y"] - first["y"]) if dx else (cell["x"] - first["x"])) < 2]
                    # The next cell along: the nearest one further on the line.
                    key = (lambda cell: cell["x"]) if dx else (lambda cell: cell["y"])
                    ahead = sorted((cell for cell in match if key(cell) > key(first) + 1), key=key)
                    if not ahead:
                        found = False
                        break
                    distance = key(ahead[0]) - key(first)
                    if step is None:
                        step = distance / i
                    if abs(distance - step * i) > 2:
                        found = False
                        break
                if found:
                    return True
        return False

    def type_keys(self, keys):
        for key, code, vk in keys:
            for kind in ("keyDown", "keyUp"):
                self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                    "type": kind, "key": key, "code": code, "windowsVirtualKeyCode": vk,
                    "text": key if kind == "keyDown" and len(key) == 1 else ""})
            time.sleep(0.05)

    def screenshot(self, name):
        os.makedirs(self.out, exist_ok=True)
        self.driver.save_screenshot(os.path.join(self.out, name))

    def watch_frames(self):
        """Notes the longest gap between the page's animation frames from now on (a figure for
        the report; the test does not judge it, a busy machine stretches it)."""
        self.driver.execute_script("""
            window.cwLongestFrame = 0;
            let last = performance.now();
            (function tick(now) {
              window.cwLongestFrame = Math.max(window.cwLongestFrame, now - last);
              last = now;
              requestAnimationFrame(tick);
            })(last);""")

    def longest_frame_ms(self):
        return self.driver.execute_script("return window.cwLongestFrame || 0")

    def gzip_bytes_loaded(self):
        """What the page has fetched so far, counted as a static host would send it (gzip)."""
        urls = self.driver.execute_script(
            "return [location.href].concat(performance.getEntriesByType('resource').map(e => e.name))")
        total = 0
        for url in set(urls):
            path = url.split("?")[0][len(self.url):] or "index.html"
            with open(os.path.join(self.site, path), "rb") as f:
                total += len(gzip.compress(f.read(), 9))
        return total

    def idle_cpu(self, seconds):
        """The page's CPU use over the next `seconds` of doing nothing, as fractions of one core:
        the main thread's task time (DevTools' Performance metrics) and the CPU time the renderer
        and the whole browser took (their /proc figures)."""
        self.driver.execute_cdp_cmd("Performance.enable", {})
        task0 = self.task_duration()
        procs0 = browser_cpu(self.driver.service.process.pid)
        time.sleep(seconds)
        task1 = self.task_duration()
        procs1 = browser_cpu(self.driver.service.process.pid)
        renderer = sum(t for pid, (kind, t) in procs1.items() if kind == "renderer") - sum(
            t for pid, (kind, t) in procs0.items() if kind == "renderer" and pid in procs1)
        total = sum(t for _, t in procs1.values()) - sum(
            t for pid, (_, t) in procs0.items() if pid in procs1)
        return (task1 - task0) / seconds, renderer / seconds, total / seconds

    def task_duration(self):
        metrics = self.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
        return next(m["value"] for m in metrics if m["name"] == "TaskDuration")

    def level(self):
        shown = self.shown(parent="Board")
        return next((t["text"] for t in shown if t["text"].startswith("LEVEL ")), None)


def browser_cpu(root):
    """CPU seconds of every process below `root` (chromedriver, then the browser and its
    children), by pid: (the process's type, or "browser", and its user and system time)."""
    ticks = os.sysconf("SC_CLK_TCK")
    parents, found = {}, {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                command = f.read()
        except OSError:
            continue
        parents[int(pid)] = int(fields[1])
        # Chromium rewrites its processes' titles: the type is somewhere in the one line.
        kind = re.search(rb"--type=([\w-]+)", command)
        kind = kind.group(1).decode() if kind else "browser"
        found[int(pid)] = (kind, (int(fields[11]) + int(fields[12])) / ticks)

    def below(pid):
        while pid in parents:
            pid = parents[pid]
            if pid == root:
                return True
        return False

    return {pid: value for pid, value in found.items() if below(pid)}
