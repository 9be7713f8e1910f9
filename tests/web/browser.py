"""Headless Chromium for the browser version's tests and measurements: a fresh profile, no
network beyond what the page asks for, downloads into a folder, the page's requests and
console recorded; and a local static server for the page's folder."""
import functools
import http.server
import json
import pathlib
import shutil
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
# Often enough to see both phases of the blinking cursor (250 ms each).
POLL = 0.05


class Browser:
    """One headless Chromium with its own profile and download folder."""

    def __init__(self, width=1366, height=768, screen=None):
        """`screen`: the (width, height) of the screen full screen fills (default: the
        window's size)."""
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="pebblecast-chromium-"))
        self.downloads = self.folder / "downloads"
        self.downloads.mkdir()
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--no-first-run", "--disable-default-apps",
                         "--disable-dev-shm-usage", "--hide-scrollbars",
                         f"--window-size={width},{height}",
                         "--screen-info={%dx%d}" % (screen or (width, height)),
                         f"--user-data-dir={self.folder / 'profile'}"):
            options.add_argument(argument)
        options.add_experimental_option("prefs", {
            "download.default_directory": str(self.downloads),
            "download.prompt_for_download": False,
        })
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": str(self.downloads)})

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.folder, ignore_errors=True)

    def open(self, url):
        """Opens the page and waits until the calculator is on and shows its first screen."""
        self.driver.get(url)
        self.wait_ready()

    def wait_ready(self):
        WebDriverWait(self.driver, 20, POLL).until(lambda d: d.execute_script(
            "const a = document.getElementById('application');"
            "return a.dataset.etat === 'prete' &&"
            " document.getElementById('grand-ecran').dataset.dots.includes('#');"))

    def dots(self):
        return self.driver.find_element(By.ID, "grand-ecran").get_attribute("data-dots")

    def key_of(self, caption):
        return self.driver.execute_script("return Pebblecast.Face.keyOfCaption(arguments[0]);",
                                          caption)

    def click_keys(self, captions):
        """Clicks the face's keys with the mouse, as a teacher would, and waits until the
        history shows every click."""
        before = self.history_clicks()
        for caption in captions:
            key = self.key_of(caption)
            assert key >= 0, caption
            self.driver.find_element(By.CSS_SELECTOR, f"button.touche[data-touche='{key}']").click()
        WebDriverWait(self.driver, 20, POLL).until(
            lambda d: self.history_clicks() == before + len(captions))

    def history(self):
        """The history's entries: (key, count, picture loaded) each, once every picture has
        loaded or failed to (for at most 10 s)."""
        try:
            WebDriverWait(self.driver, 10, POLL).until(lambda d: d.execute_script(
                "return Array.from(document.querySelectorAll('#historique-liste img'))"
                ".every((img) => img.complete);"))
        except TimeoutException:  # the pictures still loading show as not loaded
            pass
        return self.history_now()

    def history_now(self):
        return self.driver.execute_script("""
            return Array.from(document.querySelectorAll('#historique-liste li'), (li) => {
                const badge = li.querySelector('.compte');
                const img = li.querySelector('img');
                return [Number(li.dataset.touche), badge ? Number(badge.textContent) : 1,
                        img.complete && img.naturalWidth === 69 && img.naturalHeight === 54];
            });""")

    def history_clicks(self):
        return sum(count for _, count, _ in self.history_now())

    def wait_for_dots(self, expected, rows=range(18), timeout=10):
        """Waits until the large display shows `expected` (rows joined by '/') in `rows`;
        returns what it showed last, which a blinking cursor may change at any time."""
        def shown(dots):
            return [dots.split("/")[row] for row in rows]
        want = shown(expected)
        last = [self.dots()]

        def matches(_):
            last[0] = self.dots()
            return shown(last[0]) == want
        try:
            WebDriverWait(self.driver, timeout, POLL).until(matches)
        except TimeoutException:  # the caller's comparison says what differs
            pass
        return last[0]

    def requests(self):
        """The URLs the page and its worker asked for since the last call."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls

    def console_errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] == "SEVERE"]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class StaticServer:
    """`python3 -m http.server -d FOLDER` on a free local port, in a thread."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=str(folder))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()
