"""scripts/run web: builds the page and serves the built site on 127.0.0.1
with Python's http.server, printing the URL, until it is stopped."""
import os
import re
import signal
import socket
import subprocess
import time
import unittest
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SITE = os.environ["TOLVANE_WEB_SITE"]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class RunWebTest(unittest.TestCase):
    def test_serves_the_built_site_on_the_loopback(self):
        port = free_port()
        run = subprocess.Popen([os.path.join(ROOT, "scripts", "run"), "web"], cwd=ROOT, text=True,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True,
                               env={**os.environ, "TOLVANE_WEB_PORT": str(port)})
        try:
            url = None
            for line in run.stdout:
                found = re.search(r"http://127\.0\.0\.1:(\d+)/", line)
                if found:
                    url = found.group(0)
                    break
            self.assertEqual(url, "http://127.0.0.1:%d/" % port)
            # The server may take a moment to listen after the URL is printed.
            for attempt in range(50):
                try:
                    with urllib.request.urlopen(url + "tolvane-convert.wasm", timeout=5) as answer:
                        served, kind = answer.read(), answer.headers["Content-Type"]
                    break
                except OSError:
                    if attempt == 49:
                        raise
                    self.assertIsNone(run.poll(), "scripts/run web ended")
                    time.sleep(0.1)
            with open(os.path.join(SITE, "tolvane-convert.wasm"), "rb") as built:
                self.assertEqual(served, built.read())
            self.assertEqual(kind, "application/wasm")
            with urllib.request.urlopen(url, timeout=5) as answer:
                self.assertIn(b'<script src="page.js"', answer.read())
            # Only the loopback: the port is not open on the machine's own address on its network.
            with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as route:
                try:
                    route.connect(("192.0.2.1", 9))  # chooses the address, sends nothing
                    own = route.getsockname()[0]
                except OSError:
                    own = None
            if own and not own.startswith("127."):
                with socket.socket() as other:
                    other.settimeout(2)
                    self.assertNotEqual(other.connect_ex((own, port)), 0, own)
        finally:
            os.killpg(run.pid, signal.SIGTERM)
            run.wait(timeout=10)
            run.stdout.close()


if __name__ == "__main__":
    unittest.main()
