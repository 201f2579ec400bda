"""scripts/with-display: a display of the command's own, beside servers whose
lock files it cannot see, closed to clients without its cookie, stopped when
the command ends; and a failure that says so when none starts.
    with_display_test.py SOURCE_DIR"""

import os
import socket
import subprocess
import sys
import tempfile
import unittest

WITH_DISPLAY = os.path.join(sys.argv.pop(1) if __name__ == "__main__" else ".", "scripts", "with-display")


def abstract_socket(number):
    """The socket an X server of this display listens on in Linux's abstract
    namespace, which a chroot shares with the system around it."""
    return f"\0/tmp/.X11-unix/X{number}"


def hold(number):
    """A listening socket in display `number`'s place, as a server that lives
    in another root would hold it; nothing when something holds it already."""
    held = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        held.bind(abstract_socket(number))
    except OSError:
        held.close()
        return None
    held.listen(1)
    return held


def is_free(number):
    held = hold(number)
    if held:
        held.close()
    return held is not None and not os.path.exists(f"/tmp/.X{number}-lock")


class WithDisplay(unittest.TestCase):
    def run_script(self, *args, env=None):
        return subprocess.run([WITH_DISPLAY, *args], capture_output=True, text=True, timeout=120, env=env)

    def test_the_display_is_its_own_beside_servers_out_of_sight_and_ends_with_the_command(self):
        # The first two displays that are free here, held as by servers in a
        # clean root: their lock files are not in this /tmp.
        free = [number for number in range(64) if is_free(number)][:2]
        held = [hold(number) for number in free]
        self.addCleanup(lambda: [each.close() for each in held if each])
        self.assertTrue(all(held), free)
        # Its own server answers with its cookie, and refuses a client without it.
        result = self.run_script("sh", "-c", 'xdpyinfo >/dev/null && echo "$DISPLAY $XAUTHORITY" && '
                                 "! XAUTHORITY=/dev/null xdpyinfo >/dev/null 2>&1")
        self.assertEqual(result.returncode, 0, result.stderr)
        display, authority = result.stdout.split()
        number = int(display.removeprefix(":"))
        self.assertNotIn(number, free)
        # Stopped, and its cookie gone, once the command has ended.
        self.assertTrue(is_free(number), display)
        self.assertFalse(os.path.exists(authority))

    def test_the_commands_exit_code_is_its_own(self):
        for code in (0, 1, 7):
            with self.subTest(code):
                self.assertEqual(self.run_script("sh", "-c", f"exit {code}").returncode, code)

    def test_no_display_is_told_and_the_command_not_run(self):
        with tempfile.TemporaryDirectory() as folder:
            server = os.path.join(folder, "Xvfb")
            with open(server, "w") as f:
                f.write("#!/bin/sh\necho 'Fatal server error: no screens found' >&2\nexit 1\n")
            os.chmod(server, 0o755)
            ran = os.path.join(folder, "ran")
            env = dict(os.environ, PATH=folder + os.pathsep + os.environ["PATH"])
            result = self.run_script("touch", ran, env=env)
            self.assertEqual((result.returncode, result.stdout), (1, ""))
            self.assertEqual(result.stderr, "  Fatal server error: no screens found\n"
                             "with-display: no display: Xvfb ended before it took connections, saying what is above\n")
            self.assertFalse(os.path.exists(ran))


if __name__ == "__main__":
    unittest.main()
