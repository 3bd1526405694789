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
import traceback

import pyte

# Every wait of a test is a guard against a hang, never a measure of speed.
# Where the machine is slow (a sanitizer build, few cores, a busy machine)
# the test command scales them all by DUGOUTWISE_TIMEOUT_SCALE: the tests
# give their limits as for a quick machine, and they are scaled here, those
# of subprocess included, once for every test.
TIMEOUT_SCALE = float(os.environ.get("DUGOUTWISE_TIMEOUT_SCALE") or 1)


def seconds(limit):
    """A time limit of `limit` seconds on a quick machine, on this one."""
    return None if limit is None else limit * TIMEOUT_SCALE


def _scaled(method):
    def scaled(self, *args, timeout=None, **options):
        return method(self, *args, timeout=seconds(timeout), **options)
    return scaled


if TIMEOUT_SCALE != 1:
    subprocess.Popen.wait = _scaled(subprocess.Popen.wait)
    subprocess.Popen.communicate = _scaled(subprocess.Popen.communicate)


def processors():
    """How many processes a test that builds may run at once: as many as
    ctest counts it for (DW_TEST_PROCESSORS), at most the cores it may run
    on."""
    cores = len(os.sched_getaffinity(0))
    return max(1, min(cores, int(os.environ.get("DW_TEST_PROCESSORS") or cores)))


# x86-64 system calls a program waits in for something from outside: a
# read, a write, an open of a FIFO, a poll, a lock, a signal, a sleep.
_WAITING_CALLS = {0: "read", 1: "write", 2: "open", 7: "poll", 23: "select", 73: "flock", 128: "rt_sigtimedwait",
                  257: "openat", 270: "pselect6", 271: "ppoll", 281: "epoll_pwait", 17: "pread64", 18: "pwrite64",
                  19: "readv", 20: "writev", 72: "fcntl", 232: "epoll_wait", 437: "openat2", 35: "nanosleep",
                  230: "clock_nanosleep"}


def waiting_in(pid):
    """The system call the main thread of process `pid` waits in, by name,
    when it is asleep in one of those; else None."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
        with open("/proc/%d/syscall" % pid) as f:
            call = f.read().split()
    except OSError:
        return None
    if state != "S" or not call or not call[0].isdigit():
        return None
    return _WAITING_CALLS.get(int(call[0]))


def wait_waiting(process, program, timeout=30):
    """Waits until the subprocess.Popen `process` runs `program` (it may
    exec it) and waits there, as waiting_in tells: returns the call, or None
    when the process ended first. The limit only guards against a hang."""
    end = time.monotonic() + seconds(timeout)
    while time.monotonic() < end:
        try:
            running = os.readlink("/proc/%d/exe" % process.pid) == os.path.realpath(program)
        except OSError:
            running = False
        call = waiting_in(process.pid) if running else None
        if call is not None:
            return call
        if process.poll() is not None:
            return None
        time.sleep(0.01)
    raise AssertionError("%s (pid %d) never came to wait" % (program, process.pid))

# The console's colours as pyte names them (pyte reports 90-97 as bold plus
# the base colour).
COLOURS = ["black", "blue", "green", "cyan", "red", "magenta", "brown", "white"]
TIOCGPTN = 0x80045430


def expected_colours(attribute):
    """(foreground name, bright, background name, blink) of an attribute byte."""
    fg = attribute & 0x0F
    return (COLOURS[fg & 7], fg >= 8, COLOURS[(attribute >> 4) & 7], bool(attribute & 0x80))


def open_to_all(path):
    """Whether every folder on the way to `path` lets any user pass."""
    path = os.path.abspath(path)
    while True:
        if not os.stat(path).st_mode & 0o001:
            return False
        if path == "/":
            return True
        path = os.path.dirname(path)


def for_other_users(prefix):
    """A new folder that any user may reach (in the temporary folder, or
    /tmp where that is private), open to all; removed when the test ends."""
    base = tempfile.gettempdir()
    folder = tempfile.mkdtemp(prefix=prefix, dir=base if open_to_all(base) else "/tmp")
    os.chmod(folder, 0o755)
    atexit.register(shutil.rmtree, folder, True)
    return folder


def reachable_copy(program):
    """A copy of `program` that another user may run: the build tree may
    be in a folder only its owner may enter, as a home folder or one that
    mktemp -d made is. It is removed when the test ends."""
    copy = os.path.join(for_other_users("dw-program-"), os.path.basename(program))
    shutil.copy2(program, copy)
    os.chmod(copy, 0o755)
    return copy


_shim = []


def kill_at_shim():
    """kill_at.c built once a test, for LD_PRELOAD: see its comment."""
    if not _shim:
        folder = tempfile.mkdtemp(prefix="dw-kill-at-")
        atexit.register(shutil.rmtree, folder, True)
        built = os.path.join(folder, "kill_at.so")
        subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", built,
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "kill_at.c"), "-ldl"], check=True)
        _shim.append(built)
    return _shim[0]


def killed_at(kind, n, signal_number=signal.SIGKILL):
    """The environment of a program killed by SIGKILL (or sent another
    signal, its thread then held there) right before its n-th call of
    `kind` (kill_at.c's kinds: "write", "sync", "rename", ...)."""
    return dict(os.environ, LD_PRELOAD=kill_at_shim(), DW_KILL_AT="%s:%d" % (kind, n),
                DW_KILL_SIGNAL=str(int(signal_number)),
                ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0")


def call_counts(command, **options):
    """How many calls of each of kill_at.c's kinds a run of `command`
    makes, and the run."""
    folder = tempfile.mkdtemp(prefix="dw-kill-count-")
    counted = os.path.join(folder, "counts")
    try:
        done = subprocess.run(command, capture_output=True, timeout=120, env=dict(
            os.environ, LD_PRELOAD=kill_at_shim(), DW_KILL_COUNT=counted,
            ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"), **options)
        with open(counted) as f:
            return {kind: int(n) for kind, n in (line.split() for line in f)}, done
    finally:
        shutil.rmtree(folder, True)


def run_cases(cases, checks):
    """Runs a test's named cases: `cases` is the script's globals(), whose
    functions named case_NAME are its cases, in the order written. Given
    `--case NAME` (CMake makes one test a case, so that a failure names
    it), that one alone; else every one. A case that raises fails, and the
    others still run. Returns the exit status."""
    named = {name[5:]: function for name, function in cases.items()
             if name.startswith("case_") and callable(function)}
    chosen = list(named)
    if "--case" in sys.argv:
        chosen = [sys.argv[sys.argv.index("--case") + 1]]
        if chosen[0] not in named:
            print("no case %r; the cases: %s" % (chosen[0], ", ".join(named)))
            return 2
    for number, name in enumerate(chosen, 1):
        failed = checks.failed
        print("case %d of %d: %s" % (number, len(chosen), name), flush=True)
        try:
            named[name]()
        except Exception:  # noqa: BLE001 - told, and counted as a failure
            traceback.print_exc()
            checks.check(False, "%s raised" % name)
        if checks.failed > failed:
            print("case %s: FAILED" % name, flush=True)
    return checks.finish()


class Program:
    """The program under a pseudo-terminal of `columns` x `rows`, its screen
    read through pyte. `earlier` is what the terminal showed before it
    started. With `job_control` it runs as a job-control shell runs a job:
    in a process group of its own that has the terminal, under a parent that
    waits for it (so Ctrl-Z can stop it: the kernel ignores Ctrl-Z in a
    process group without such a parent). `command` runs the program
    another way (under prlimit, say); `stdin` is a file to read in place of
    the terminal."""

    def __init__(self, program, directory, columns=80, rows=25, earlier=b"", job_control=False, command=None,
                 stdin=None):
        self.screen = pyte.Screen(columns, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.stream.feed(earlier)
        self.raw = b""
        self.job_control = job_control
        if job_control:
            events, self.events_w = os.pipe()
        pid, fd = pty.fork()
        if pid == 0:
            try:
                os.chdir(directory)
                # The size before the program starts, so it sees it at once.
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
                if stdin is not None:
                    os.dup2(os.open(stdin, os.O_RDONLY), 0)
                if job_control:
                    self._run_job(program)
                command = command or [program]
                os.execv(command[0], command)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        # The terminal's own side, where its modes are read.
        self.slave = "/dev/pts/%d" % struct.unpack("I", fcntl.ioctl(fd, TIOCGPTN, b"\0" * 4))[0]
        self.status = None
        self.signal = None
        if job_control:
            os.close(self.events_w)
            self.events = os.fdopen(events, "r")
            self.shell_pid, self.pid = pid, int(self.events.readline().split()[1])

    def _run_job(self, program):
        """In the child: start the program as a job, report what becomes of it."""
        job = os.fork()
        if job == 0:
            os.setpgid(0, 0)
            signal.signal(signal.SIGTTOU, signal.SIG_IGN)
            os.tcsetpgrp(0, os.getpid())
            signal.signal(signal.SIGTTOU, signal.SIG_DFL)
            os.execv(program, [program])
        try:
            os.setpgid(job, job)
        except OSError:
            pass  # the job has already done it, and gone on to exec
        os.write(self.events_w, b"pid %d\n" % job)
        while True:
            _, status = os.waitpid(job, os.WUNTRACED)
            os.write(self.events_w, b"status %d\n" % status)
            if not os.WIFSTOPPED(status):
                os._exit(0)

    def _wait_status(self, block):
        """The next wait status of the program, None when there is none yet."""
        if self.job_control:
            if not block and not select.select([self.events], [], [], 0)[0]:
                return None
            status = int(self.events.readline().split()[1])
            if not os.WIFSTOPPED(status):
                os.waitpid(self.shell_pid, 0)  # it ends with the job
            return status
        pid, status = os.waitpid(self.pid, 0 if block else os.WNOHANG | os.WUNTRACED)
        return status if pid else None

    def wait_stopped(self, timeout=10):
        """Pumps until the program has stopped; returns the signal that stopped it."""
        end = time.time() + seconds(timeout)
        while time.time() < end:
            self.pump(0.1)
            status = self._wait_status(False)
            if status is not None:
                if not os.WIFSTOPPED(status):
                    raise AssertionError("the program ended instead: %r" % status)
                self.pump(0.1)
                return os.WSTOPSIG(status)
        raise AssertionError("the program did not stop")

    def resize(self, columns, rows):
        """The terminal resized, as a window is: the kernel tells the program."""
        self.screen.resize(rows, columns)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

    def _read(self, seconds):
        """Feeds the emulator with what the program sends within `seconds`, at
        most one read; False once the program can send nothing more."""
        ready, _, _ = select.select([self.fd], [], [], max(seconds, 0))
        if not ready:
            return True
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            return False
        if not data:
            return False
        self.raw += data
        self.stream.feed(data)
        return True

    def pump(self, seconds=0.2):
        """Feeds the emulator with whatever the program sent within `seconds`."""
        end = time.time() + seconds
        while time.time() < end and self._read(end - time.time()):
            pass

    def wait_until(self, ready, timeout=10):
        """Pumps until ready() holds, then a tenth of a second more for the rest
        of what was sent with it; False if it did not hold within `timeout`."""
        end = time.time() + seconds(timeout)
        while not ready():
            # Short slices: ready() may look at more than the screen.
            if time.time() >= end or not self._read(min(end - time.time(), 0.05)):
                return ready()
        self.pump(0.1)
        return True

    def wait_for(self, text, timeout=10):
        """Pumps until `text` shows somewhere on the screen."""
        if not self.wait_until(lambda: any(text in line for line in self.screen.display), timeout):
            raise AssertionError("never shown: %r\n%s" % (text, "\n".join(self.screen.display)))

    def type(self, keys):
        """Types keys; ENTER is "\\r", as a terminal sends it. What they make the
        program show is for a wait to take in."""
        os.write(self.fd, keys.encode())

    def wait_exit(self, timeout=10):
        end = time.time() + seconds(timeout)
        while time.time() < end:
            self.pump(0.1)
            status = self._wait_status(False)
            if status is not None and not os.WIFSTOPPED(status):
                self.ended_at = time.time()
                self.pump(0.1)
                # As a shell reports it: 128 + the signal for a death by one.
                self.signal = os.WTERMSIG(status) if os.WIFSIGNALED(status) else None
                code = os.waitstatus_to_exitcode(status)
                self.status = 128 - code if code < 0 else code
                return self.status
        os.kill(self.pid, signal.SIGKILL)
        raise AssertionError("the program did not end")

    def line_mode(self):
        """The terminal's own line mode and echo, as the program left them:
        (ICANON on, ECHO on)."""
        fd = os.open(self.slave, os.O_RDWR | os.O_NOCTTY)
        try:
            lflag = termios.tcgetattr(fd)[3]
        finally:
            os.close(fd)
        return (bool(lflag & termios.ICANON), bool(lflag & termios.ECHO))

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


def demo_directory(demo_command):
    directory = tempfile.mkdtemp(prefix="dw-e2e-")
    atexit.register(shutil.rmtree, directory, True)
    subprocess.run([demo_command, directory], check=True)
    return directory


def read_prn(directory):
    with open(os.path.join(directory, "prn"), "rb") as f:
        return f.read()
