#!/usr/bin/env python3
"""Plays the web build in headless Chromium through WebDriver: accepts the notice, traces N-E-W
with the mouse, types W, E, Enter and sees level 2; reloads and finds level 2 again; traces a
word of level 2 with touch input and sees it in the grid; saves the page at a phone's size and
at 1280x720; fails on any error in the browser's console."""
import argparse
import gzip
import json
import os
import shutil
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

TIMEOUT = 60  # seconds any one expected screen may take on a busy machine


def fail(message):
    print("web-test: FAIL: " + message)
    sys.exit(1)


class Page:
    def __init__(self, url, profile):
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
        self.errors = []
        self.traces = 0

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
        """Traces the word until the grid shows it: a trace made while the level is still
        coming in (its entrance, the tutorial's hand) is not taken, as it would not be from a
        player's hand either."""
        for _ in range(6):
            self.traces += 1
            self.trace(word, touch)
            if self.poll(lambda: self.grid_shows(word), 5):
                return
        self.screenshot("failure.png")
        fail(word + " never showed in the grid")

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
        wheel = self.shown(parent="BtnChar")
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
        os.makedirs(args.out, exist_ok=True)
        self.driver.save_screenshot(os.path.join(args.out, name))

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
            path = url.split("?")[0][len(args.url):] or "index.html"
            with open(os.path.join(args.site, path), "rb") as f:
                total += len(gzip.compress(f.read(), 9))
        return total

    def level(self):
        shown = self.shown(parent="Board")
        return next((t["text"] for t in shown if t["text"].startswith("LEVEL ")), None)


DATA_DIR = "/home/web_user/.local/share/crosswheel"


def save_store_files(page):
    """The files of the data folder (the save store's records, the device key they are read
    with) as the page's file system holds them: name -> bytes."""
    return page.driver.execute_script("""
        const folder = arguments[0], files = {};
        for (const name of FS.readdir(folder)) {
          const path = folder + '/' + name;
          if (FS.isFile(FS.stat(path).mode)) files[name] = Array.from(FS.readFile(path)).join(',');
        }
        return files;""", DATA_DIR)


def check_save_store_kept(page, before):
    """After a reload the save store is back from the browser's storage: the same record files
    and the same device key, and nothing put aside as unreadable."""
    after = save_store_files(page)
    if not before.get("device_id") or after.get("device_id") != before["device_id"]:
        fail("the device key did not survive the reload")
    stores = [name for name in before if name not in ("device_id", "crosswheel.lock")]
    if not stores or any(name not in after for name in stores):
        fail("the save store did not survive the reload: %s -> %s" % (sorted(before), sorted(after)))
    if any(".unreadable" in name for name in after):
        fail("the save store was unreadable after the reload: %s" % sorted(after))


def level_answers(level):
    with open(os.path.join(args.assets, "levels", "base_level_group_0_1.json")) as f:
        record = json.load(f)["lv_%d" % level]
    return [entry.split(",")[3] for entry in record["e"]]


parser = argparse.ArgumentParser(description=__doc__)
parser.add_argument("--url", default="http://127.0.0.1:8000/")
parser.add_argument("--assets", required=True, help="the game's committed assets folder")
parser.add_argument("--out", required=True, help="folder for the screenshots")
parser.add_argument("--site", required=True, help="the served folder, to size what was fetched")
args = parser.parse_args()

profile = tempfile.mkdtemp(prefix="cw-web-test-")
page = Page(args.url, profile)
try:
    page.size(390, 844)
    loaded = page.open()
    accept = page.wait_for(lambda: page.shown("ACCEPT"), "notice to accept")[0]
    accepted = time.monotonic()
    page.click(accept)
    page.wait_for(lambda: page.level() == "LEVEL 1", "level 1")
    level1 = time.monotonic() - accepted
    time.sleep(1)  # the first level's pictures arrive
    first_bytes = page.gzip_bytes_loaded()
    page.watch_frames()
    page.find_word("NEW", touch=False)
    page.type_keys([("w", "KeyW", 87), ("e", "KeyE", 69), ("Enter", "Enter", 13)])
    page.click(page.wait_for(lambda: page.shown("NEXT"), "level complete screen")[0])
    page.wait_for(lambda: page.level() == "LEVEL 2" and not page.shown("NEXT"), "level 2")
    time.sleep(1.5)  # the level's entrance ends
    page.screenshot("level2-390x844.png")
    longest = page.longest_frame_ms()
    page.size(1280, 720)
    time.sleep(1.5)  # the next still frame draws at the new size
    page.screenshot("level2-1280x720.png")
    page.size(390, 844)
    page.collect_console()

    saves = save_store_files(page)
    page.driver.refresh()
    # A returning player starts on the main screen, which names the level to play; the day's
    # gift may be offered over it first (Escape closes it, as on the desktop).
    page.wait_for(lambda: page.shown("LEVEL 2") and page.shown("PLAY"), "level 2 after a reload")
    while page.shown("DAILY GIFT"):
        page.type_keys([("Escape", "Escape", 27)])
        time.sleep(0.5)
    check_save_store_kept(page, saves)
    page.click(page.shown("PLAY")[0])
    page.wait_for(lambda: page.level() == "LEVEL 2", "level 2's board after a reload")
    word = level_answers(2)[0]
    page.find_word(word, touch=True)
    page.collect_console()
    if page.errors:
        fail("errors in the console: " + "; ".join(page.errors))
    print("web-test: ok (first screen in %.1f s, level 1 %.1f s after the notice, %.1f MB gzip "
          "fetched by then, longest frame of level 1 %.0f ms, %d traces for 2 words)" % (
              loaded, level1, first_bytes / 1e6, longest, page.traces))
finally:
    page.driver.quit()
    shutil.rmtree(profile, ignore_errors=True)
