#!/usr/bin/python3
"""Takes a picture of the web page in headless Chromium, the example strip
converted to $readmemh with its words drawn, into docs/web.png; the page is
the one the web preset built, served here as scripts/run serves it. The
picture is saved only once two in a row look the same; otherwise the old
one stays. scripts/screenshot web runs it after building."""
import os
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
os.environ.setdefault("TOLVANE_WEB_SITE", os.path.join(root, "build", "web", "site"))
os.environ.setdefault("TOLVANE_CONVERT", os.path.join(root, "build", "web", "no-native-converter"))
sys.path.insert(0, os.path.join(root, "tests", "web"))
from page_support import Page  # noqa: E402

picture = os.path.join(root, "docs", "web.png")
page = Page()
try:
    page.browser.set_window_size(1300, 1100)
    page.fill([os.path.join(root, "examples", "glyphs.bmp")],
              {"format": "mem", "glyph": "8x16", "layout": "rows", "annotate": True})
    page.browser.execute_script("document.getElementById('zoom').value = '1'")
    page.convert()
    page.browser.execute_script("window.scrollTo(0, 0)")
    if not page.download():
        sys.exit("scripts/screenshot: the page offered no download; %s is left as it was" % picture)
    looks = [page.browser.get_screenshot_as_png() for _ in range(2)]
    if looks[0] != looks[1]:
        sys.exit("scripts/screenshot: the page did not settle; %s is left as it was" % picture)
finally:
    page.close()
with open(picture + ".new", "wb") as new:
    new.write(looks[1])
os.replace(picture + ".new", picture)
print("wrote", picture)
