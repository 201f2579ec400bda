#!/usr/bin/python3
"""The page's figures, measured in one run in headless Chromium beside the
native converter: how soon the page is ready, the size of its files
compressed, the example strip from the press of the button to the download
offered, and all of Unifont's plane 0 to a 1,048,576-word MIF, the
conversion alone, in the page and natively. In the page, that is the time of
the command's main, reading its input from and writing its output to the
module's in-memory folder, the preview apart; natively, the whole process of
the same command line, its files in a folder in memory (tmpfs), so that
neither waits for a disk.
  TOLVANE_WEB_SITE=build/web/site TOLVANE_CONVERT=build/linux/tolvane-convert tests/web/measure.py"""
import gzip
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_support  # noqa: E402
from page_support import Page  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
UNIFONT = "/usr/share/unifont/unifont.hex"


def main():
    compressed = sum(len(gzip.compress(path.read_bytes(), 9))
                     for path in pathlib.Path(page_support.SITE).iterdir() if path.is_file())
    print("the page's files: %d bytes compressed by gzip -9" % compressed)
    page = Page()
    try:
        readies = []
        for _ in range(5):
            page.open()
            readies.append(int(page.browser.execute_script("return document.body.dataset.readyMs")))
        print("ready to convert: %d ms after the page began to load (median of 5: %s)" %
              (statistics.median(readies), readies))
        answered = []
        page.fill([os.path.join(ROOT, "examples", "glyphs.bmp")], {})
        for _ in range(5):
            page.convert()
            answered.append(float(page.browser.find_element("id", "messages").get_attribute("data-answered-ms")))
        print("the example strip: the download offered %.1f ms after the press (median of 5: %s)" %
              (statistics.median(answered), answered))
        page.fill([UNIFONT], {"chars": "0-0xFFFF"})
        in_page = []
        for _ in range(3):
            page.convert()
            in_page.append(float(page.browser.find_element("id", "messages").get_attribute("data-converted-ms")))
        command = page.command()
        downloaded = page.download()[1]
    finally:
        page.close()
    memory = "/dev/shm" if os.path.isdir("/dev/shm") else None
    with tempfile.TemporaryDirectory(dir=memory) as folder:
        native = []
        page_support.run_native(command, [UNIFONT], folder)
        for _ in range(5):
            started = time.perf_counter()
            run = page_support.run_native(command, [], folder)
            native.append((time.perf_counter() - started) * 1000)
            assert run.returncode == 0, run.stderr
        with open(os.path.join(folder, "unifont.mif"), "rb") as mif:
            written = mif.read()
        assert downloaded == written, "the page's MIF is not the native one"
        words = sum(1 for line in written.split(b"\n") if line.startswith(b"\t"))
    print("Unifont's plane 0 to a %d-word MIF (%s):\n"
          "  in the page, the command's main: best %.0f ms, median %.0f ms of 3 (%s; the first grows the"
          " module's memory, which the others find grown)\n"
          "  natively, the whole process, its files in %s: best %.0f ms, median %.0f ms of 5 (%s; each a"
          " fresh process, its memory new)\n"
          "  the page takes %.1f times the native time, best to best (%.1f median to median)" %
          (words, command, min(in_page), statistics.median(in_page), ", ".join("%.0f" % t for t in in_page),
           memory or "a temporary folder", min(native), statistics.median(native),
           ", ".join("%.0f" % t for t in native), min(in_page) / min(native),
           statistics.median(in_page) / statistics.median(native)))


if __name__ == "__main__":
    main()
