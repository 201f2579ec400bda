"""The web page in headless Chromium, served from this machine by a server
that answers only for the site's own files and records every request, and
the native tolvane-convert to hold its outputs against.

The site's folder is TOLVANE_WEB_SITE, the native converter TOLVANE_CONVERT."""
import base64
import json
import functools
import http.server
import os
import shlex
import shutil
import subprocess
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

SITE = os.environ["TOLVANE_WEB_SITE"]
CONVERT = os.path.abspath(os.environ["TOLVANE_CONVERT"])
SITE_FILES = set(os.listdir(SITE))


class SiteServer:
    """The site on 127.0.0.1, on a free port; a request for anything else is
    answered 404 and kept in `strays`."""

    def __init__(self):
        self.strays = []
        owner = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def do_GET(self):
                name = self.path.split("?")[0].lstrip("/") or "index.html"
                if name not in SITE_FILES:
                    owner.strays.append(self.path)
                    self.send_error(404)
                    return
                super().do_GET()

            def log_message(self, *args):
                pass

        Handler.extensions_map = {**Handler.extensions_map, ".wasm": "application/wasm", ".js": "text/javascript"}
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                       functools.partial(Handler, directory=SITE))
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def start_browser(profile, memory_pages=None):
    """Chromium, headless; with `memory_pages`, a WebAssembly memory of at
    most that many 64 KiB pages, as on a machine that has no more to give."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--user-data-dir=" + profile, "--window-size=1200,900"]:
        options.add_argument(argument)
    if memory_pages:
        options.add_argument("--js-flags=--wasm-max-mem-pages=%d" % memory_pages)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    # Every request the page makes, whatever its host, is in the performance log.
    options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class Page:
    """One browser on the page, for a test class."""

    def __init__(self, memory_pages=None):
        self.folder = tempfile.mkdtemp(prefix="tolvane-web-")
        self.server = SiteServer()
        self.browser = start_browser(os.path.join(self.folder, "profile"), memory_pages)
        self.browser.set_script_timeout(120)
        # The browser's own start-up pages are no requests of the page's.
        self.browser.get("about:blank")
        self.requested()
        self.open()

    def open(self):
        self.browser.get(self.server.url)
        WebDriverWait(self.browser, 30).until(lambda b: b.execute_script("return document.body.dataset.ready"))

    def close(self):
        self.browser.quit()
        self.server.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def requested(self):
        """The URLs of every request made since the last call."""
        urls = []
        for entry in self.browser.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls

    def fill(self, paths, options):
        """Resets the form, then sets it as a user would: the files, each
        select and field by the option's name, each checkbox."""
        self.browser.execute_script("document.getElementById('form').reset()")
        self.browser.find_element(By.ID, "files").send_keys("\n".join(os.path.abspath(p) for p in paths))
        names = [os.path.basename(p) for p in paths]
        WebDriverWait(self.browser, 10).until(
            lambda b: b.find_element(By.ID, "chosen").text == "Chosen: " + ", ".join(names))
        for name, value in options.items():
            element = self.browser.find_element(By.CSS_SELECTOR, '#form [name="%s"]' % name)
            if element.tag_name == "select":
                Select(element).select_by_value(value)
            elif element.get_attribute("type") == "checkbox":
                if bool(value) != element.is_selected():
                    element.click()
            else:
                element.clear()
                element.send_keys(value)

    def convert(self):
        """Presses the button and waits for the end: the messages, the status."""
        self.browser.find_element(By.ID, "convert").click()
        WebDriverWait(self.browser, 120).until(
            lambda b: b.find_element(By.ID, "messages").get_attribute("data-done") == "1")
        return self.messages()

    def messages(self):
        """The messages shown, each as (its kind, its text)."""
        return [(line.get_attribute("class"), line.text)
                for line in self.browser.find_elements(By.CSS_SELECTOR, "#messages p")]

    def command(self):
        return self.browser.find_element(By.ID, "command").text

    def download(self):
        """The download link's file name and the bytes behind it, or None where there is no link."""
        links = self.browser.find_elements(By.ID, "download")
        if not links:
            return None
        encoded = self.browser.execute_async_script("""
            const done = arguments[0];
            fetch(document.getElementById('download').href).then(r => r.arrayBuffer()).then(buffer => {
              let text = '';
              for (const byte of new Uint8Array(buffer)) text += String.fromCharCode(byte);
              done(btoa(text));
            });""")
        return links[0].get_attribute("download"), base64.b64decode(encoded)

    def preview_pixels(self, tiles=None):
        """The preview's width, height and the RGBA bytes of its tiles, those
        numbered `tiles` or all, each scrolled into view and drawn first."""
        if tiles is None:
            tiles = range(self.browser.execute_script("return document.querySelectorAll('#preview canvas').length"))
        pixels = b""
        for tile in tiles:
            self.browser.execute_script("document.querySelectorAll('#preview canvas')[arguments[0]].scrollIntoView()",
                                        tile)
            WebDriverWait(self.browser, 10).until(lambda b: b.execute_script(
                "return document.querySelectorAll('#preview canvas')[arguments[0]].dataset.drawn", tile))
            encoded = self.browser.execute_script("""
                const canvas = document.querySelectorAll('#preview canvas')[arguments[0]];
                const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
                let text = '';
                for (let i = 0; i < data.length; i += 8192)
                  text += String.fromCharCode.apply(null, data.subarray(i, i + 8192));
                return btoa(text);""", tile)
            pixels += base64.b64decode(encoded)
        width, height = self.browser.execute_script(
            "const p = document.getElementById('preview'); return [Number(p.dataset.width), Number(p.dataset.height)]")
        return width, height, pixels

    def run_in_page(self, args):
        """Runs the page's converter directly with `args`: its status, output and messages."""
        return self.browser.execute_async_script("""
            const done = arguments[1];
            ask({kind: 'run', args: arguments[0], output: null}).then(r => done([r.status, r.stdout, r.stderr]));""",
                                                 args)


def run_native(command_line, paths, folder):
    """Runs a command line as the page shows it, `tolvane-convert` being the
    native converter, in `folder` holding copies of `paths`."""
    os.makedirs(folder, exist_ok=True)
    for path in paths:
        shutil.copy(path, folder)
    words = shlex.split(command_line)
    assert words[0] == "tolvane-convert", command_line
    return subprocess.run([CONVERT] + words[1:], cwd=folder, capture_output=True)
