"""How the program starts, is resized, stopped and continued, and ends on a
real terminal: what the emulated terminal shows afterwards (the screen at
the top left, nothing left over beside or below it, a message readable on a
line of its own below it, default colours) and how the program ended."""

import atexit
import os
import shutil
import signal
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Checks, Program, demo_directory  # noqa: E402

PROGRAM, DEMO_COMMAND = sys.argv[1], sys.argv[2]
checks = Checks()

TITLE_PROMPT = "Press ENTER for the Main Menu."
MENU_PROMPT = "Enter P, S, H, I, G, C, or E:"
CREDITS = "Dugoutwise Softworks, 27 Bullpen Lane, Box 9, Riverbend, NA 00000-0000"
EARLIER = b"".join(b"earlier text %02d " % n + b"=" * 104 + b"\r\n" for n in range(39))


def menu_shown(p):
    checks.text(p, 1, 1, "╔" + "═" * 77 + "╗", 0x1E)
    checks.text(p, 20, 17, MENU_PROMPT, 0x1E)
    checks.text(p, 1, 25, " " * 80, 0x1E)


def redrawn(p):
    """The menu is on the screen again, whole: nothing beside or below it, the
    cursor at its prompt."""
    return (p.text(1, 1, 1) == "╔" and p.text(20, 17, len(MENU_PROMPT)) == MENU_PROMPT
            and not any(line.strip() for line in p.screen.display[25:])
            and not any(line[80:].strip() for line in p.screen.display[:25])
            and p.cursor() == (50, 17))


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
    # A terminal that reflowed its text on the resize, and scrolled.
    p.resize(100, 30)
    p.stream.feed(b"\x1b[0m\x1b[1;1H" + (b"reflowed \xe2\x95\x91 " * 9 + b"\r\n") * 29)
    p.wait_until(lambda: redrawn(p))
    menu_shown(p)
    nothing_beside_or_below(p, "after the resize", [])
    checks.check(p.cursor() == (50, 17), "cursor after the resize %r" % (p.cursor(),))
    p.type("e\r")
    return p


def stopped_and_continued(directory):
    p = Program(PROGRAM, directory, 120, 40, job_control=True)
    at_menu(p)
    p.type("\x1a")
    stop = p.wait_stopped()
    checks.check(stop == signal.SIGTSTP, "stopped by %r" % stop)
    below_and_reset(p, "Ctrl-Z", [], allow_echo="^Z")
    # What the shell shows while the program is stopped.
    p.stream.feed(b"\r\n[1]+  Stopped                 dugoutwise\r\n$ fg\r\ndugoutwise\r\n")
    os.kill(p.pid, signal.SIGCONT)
    p.wait_until(lambda: redrawn(p))
    menu_shown(p)
    nothing_beside_or_below(p, "after the continue", [])
    checks.check(p.cursor() == (50, 17), "cursor after the continue %r" % (p.cursor(),))
    p.type("e\r")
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


def credits_shown(p):
    checks.text(p, 1, 1, CREDITS, 0x0D)


def title_shown(p):
    checks.text(p, 26, 22, "Press ENTER for the Main Menu.", 0x09)


CASES = [
    # name, run, league files, status, signal, lines below, screen, cursor
    ("start in a large terminal, then E", start_large, True, 0, None, None, credits_shown, (1, 10)),
    ("resize, then E", resized, True, 0, None, None, credits_shown, (1, 10)),
    ("Ctrl-Z, continue, then E", stopped_and_continued, True, 0, None, None, credits_shown, (1, 10)),
    ("Ctrl-C at the menu", interrupted, True, 130, signal.SIGINT, [], menu_shown, "^C"),
    ("SIGTERM at the menu", terminated, True, 143, signal.SIGTERM, [], menu_shown, None),
    # Standard output's message, then standard error's line of which file,
    # where and why.
    ("no league file", no_league, False, 1, None,
     lambda d: ["Cannot open file", "dugoutwise: cannot open dh.lgu in %s: No such file or directory" % d],
     None, None),
    ("printer full", full_printer, True, 1, None,
     lambda d: ["Cannot write printer prn: No space left on device",
                "dugoutwise: cannot write prn in %s: No space left on device" % d],
     title_shown, None),
]

for name, run, leagues, status, died_by, lines_below, screen, cursor in CASES:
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
