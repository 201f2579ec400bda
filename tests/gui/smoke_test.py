#!/usr/bin/python3
"""Drives the real Tolvane by keystrokes, as a user does: load a strip,
save its MIF under the proposed name, exit. Then checks the file with srec_cat.

smoke_test.py COMMAND... (the native Tolvane, or Wine's runner with Tolvane.exe)"""
import os
import subprocess
import sys
import tempfile
import time

from PIL import Image


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.strip()


def wait_for(condition, what, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.2)
    sys.exit(f"timed out waiting for {what}")


def focused():
    return xdotool("getwindowfocus")


def visible_windows(name="."):
    return set(xdotool("search", "--onlyvisible", "--name", name).split())


def new_window(before, name="."):
    """A visible window that was not there before."""
    return (visible_windows(name) - before or {None}).pop()


def keys(*names):
    for name in names:
        xdotool("key", "--clearmodifiers", name)
        time.sleep(0.3)


def main():
    command = sys.argv[1:]
    under_wine = command[-1].lower().endswith(".exe")
    with tempfile.TemporaryDirectory(prefix="tolvane-smoke-") as folder:
        strip = Image.new("1", (512, 16), 1)
        for x in range(0, 512, 5):
            strip.putpixel((x, x % 16), 0)
        bmp = os.path.join(folder, "strip.bmp")
        strip.save(bmp)
        # Wine shows the host's files on drive Z:.
        typed_bmp = "Z:" + bmp.replace("/", "\\") if under_wine else bmp

        # Other programs may have windows on the same display.
        before = visible_windows()
        tolvane = subprocess.Popen(command)
        try:
            main_window = wait_for(lambda: new_window(before, "^Tolvane$"), "the window")
            xdotool("windowfocus", "--sync", main_window)

            def run_dialog(letter, *typing):
                before = visible_windows()
                keys("alt+f", letter)
                dialog = wait_for(lambda: new_window(before), "the dialog")
                xdotool("windowfocus", "--sync", dialog)
                time.sleep(0.5)
                for text in typing:
                    xdotool("type", "--delay", "20", text)
                keys("Return")
                wait_for(lambda: dialog not in visible_windows(), "the dialog to close")
                xdotool("windowfocus", "--sync", main_window)

            run_dialog("l", typed_bmp)
            run_dialog("s")  # the proposed name

            keys("alt+f", "x")
            code = tolvane.wait(timeout=30)
        finally:
            if tolvane.poll() is None:
                tolvane.kill()
        if code != 0:
            sys.exit(f"exit code {code}")

        mif = os.path.join(folder, "strip.mif")
        with open(mif, "rb") as f:
            first_line = f.readline()
        if first_line != b"-- " + typed_bmp.encode() + b"\r\n":
            sys.exit(f"comment line {first_line!r}")
        data = subprocess.run(["srec_cat", mif, "-MIF", "-o", "-", "-binary"], capture_output=True, check=True).stdout
        words = [data[i] | data[i + 1] << 8 for i in range(0, len(data), 2)]
        expected = [sum(1 << y for y in range(16) if strip.getpixel((x, y)) == 0) for x in range(512)]
        if words != expected:
            sys.exit("the memory image differs from the strip")
        print("loaded, saved and exited by keystrokes; the MIF holds the strip")


if __name__ == "__main__":
    main()
