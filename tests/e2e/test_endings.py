"""How the program starts, is resized, stopped and continued, and ends on a
real terminal: what the emulated terminal shows afterwards (the screen at
the top left, nothing left over beside or below it, a message readable on a
line of its own below it, default colours, the terminal's line mode and
echo back) and how the program ended."""

import atexit
import fcntl
import os
import shutil
import signal
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Checks, Program, demo_directory  # noqa: E402
import screens  # noqa: E402

PROGRAM, DEMO_COMMAND = sys.argv[1], sys.argv[2]
checks = Checks()

TITLE_PROMPT = screens.load("title").asks()
MENU_PROMPT = screens.load("menu").asks()
# Where the prompt begins, and where the cursor waits after it.
MENU_COLUMN, MENU_ROW = screens.load("menu").asks_at()
MENU_CURSOR = screens.load("menu").cursor
CREDITS = screens.load("closing").text(1, 1, 80).strip()
F_SETPIPE_SZ = 1031
with open(PROGRAM, "rb") as built:
    SANITIZED = b"__asan_init" in built.read()
EARLIER = b"".join(b"earlier text %02d " % n + b"=" * 104 + b"\r\n" for n in range(39))


def menu_shown(p):
    checks.text(p, 1, 1, "╔" + "═" * 77 + "╗", 0x1E)
    checks.text(p, MENU_COLUMN, MENU_ROW, MENU_PROMPT, 0x1E)
    checks.text(p, 1, 25, " " * 80, 0x1E)


def redrawn(p, typed):
    """The menu is on the screen again, whole, with the answer half typed:
    nothing beside or below it, the cursor after what was typed."""
    answer = MENU_PROMPT + " " + typed if typed else MENU_PROMPT
    return (p.text(1, 1, 1) == "╔" and p.text(MENU_COLUMN, MENU_ROW, len(answer)) == answer
            and not any(line.strip() for line in p.screen.display[25:])
            and not any(line[80:].strip() for line in p.screen.display[:25])
            and p.cursor() == (MENU_CURSOR[0] + len(typed), MENU_ROW))


def at_menu(p):
    p.wait_for(TITLE_PROMPT)
    p.type("\r")
    p.wait_for(MENU_PROMPT)


def start_large(directory):
    p = Program(PROGRAM, directory, 120, 40, earlier=EARLIER)
    p.wait_for(TITLE_PROMPT)
    # Nothing of the earlier text beside or below the screen.
    checks.check(all(line.strip() == "" for line in p.screen.display[25:]), "rows below the title")
    checks.check(all(line[80:].strip() == "" for line in p.screen.display), "columns beside the title")
    checks.text(p, 1, 1, "╔", 0x0D)
    checks.text(p, 26, 22, TITLE_PROMPT, 0x09)
    checks.check(p.cursor() == (56, 22), "title cursor %r" % (p.cursor(),))
    p.type("\r")
    p.wait_for(MENU_PROMPT)
    p.type("e\r")
    return p


def resized(directory):
    p = Program(PROGRAM, directory)
    at_menu(p)
    # The program reads key by key and echoes them itself.
    checks.check(p.line_mode() == (False, False), "line mode at the menu %r" % (p.line_mode(),))
    p.type("e")  # half typed
    echoed(p, "e")
    # A terminal that reflowed its text on the resize, and scrolled.
    p.resize(100, 30)
    p.stream.feed(b"\x1b[0m\x1b[1;1H" + (b"reflowed \xe2\x95\x91 " * 9 + b"\r\n") * 29)
    checks.check(p.wait_until(lambda: redrawn(p, "e")), "not redrawn after the resize")
    menu_shown(p)
    nothing_beside_or_below(p, "after the resize", [])
    half_typed_shown(p, "after the resize")
    p.type("\r")
    return p


def echoed(p, typed):
    """Waits until the menu's answer shows what was typed: a key the program
    has not read yet is not yet half typed (and Ctrl-Z throws it away)."""
    p.wait_until(lambda: p.text(MENU_COLUMN, MENU_ROW, len(MENU_PROMPT) + 1 + len(typed)) == MENU_PROMPT + " " + typed)


def half_typed_shown(p, what):
    checks.text(p, MENU_COLUMN, MENU_ROW, MENU_PROMPT + " e", 0x1E)
    checks.check(p.cursor() == (MENU_CURSOR[0] + 1, MENU_ROW), "cursor %s %r" % (what, p.cursor()))


def too_small(directory):
    """A terminal smaller than the screen shows what it needs, fitted into
    it; once large enough, the screen as usual."""
    p = Program(PROGRAM, directory, 30, 10)
    p.wait_for("x 25")
    shown = " ".join(" ".join(p.screen.display).split())
    checks.check("needs a terminal of 80 x 25 or more; this one is 30 x 10." in shown, "the notice: %r" % shown)
    checks.check(all(len(line.rstrip()) <= 30 for line in p.screen.display), "the notice is cut off")
    p.resize(80, 25)
    p.wait_for(TITLE_PROMPT)
    checks.text(p, 1, 1, "╔", 0x0D)
    checks.text(p, 26, 22, TITLE_PROMPT, 0x09)
    p.type("\r")
    p.wait_for(MENU_PROMPT)
    p.type("e")
    echoed(p, "e")
    # Smaller again at the menu: the ENTER that ends the program waits, as
    # the user cannot see what it answers; back large enough, it is taken.
    p.resize(79, 25)
    p.wait_for("this one is 79 x 25")
    p.type("\r")
    p.pump(0.5)
    checks.check(p._wait_status(False) is None, "a key taken while the terminal is too small")
    p.resize(80, 25)
    return p


def stopped_and_continued(directory):
    p = Program(PROGRAM, directory, 120, 40, job_control=True)
    at_menu(p)
    p.type("e")  # half typed
    echoed(p, "e")
    p.type("\x1a")
    stop = p.wait_stopped()
    checks.check(stop == signal.SIGTSTP, "stopped by %r" % stop)
    below_and_reset(p, "Ctrl-Z", [])
    checks.check("^Z" not in "".join(p.screen.display), "^Z shown")
    checks.check(p.line_mode() == (True, True), "line mode while stopped %r" % (p.line_mode(),))
    # What the shell shows while the program is stopped.
    p.stream.feed(b"\r\n[1]+  Stopped                 dugoutwise\r\n$ fg\r\ndugoutwise\r\n")
    os.kill(p.pid, signal.SIGCONT)
    checks.check(p.wait_until(lambda: redrawn(p, "e")), "not redrawn after the continue")
    menu_shown(p)
    nothing_beside_or_below(p, "after the continue", [])
    half_typed_shown(p, "after the continue")
    checks.check(p.line_mode() == (False, False), "line mode after the continue %r" % (p.line_mode(),))
    p.type("\r")
    return p


def interrupted(directory):
    p = Program(PROGRAM, directory, 120, 40)
    at_menu(p)
    p.type("\x03")
    return p


def terminated(directory):
    p = Program(PROGRAM, directory, 120, 40)
    at_menu(p)
    os.kill(p.pid, signal.SIGTERM)
    return p


def fifo_printer(directory):
    """prn a FIFO whose reader takes nothing, with room for one page only: a
    printer gone offline. The reader is open, so the program's open goes on."""
    path = os.path.join(directory, "prn")
    os.mkfifo(path)
    reader = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
    fcntl.fcntl(reader, F_SETPIPE_SZ, 4096)
    atexit.register(os.close, reader)


def blocked_printer(directory, end):
    """The season statistics (more than a page) handed to a printer that
    takes no more, then the program ended by `end`."""
    fifo_printer(directory)
    p = Program(PROGRAM, directory, 120, 40)
    at_menu(p)
    p.type("s\r")
    p.wait_for("Which team do you want to use (0 exits)?")
    p.type("1\r")
    p.pump(0.3)
    end(p)
    return p


def interrupt(p):
    p.type("\x03")


def terminate(p):
    os.kill(p.pid, signal.SIGTERM)


def blocked_open(directory):
    """prn a FIFO no one reads: the open waits, before anything is drawn."""
    os.mkfifo(os.path.join(directory, "prn"))
    p = Program(PROGRAM, directory, 120, 40)
    p.pump(0.5)
    terminate(p)
    return p


def out_of_memory(directory):
    """Standard input a file of a thousand million bytes without a line end,
    the program given 200 MB to run in: it ends as a failed run does."""
    path = os.path.join(directory, "endless")
    with open(path, "wb") as f:
        f.truncate(1 << 30)
    return Program(PROGRAM, directory, 120, 40, stdin=path,
                   command=["/usr/bin/prlimit", "--as=%d" % (200 << 20), PROGRAM])


def no_league(directory):
    p = Program(PROGRAM, directory, 120, 40)
    p.wait_for(TITLE_PROMPT)
    p.type("\r")
    return p


def full_printer(directory):
    """The printer gets its first bytes (ESC g) before the title screen's read."""
    os.symlink("/dev/full", os.path.join(directory, "prn"))
    return Program(PROGRAM, directory, 120, 40)


def nothing_beside_or_below(p, what, lines_below, allow_echo=None):
    """Rows 26 on hold `lines_below` and then nothing; columns 81 on nothing."""
    below = [line.rstrip() for line in p.screen.display[25:]]
    want = lines_below + [""] * (len(below) - len(lines_below))
    if allow_echo and below[len(lines_below)] == allow_echo:
        want[len(lines_below)] = allow_echo  # the terminal's own echo, after the end
    checks.check(below == want, "%s: below the screen %r" % (what, below[:3]))
    beside = [line[80:].strip() for line in p.screen.display[:25]]
    checks.check(not any(beside), "%s: beside the screen %r" % (what, [b for b in beside if b][:2]))


def below_and_reset(p, what, lines_below, allow_echo=None):
    nothing_beside_or_below(p, what, lines_below, allow_echo)
    attrs = p.screen.cursor.attrs
    checks.check((attrs.fg, attrs.bg, attrs.bold) == ("default", "default", False),
                 "%s: colours left %r" % (what, (attrs.fg, attrs.bg, attrs.bold)))
    row = 26 + len(lines_below)
    ok = p.cursor() == (1, row) or (allow_echo and p.cursor() == (1 + len(allow_echo), row))
    checks.check(ok, "%s: cursor %r, want the start of row %d" % (what, p.cursor(), row))


def chooser_shown(p):
    checks.text(p, 18, 22, "Which team do you want to use (0 exits)?  1", 0x1E)


def nothing_shown(p):
    checks.check(all(line.strip() == "" for line in p.screen.display), "something was drawn")


def credits_shown(p):
    checks.text(p, 1, 1, CREDITS, 0x0D)


def title_shown(p):
    checks.text(p, 26, 22, TITLE_PROMPT, 0x09)


CASES = [
    # name, run, league files, status, signal, lines below, screen, cursor
    ("start in a large terminal, then E", start_large, True, 0, None, None, credits_shown, (1, 10)),
    ("resize, then E", resized, True, 0, None, None, credits_shown, (1, 10)),
    ("a small terminal, then large enough, then E", too_small, True, 0, None, None, credits_shown, (1, 10)),
    ("Ctrl-Z, continue, then E", stopped_and_continued, True, 0, None, None, credits_shown, (1, 10)),
    ("Ctrl-C at the menu", interrupted, True, 130, signal.SIGINT, [], menu_shown, "^C"),
    ("SIGTERM at the menu", terminated, True, 143, signal.SIGTERM, [], menu_shown, None),
    # A wait for the printer gives way to them as a prompt does.
    ("Ctrl-C while the printer takes nothing", lambda d: blocked_printer(d, interrupt), True, 130,
     signal.SIGINT, [], chooser_shown, "^C"),
    ("SIGTERM while the printer takes nothing", lambda d: blocked_printer(d, terminate), True, 143,
     signal.SIGTERM, [], chooser_shown, None),
    ("SIGTERM while the printer's open waits", blocked_open, True, 143, signal.SIGTERM, None, nothing_shown,
     (1, 1)),
    # Standard output's message, then standard error's line of which file,
    # where and why.
    ("no league file", no_league, False, 1, None,
     lambda d: ["Cannot open file", "dugoutwise: cannot open dh.lgu in %s: No such file or directory" % d],
     None, None),
    # The sanitizers need far more address space than the limit leaves.
    ("an answer longer than memory holds", out_of_memory, True, 1, None, ["dugoutwise: out of memory"],
     title_shown, None) if not SANITIZED else None,
    ("printer full", full_printer, True, 1, None,
     lambda d: ["Cannot write printer prn: No space left on device",
                "dugoutwise: cannot write prn in %s: No space left on device" % d],
     title_shown, None),
]

for name, run, leagues, status, died_by, lines_below, screen, cursor in filter(None, CASES):
    if leagues:
        directory = demo_directory(DEMO_COMMAND)
    else:
        directory = tempfile.mkdtemp(prefix="dw-empty-")
        atexit.register(shutil.rmtree, directory, True)
    if callable(lines_below):
        lines_below = lines_below(directory)
    p = run(directory)
    got = p.wait_exit()
    checks.check(got == status and p.signal == died_by,
                 "%s: status %r, signal %r (want %r, %r)" % (name, got, p.signal, status, died_by))
    checks.check(p.line_mode() == (True, True), "%s: line mode left %r" % (name, p.line_mode()))
    if screen:
        screen(p)
    if lines_below is None:
        nothing_beside_or_below(p, name, [])
        checks.check(p.cursor() == cursor, "%s: cursor %r, want %r" % (name, p.cursor(), cursor))
        attrs = p.screen.cursor.attrs
        checks.check((attrs.fg, attrs.bg) == ("default", "default"), "%s: colours left" % name)
    else:
        below_and_reset(p, name, lines_below, allow_echo=cursor)

sys.exit(checks.finish())
