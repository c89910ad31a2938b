#!/usr/bin/env python3
"""Plays the web build in headless Chromium through WebDriver: accepts the notice, traces N-E-W
with the mouse, types W, E, Enter and sees level 2; reloads and finds level 2 again; traces a
word of level 2 with touch input and sees it in the grid; saves the page at a phone's size and
at 1280x720; takes the page to fullscreen and back with F11; fails on any error in the browser's
console."""
import argparse
import json
import os
import shutil
import tempfile
import time

from web_page import Page, fail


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
page = Page(args.url, profile, args.out, args.site)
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
    # The desktop's fullscreen key takes the page to fullscreen and back.
    for wanted in (True, False):
        page.type_keys([("F11", "F11", 122)])
        page.wait_for(lambda: page.driver.execute_script(
            "return !!document.fullscreenElement") == wanted,
            "fullscreen " + ("on" if wanted else "off") + " after F11")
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
          "fetched by then, longest frame of level 1 %.0f ms)" % (
              loaded, level1, first_bytes / 1e6, longest))
finally:
    page.driver.quit()
    shutil.rmtree(profile, ignore_errors=True)
