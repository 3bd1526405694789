"""Runs Dugoutwise under a pseudo-terminal of 80 x 25 and reads its screen
through a terminal emulator (pyte), as a person at a terminal would see it."""

import os
import pty
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import atexit
import fcntl
import time

import pyte

# The console's colours as pyte names them (pyte reports 90-97 as bold plus
# the base colour).
COLOURS = ["black", "blue", "green", "cyan", "red", "magenta", "brown", "white"]


def expected_colours(attribute):
    """(foreground name, bright, background name, blink) of an attribute byte."""
    fg = attribute & 0x0F
    return (COLOURS[fg & 7], fg >= 8, COLOURS[(attribute >> 4) & 7], bool(attribute & 0x80))


class Program:
    def __init__(self, program, directory):
        self.screen = pyte.Screen(80, 25)
        self.stream = pyte.ByteStream(self.screen)
        self.raw = b""
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(directory)
            os.execv(program, [program])
        self.pid, self.fd = pid, fd
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.status = None
        self.signal = None

    def pump(self, seconds=0.2):
        """Feeds the emulator with whatever the program sent within `seconds`."""
        end = time.time() + seconds
        while True:
            left = end - time.time()
            if left <= 0:
                return
            ready, _, _ = select.select([self.fd], [], [], left)
            if not ready:
                return
            try:
                data = os.read(self.fd, 65536)
            except OSError:
                return
            if not data:
                return
            self.raw += data
            self.stream.feed(data)

    def wait_for(self, text, timeout=10):
        """Pumps until `text` shows somewhere on the screen."""
        end = time.time() + timeout
        while time.time() < end:
            if any(text in line for line in self.screen.display):
                self.pump(0.1)
                return
            self.pump(0.1)
        raise AssertionError("never shown: %r\n%s" % (text, "\n".join(self.screen.display)))

    def type(self, keys):
        """Types keys; ENTER is "\\r", as a terminal sends it."""
        os.write(self.fd, keys.encode())
        self.pump(0.3)

    def wait_exit(self, timeout=10):
        end = time.time() + timeout
        while time.time() < end:
            self.pump(0.1)
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.pump(0.1)
                # As a shell reports it: 128 + the signal for a death by one.
                self.signal = os.WTERMSIG(status) if os.WIFSIGNALED(status) else None
                code = os.waitstatus_to_exitcode(status)
                self.status = 128 - code if code < 0 else code
                return self.status
        os.kill(self.pid, signal.SIGKILL)
        raise AssertionError("the program did not end")

    def text(self, column, row, length):
        return self.screen.display[row - 1][column - 1:column - 1 + length]

    def cell(self, column, row):
        return self.screen.buffer[row - 1][column - 1]

    def cursor(self):
        return (self.screen.cursor.x + 1, self.screen.cursor.y + 1)


class Checks:
    """Counts checks and failures; prints one closing line."""

    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print("FAILED: " + what, flush=True)

    def text(self, program, column, row, text, attribute):
        shown = program.text(column, row, len(text))
        self.check(shown == text, "text at %d,%d: %r, expected %r" % (column, row, shown, text))
        fg, bright, bg, blink = expected_colours(attribute)
        for c in range(column, column + len(text)):
            cell = program.cell(c, row)
            # pyte keeps no blink; blink_sent() checks it in the raw output.
            got = (cell.fg, cell.bold, cell.bg)
            if got != (fg, bright, bg):
                self.check(False, "colour at %d,%d: %r, expected %r" % (c, row, got, (fg, bright, bg)))
                return
        self.passed += 1

    def blink_sent(self, program, text):
        """The SGR that selects blink came right before `text` (a cursor move between)."""
        pattern = rb"\x1b\[0;[0-9;]*;5m(\x1b\[[0-9;]*H)?" + re.escape(text.encode())
        self.check(re.search(pattern, program.raw) is not None, "blink before %r" % text)

    def finish(self):
        print("%d passed, %d failed" % (self.passed, self.failed))
        return 0 if self.failed == 0 else 1


def demo_directory(make_demo):
    directory = tempfile.mkdtemp(prefix="dw-e2e-")
    atexit.register(shutil.rmtree, directory, True)
    subprocess.run([make_demo, directory], check=True)
    return directory


def read_prn(directory):
    with open(os.path.join(directory, "prn"), "rb") as f:
        return f.read()
