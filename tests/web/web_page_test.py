#!/usr/bin/env python3
"""The browser version's page in headless Chromium, opened from file:// and from a local
server: keys clicked on the face give the dots `zr480 run --lcd` gives for the same keys, the
history, lesson links, the state kept between visits and exchanged with the desktop's state
file, captures.

Usage: web_page_test.py --page build/web --zr480 BIN/zr480 --firmware BIN/kq30_demo.sim
"""
import argparse
import pathlib
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser import POLL, Browser, StaticServer  # noqa: E402

from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

ARGS = None
STATE_SIZE = 34816


def headless_dots(captions, state_in=None, state_out=None):
    """The panel after clicking `captions` 200 ms apart in `zr480 run`, rows joined by '/'."""
    command = [ARGS.zr480, "run", ARGS.firmware, "--lcd",
               "--until-ms", str(300 + 200 * len(captions) + 1500)]
    for index, caption in enumerate(captions):
        command += ["--key", f"{caption}@{300 + 200 * index}"]
    if state_in:
        command += ["--state-in", str(state_in)]
    if state_out:
        command += ["--state-out", str(state_out)]
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return "/".join(out.split())


def png_size(path):
    data = path.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    return struct.unpack(">II", data[16:24])


def wait_for_file(folder, suffix, timeout=10):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = [p for p in folder.iterdir() if p.name.endswith(suffix)]
        if found:
            return found[0]
        time.sleep(0.1)
    raise AssertionError(f"no {suffix} file was downloaded")


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = StaticServer(ARGS.page)
        cls.browser = Browser()
        cls.file_url = pathlib.Path(ARGS.page).resolve().as_uri() + "/"

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def open_fresh(self, query="", base=None):
        """The page with nothing kept from an earlier visit: the storage is emptied from the
        help page, which shares the page's origin and runs no script."""
        base = base or self.server.url
        self.browser.driver.get(base + "aide.html")
        self.browser.driver.execute_script("localStorage.clear();")
        self.browser.requests()  # forget the help page's
        self.browser.open(base + "index.html" + query)

    def assertDotsMatch(self, captions, rows=range(18)):
        expected = headless_dots(captions)
        shown = self.browser.wait_for_dots(expected, rows)
        for row in rows:
            self.assertEqual(shown.split("/")[row], expected.split("/")[row],
                             f"row {row} after {' '.join(captions)}")


class LoadingTest(PageTest):
    def check_only_local_requests(self, base):
        requests = self.browser.requests()
        self.assertTrue(requests)
        foreign = [url for url in requests
                   if not url.startswith((base, "blob:", "data:"))]
        self.assertEqual(foreign, [])
        self.assertEqual(self.browser.console_errors(), [])

    def test_page_starts_from_a_disk_and_from_a_local_server_with_nothing_else(self):
        for base in (self.file_url, self.server.url):
            with self.subTest(base=base):
                self.open_fresh(base=base)
                self.assertDotsMatch([])
                # The key pictures of the history load too.
                self.browser.click_keys(["7"])
                self.assertEqual(self.browser.history(), [[self.browser.key_of("7"), 1, True]])
                self.check_only_local_requests(base)


class KeysTest(PageTest):
    def test_clicked_keys_show_what_the_headless_runner_shows(self):
        # The quiz's question is drawn at random from the times of the key presses: only its
        # verdict and score (the result line) are the same. 999 answers no question.
        cases = [
            ("arithmetic", "1 2 + 7 =", range(18)),
            ("priorities and decimals", "1 0 - 4 / 8 =", range(18)),
            ("fractions", "1 n/d 2 + 1 n/d 3 =", range(18)),
            ("mixed and improper fractions", "7 n/d 4 = F2Abc", range(18)),
            ("memory", "7 ->M Clear 2 + 5 MRC =", range(18)),
            ("a double key", "5 5 x 5 5 =", range(18)),
            ("quiz", "Game 9 9 9 =", range(9, 18)),
        ]
        for name, keys, rows in cases:
            with self.subTest(name):
                self.open_fresh()
                self.browser.click_keys(keys.split())
                self.assertDotsMatch(keys.split(), rows)

    def test_history_shows_each_key_and_counts_runs_of_a_direction_key(self):
        self.open_fresh()
        keys = "1 + 2 = up up down".split()
        self.browser.click_keys(keys)
        key = self.browser.key_of
        self.assertEqual(self.browser.history(),
                         [[key("1"), 1, True], [key("+"), 1, True], [key("2"), 1, True],
                          [key("="), 1, True], [key("up"), 2, True], [key("down"), 1, True]])
        self.browser.driver.find_element(By.ID, "effacer-historique").click()
        self.assertEqual(self.browser.history(), [])

    def test_lesson_link_plays_its_keys_once_the_calculator_is_on(self):
        keys = ["1", "+", "2", "=", "(-)", "3", "="]
        encoded = ",".join(urllib.parse.quote(key, safe="") for key in keys)
        for base in (self.file_url, self.server.url):
            with self.subTest(base=base):
                self.open_fresh(f"?touches={encoded}&cadence=120", base=base)
                WebDriverWait(self.browser.driver, 10, POLL).until(lambda d: d.execute_script(
                    "return document.getElementById('application').dataset.lecon === 'jouee';"))
                WebDriverWait(self.browser.driver, 10, POLL).until(
                    lambda d: self.browser.history_clicks() == len(keys))
                self.assertDotsMatch(keys)

    def test_lesson_link_with_an_unknown_key_plays_nothing_and_says_so(self):
        self.open_fresh("?touches=1,%2B,douze")
        message = self.browser.driver.find_element(By.ID, "message")
        self.assertTrue(message.is_displayed())
        self.assertIn("douze", message.text)
        time.sleep(0.5)
        self.assertEqual(self.browser.history(), [])


class StateTest(PageTest):
    def test_state_survives_a_reload(self):
        self.open_fresh()
        keys = "6 x 7 = ->M".split()
        self.browser.click_keys(keys)
        expected = headless_dots(keys)
        self.assertEqual(self.browser.wait_for_dots(expected), expected)
        time.sleep(1.5)  # the page keeps the state at most once a second
        self.browser.driver.refresh()
        self.browser.wait_ready()
        self.assertEqual(self.browser.wait_for_dots(expected), expected)
        # And the memory came back with it.
        self.browser.click_keys(["Clear", "MRC", "="])
        self.assertDotsMatch(keys + ["Clear", "MRC", "="])

    def test_exported_state_restores_in_the_headless_runner_and_the_reverse(self):
        recall = ["Clear", "MRC", "="]
        self.open_fresh()
        keys = "2 n/d 3 x 6 = ->M".split()
        self.browser.click_keys(keys)
        self.assertDotsMatch(keys)
        self.browser.driver.find_element(By.ID, "exporter").click()
        exported = wait_for_file(self.browser.downloads, ".QuillonState")
        time.sleep(0.3)  # the download's last bytes
        self.assertEqual(exported.stat().st_size, STATE_SIZE)
        self.assertEqual(headless_dots([], state_in=exported), self.browser.dots())
        # The memory went with it.
        self.browser.click_keys(recall)
        self.assertEqual(self.browser.wait_for_dots(headless_dots(recall, state_in=exported)),
                         headless_dots(recall, state_in=exported))

        with tempfile.TemporaryDirectory() as folder:
            saved = pathlib.Path(folder) / "runner.QuillonState"
            runner_keys = "9 ->M 4 5 / 9 =".split()
            runner_dots = headless_dots(runner_keys, state_out=saved)
            self.browser.driver.find_element(By.ID, "fichier-etat").send_keys(str(saved))
            self.assertEqual(self.browser.wait_for_dots(runner_dots), runner_dots)
            self.browser.click_keys(recall)
            self.assertDotsMatch(runner_keys + recall)

    def test_a_file_that_is_no_state_is_refused_with_a_message(self):
        self.open_fresh()
        self.browser.click_keys(["8", "="])
        shown = self.browser.wait_for_dots(headless_dots(["8", "="]))
        with tempfile.TemporaryDirectory() as folder:
            wrong = pathlib.Path(folder) / "notes.QuillonState"
            wrong.write_bytes(b"pas un etat")
            self.browser.driver.find_element(By.ID, "fichier-etat").send_keys(str(wrong))
            message = self.browser.driver.find_element(By.ID, "message")
            WebDriverWait(self.browser.driver, 5, POLL).until(lambda d: message.is_displayed())
            self.assertIn("34 816", message.text)
        self.assertEqual(self.browser.dots(), shown)


class ScreenTest(PageTest):
    def test_capture_downloads_a_png_and_copy_puts_one_on_the_clipboard(self):
        self.browser.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"],
            "origin": self.server.url.rstrip("/")})
        self.open_fresh()
        self.browser.click_keys("3 x 3 =".split())
        self.browser.driver.find_element(By.ID, "capturer").click()
        picture = wait_for_file(self.browser.downloads, ".png")
        time.sleep(0.3)
        self.assertEqual(png_size(picture), (359, 128))

        self.browser.driver.find_element(By.ID, "copier").click()
        copied = self.browser.driver.execute_async_script("""
            const done = arguments[0];
            setTimeout(async () => {
                const out = [];
                for (const item of await navigator.clipboard.read()) {
                    for (const type of item.types) {
                        const bitmap = await createImageBitmap(await item.getType(type));
                        out.push([type, bitmap.width, bitmap.height]);
                    }
                }
                done(out);
            }, 500);""")
        self.assertEqual(copied, [["image/png", 359, 128]])

    def test_full_screen_and_resizing_keep_both_displays_drawn_and_the_keys_working(self):
        driver = self.browser.driver
        # A window smaller than the screen, as a page beside others.
        size = driver.get_window_size()
        driver.set_window_size(900, 700)
        self.addCleanup(driver.set_window_size, size["width"], size["height"])
        self.open_fresh()
        def large_width():
            return driver.find_element(By.ID, "grand-ecran").size["width"]
        def face_display_drawn():  # the panel covers the whole canvas: no pixel left clear
            return driver.execute_script("""
                const canvas = document.getElementById('petit-ecran');
                const pixels = canvas.getContext('2d')
                    .getImageData(0, 0, canvas.width, canvas.height).data;
                for (let i = 3; i < pixels.length; i += 4)
                    if (pixels[i] !== 255) return false;
                return true;""")
        normal = large_width()
        driver.set_window_size(920, 700)  # the same scales: nothing to draw again
        time.sleep(0.3)
        self.assertEqual(large_width(), normal)
        self.assertTrue(face_display_drawn())
        driver.find_element(By.ID, "plein-ecran").click()
        WebDriverWait(driver, 5, POLL).until(lambda d: "presentation" in d.find_element(
            By.ID, "application").get_attribute("class"))
        WebDriverWait(driver, 5, POLL).until(lambda d: large_width() > normal)
        keys = "7 x 8 =".split()
        self.browser.click_keys(keys)
        self.assertDotsMatch(keys)
        self.assertTrue(face_display_drawn())
        driver.find_element(By.ID, "quitter-plein-ecran").click()
        WebDriverWait(driver, 5, POLL).until(lambda d: large_width() == normal)
        self.assertNotIn("presentation",
                         driver.find_element(By.ID, "application").get_attribute("class"))
        time.sleep(0.3)
        self.assertTrue(face_display_drawn())


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--page", required=True, type=pathlib.Path)
    parser.add_argument("--zr480", required=True)
    parser.add_argument("--firmware", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
