#!/usr/bin/env python3
"""Prints the web build's figures: what a first visit transfers before level 1 is playable
(gzip, as a static host would send it), the time from opening the page to a playable level 1
on loopback (the notice accepted at once; the game's own loading bar takes 3 s of it) and to
a returning player's main screen, and the CPU a still main screen takes in headless
Chromium. Serves build-web/site itself on 127.0.0.1:$PORT (default 8001)."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

from web_page import Page

parser = argparse.ArgumentParser(description=__doc__)
parser.add_argument("--site", default="build-web/site")
parser.add_argument("--idle-seconds", type=float, default=20)
args = parser.parse_args()
port = int(os.environ.get("PORT", "8001"))
url = "http://127.0.0.1:%d/" % port

here = os.path.dirname(os.path.abspath(__file__))
server = subprocess.Popen([sys.executable, os.path.join(here, "serve.py"), args.site,
                           "--port", str(port)], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
profile = tempfile.mkdtemp(prefix="cw-web-figures-")
page = None
try:
    for _ in range(100):
        try:
            urllib.request.urlopen(url, timeout=1)
            break
        except OSError:
            time.sleep(0.1)
    page = Page(url, profile, tempfile.gettempdir(), args.site)
    page.size(390, 844)
    started = time.monotonic()
    page.open()
    notice = time.monotonic() - started
    page.click(page.wait_for(lambda: page.shown("ACCEPT"), "notice to accept")[0])
    page.wait_for(lambda: page.level() == "LEVEL 1" and page.wheel_has("NEW"), "level 1")
    playable = time.monotonic() - started
    fetched = page.gzip_bytes_loaded()

    # A returning player past the first level's tutorial opens on the main screen; once the
    # day's gift is closed, nothing there moves.
    page.find_word("NEW", touch=False)
    page.type_keys([("w", "KeyW", 87), ("e", "KeyE", 69), ("Enter", "Enter", 13)])
    page.click(page.wait_for(lambda: page.shown("NEXT"), "level complete screen")[0])
    page.wait_for(lambda: page.level() == "LEVEL 2" and not page.shown("NEXT"), "level 2")
    reloaded = time.monotonic()
    page.driver.refresh()
    page.wait_for(lambda: page.shown("PLAY"), "the main screen")
    returning = time.monotonic() - reloaded
    while page.shown("DAILY GIFT"):
        page.type_keys([("Escape", "Escape", 27)])
        time.sleep(0.5)
    time.sleep(3)
    task, renderer, browser = page.idle_cpu(args.idle_seconds)
    print("transferred before level 1: %.2f MB gzip" % (fetched / 1e6))
    print("time to playable level 1: %.2f s (notice shown after %.2f s); a returning player's "
          "main screen after %.2f s" % (playable, notice, returning))
    print("still main screen over %.0f s: main thread busy %.2f %%, renderer process %.2f %% "
          "of a core, whole browser %.2f %%" % (args.idle_seconds, 100 * task, 100 * renderer,
                                                100 * browser))
finally:
    if page:
        page.driver.quit()
    server.terminate()
    server.wait()
    shutil.rmtree(profile, ignore_errors=True)
