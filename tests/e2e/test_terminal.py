"""End to end on a real terminal emulator: title screen, main menu, the flow
"xc" on the title screen, the standings in prn, the exit status."""

import os
import re
import sys
import termios

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Checks, Program, demo_directory, read_prn  # noqa: E402
from league_files import disabled_list, printer_bytes, read_league, schedule, standings  # noqa: E402
import screens  # noqa: E402
import team_files  # noqa: E402

PROGRAM, DEMO_COMMAND = sys.argv[1], sys.argv[2]
checks = Checks()


TITLE_PROMPT = screens.load("title").asks()
MENU_PROMPT = screens.load("menu").asks()
# Where the prompt begins, and where the cursor waits after it.
MENU_COLUMN, MENU_ROW = screens.load("menu").asks_at()
MENU_CURSOR = screens.load("menu").cursor


def at_menu(directory):
    """The program started in `directory`, past the title screen."""
    p = Program(PROGRAM, directory)
    p.wait_for(TITLE_PROMPT)
    p.type("\r")
    p.wait_for(MENU_PROMPT)
    return p


def spine():
    directory = demo_directory(DEMO_COMMAND)
    leagues = [read_league(os.path.join(directory, n)) for n in ("dh.lgu", "nondh.lgu")]
    p = Program(PROGRAM, directory)
    p.wait_for(TITLE_PROMPT)
    screens.check(checks, p, "title")
    checks.blink_sent(p, "DUGOUTWISE 1.0")

    # x ends the title's wait; c is the menu's first answer.
    p.type("xc\r")
    p.wait_for(MENU_PROMPT)
    screens.check(checks, p, "menu")

    p.type("e\r")
    status = p.wait_exit()
    checks.check(status == 0, "exit status %r" % status)
    screens.check(checks, p, "closing")
    prn = read_prn(directory)
    checks.check(prn == b"\x1bg" + printer_bytes(standings(leagues)) + b"\x1bP",
                 "prn holds ESC g, the standings, ESC P: %r" % prn[:200])


def chooser():
    directory = demo_directory(DEMO_COMMAND)
    leagues = [read_league(os.path.join(directory, n)) for n in ("dh.lgu", "nondh.lgu")]
    p = at_menu(directory)
    p.type("s\r")
    p.wait_for("Which team do you want to use (0 exits)?")
    names = [n.decode("cp437") or "Not Available" for n in leagues[0]["team_name"]]
    checks.text(p, 17, 4, "%2d.  %-14s      %2d.  %-14s" % (
        1, names[0], 17, leagues[1]["team_name"][0].decode("cp437")), 0x1E)
    checks.text(p, 17, 19, " 16.  Not Available"[1:], 0x1E)
    screens.check(checks, p, "teams")
    p.type("33\r")
    answered = "Which team do you want to use (0 exits)?  33"
    p.wait_until(lambda: p.text(18, 22, len(answered)) == answered)
    checks.text(p, 18, 22, answered, 0x1E)
    p.type("\r")
    p.wait_for("That team does not exist")
    screens.check(checks, p, "no_such_team")
    p.type("\r")
    p.wait_for("Which team do you want to use (0 exits)?")
    p.type("0\r")
    status = p.wait_exit()
    checks.check(status == 0, "chooser 0 exit status %r" % status)
    checks.check(read_prn(directory) == b"\x1bg", "chooser 0 leaves ESC g alone in prn")


def interrupted():
    """Ctrl-C leaves the terminal in its default colours with the cursor shown."""
    directory = demo_directory(DEMO_COMMAND)
    p = at_menu(directory)
    p.type("c\r")
    # Ctrl-C is a signal at once, whatever the program has still to read.
    p.wait_until(lambda: read_prn(directory).endswith(b"\r\n\f"))
    p.type("\x03")
    status = p.wait_exit()
    checks.check(status == 130, "Ctrl-C exit status %r" % status)
    checks.check(p.raw.endswith(b"\x1b[0m\x1b[?25h"), "terminal restored: %r" % p.raw[-20:])
    checks.check(read_prn(directory).endswith(b"\r\n\f"), "the standings stay in prn")


def editing_keys():
    """Keys that send escape sequences (arrows, Home, End, function keys,
    Delete, the Escape key alone) enter nothing of the answer; Backspace,
    Ctrl-U and Ctrl-W edit it as the terminal's line mode did."""
    directory = demo_directory(DEMO_COMMAND)
    leagues = [read_league(os.path.join(directory, n)) for n in ("dh.lgu", "nondh.lgu")]
    p = at_menu(directory)
    def answer_shown(typed):
        p.wait_until(lambda: p.text(MENU_COLUMN, MENU_ROW, len(MENU_PROMPT) + 3) == MENU_PROMPT + " " + typed)

    # Each batch ends with a key that shows, so a wait can tell it was read.
    p.type("\x1b[A\x1b[D\x1b[H\x1b[F\x1bOP\x1b[[A\x1b[15~\x1b[3~\x1b[1;5Cx")
    answer_shown("x ")
    p.type("\x7f")
    answer_shown("  ")
    checks.text(p, MENU_COLUMN, MENU_ROW, MENU_PROMPT + "   ", 0x1E)
    checks.check(p.cursor() == MENU_CURSOR, "cursor after the keys %r" % (p.cursor(),))
    p.type("stats\x15go on\x17\x17x")
    answer_shown("x ")  # the x after them: all of them read
    p.type("\x7f")
    answer_shown("  ")
    checks.text(p, MENU_COLUMN, MENU_ROW, MENU_PROMPT + "   ", 0x1E)
    p.type("\x1b")  # Escape alone, then a key a moment later
    p.pump(0.3)  # longer than a sequence's bytes are ever apart
    p.type("c")
    answer_shown("c ")
    checks.text(p, MENU_COLUMN, MENU_ROW, MENU_PROMPT + " c ", 0x1E)
    checks.check(p.cursor() == (MENU_CURSOR[0] + 1, MENU_ROW), "cursor after c %r" % (p.cursor(),))
    p.type("\r")
    p.wait_for(MENU_PROMPT)
    p.type("e\r")
    checks.check(p.wait_exit() == 0, "editing keys: exit status")
    checks.check(read_prn(directory) == b"\x1bg" + printer_bytes(standings(leagues)) + b"\x1bP",
                 "editing keys: the answer was not c")


def passed_through(modes):
    """The control keys a terminal's line mode of these modes puts in the
    line as they are: all but its special keys (the signals', the editing
    ones, the end of input, the line's ends, flow control), ESC (which
    begins the sequences that enter nothing) and ^H (which the program
    takes as Backspace, whichever of ^H and ^? a keyboard sends)."""
    iflag, lflag, cc = modes[0], modes[3], modes[6]
    special = [termios.VERASE, termios.VKILL, termios.VEOF, termios.VEOL, termios.VEOL2]
    if lflag & termios.ISIG:
        special += [termios.VINTR, termios.VQUIT, termios.VSUSP]
    if lflag & termios.IEXTEN:
        special += [termios.VWERASE, termios.VLNEXT, termios.VREPRINT]
    if iflag & termios.IXON:
        special += [termios.VSTART, termios.VSTOP]
    taken = {ord(cc[i]) for i in special} - {0} | {0x0A, 0x0D, 0x1B, 0x08, 0x7F}
    return [k for k in range(0x20) if k not in taken]


def typed_as_the_line_mode_types_it():
    """Every key the terminal's own line mode put in the line stays in the
    answer as typed: an answer led by a Tab, a blank or any such control key
    names no action at the menu, and prints nothing. Each shows as the line
    mode echoed it: a Tab as the move to the next tab stop, over cells left
    as they were; any other as ^ and its letter. A UTF-8 character is shown
    as its glyph, and erased whole."""
    directory = demo_directory(DEMO_COMMAND)
    leagues = [read_league(os.path.join(directory, n)) for n in ("dh.lgu", "nondh.lgu")]
    # The modes a terminal starts with, as the program's started: it sets
    # its own while it runs.
    master, slave = os.openpty()
    modes = termios.tcgetattr(slave)
    os.close(master)
    os.close(slave)
    keys = passed_through(modes)
    checks.check(0x09 in keys and 0x01 in keys and 0x03 not in keys, "passed through: %r" % keys)
    p = at_menu(directory)

    def answer(typed, shown, cursor):
        p.type(typed)
        done = p.wait_until(lambda: p.text(50, 17, len(shown)) == shown and p.cursor() == cursor)
        checks.check(done, "%r: %r at the prompt, the cursor at %r" % (typed, p.text(50, 17, 10), p.cursor()))
        checks.text(p, 20, 17, MENU_PROMPT + " " + shown, 0x1E)
        p.type("\r")
        # The menu drawn again: the answer named nothing.
        p.wait_until(lambda: p.text(50, 17, 12) == " " * 12 and p.cursor() == (50, 17))

    answer("\tc", " " * 7 + "c", (58, 17))
    answer("\t", " " * 7, (57, 17))
    answer(" c", " c", (52, 17))
    for key in keys:
        if key != 0x09:
            answer(chr(key) + "c", "^" + chr(key ^ 0x40) + "c", (53, 17))
    # A UTF-8 character: its glyph, erased whole; one code page 437 lacks
    # shows as "?".
    answer("\u00e9c", "\u00e9c", (52, 17))
    answer("\u20ac", "?", (51, 17))
    p.type("\u00e9\u20ac")
    p.wait_until(lambda: p.text(50, 17, 2) == "\u00e9?")
    p.type("\x7f\x7fc")
    p.wait_until(lambda: p.text(50, 17, 2) == "c " and p.cursor() == (51, 17))
    checks.text(p, 20, 17, MENU_PROMPT + " c  ", 0x1E)
    p.type("\r")
    p.wait_for(MENU_PROMPT)
    p.type("e\r")
    checks.check(p.wait_exit() == 0, "typed keys: exit status")
    checks.check(read_prn(directory) == b"\x1bg" + printer_bytes(standings(leagues)) + b"\x1bP",
                 "typed keys: an answer led by a control key printed a report, or c did not")


def end_of_input():
    """Ctrl-D at the menu ends the program through the exit sequence."""
    directory = demo_directory(DEMO_COMMAND)
    p = at_menu(directory)
    p.type("\x04")
    status = p.wait_exit()
    checks.check(status == 0, "Ctrl-D exit status %r" % status)
    checks.check(read_prn(directory) == b"\x1bg\x1bP", "Ctrl-D: prn %r" % read_prn(directory))
    screens.check(checks, p, "closing")


def patch(path, fields):
    """Writes bytes over a file at their offsets."""
    data = bytearray(open(path, "rb").read())
    for offset, value in fields.items():
        data[offset:offset + len(value)] = value
    open(path, "wb").write(bytes(data))


def every_report():
    """S, H, B and P for one demo team, then I and G: prn matches reports
    built from the files independently of the program."""
    directory = demo_directory(DEMO_COMMAND)
    # Names that hold printer commands (ESC C 1 sets the page length, a form
    # feed breaks the page), line ends, a tab, a rub-out and code page 437
    # letters: every control byte must reach prn as "?".
    team_file = read_league(os.path.join(directory, "dh.lgu"))["team_file"][3].decode()
    patch(os.path.join(directory, "dh.lgu"), {225: b"\x1bC\x01Har\x0cbor\r\n\x7f\xe9"})
    patch(os.path.join(directory, team_file + ".tms"),
          {0: b"Port\x1bC\x01\xc7shby\x0c\0", 20: b"\x07Bell\x7f\xe4\0", 32: b"\t\x0cTab\0", 43: b"\x09"})
    leagues = [read_league(os.path.join(directory, n)) for n in ("dh.lgu", "nondh.lgu")]
    team = team_files.read_team(os.path.join(directory, team_file + ".tms"))
    p = Program(PROGRAM, directory)
    p.wait_for(TITLE_PROMPT)
    p.type("\r")
    for keys in ["s", "H", "b", "P"]:
        p.wait_for(MENU_PROMPT)
        p.type(keys + "\r")
        p.wait_for("Which team do you want to use (0 exits)?")
        p.type("4\r")
    p.wait_for(MENU_PROMPT)
    p.type("i\r")
    for answers in [["4"], ["h", "3"], ["F", "1"]]:
        p.wait_for(MENU_PROMPT)
        p.type("g\r")
        p.wait_for(screens.load("schedule").asks())
        screens.check(checks, p, "schedule")
        for answer in answers:
            p.type(answer + "\r")
    p.wait_for(MENU_PROMPT)
    p.type("e\r")
    checks.check(p.wait_exit() == 0, "reports run exit status")

    def injured(base):
        t = team_files.read_team(os.path.join(directory, base.decode() + ".tms"))
        return (t["name"].encode("latin-1"),
                [(q["name1"].encode("latin-1"), q["name2"].encode("latin-1"), q["dl"]) for q in t["players"]])

    args = (team["players"], team["pitchers"], team["name"])
    expected = (b"\x1bg"
                + team_files.season(*args).encode("latin-1")
                + team_files.historical(*args).encode("latin-1")
                + team_files.ratings(*args).encode("latin-1")
                + team_files.rotation_report(team["players"], team["lineup"]).encode("latin-1")
                + disabled_list(leagues, injured)
                + schedule(leagues, 131, 213) + schedule(leagues, 153, 183) + schedule(leagues, 7, 30)
                + b"\x1bP")
    prn = read_prn(directory)
    expected = printer_bytes(expected)
    if prn != expected:
        at = next((i for i in range(min(len(prn), len(expected))) if prn[i] != expected[i]), None)
        start = max(at - 40, 0) if at is not None else -80
        checks.check(False, "every report: prn differs at %r: %r vs %r" % (
            at, prn[start:start + 80], expected[start:start + 80]))
    else:
        checks.check(True, "every report")


def injection():
    """Names holding ESC, CSI, OSC and BEL reach the terminal as glyphs only."""
    directory = demo_directory(DEMO_COMMAND)
    path = os.path.join(directory, "dh.lgu")
    data = bytearray(open(path, "rb").read())

    def field(offset, size, value):
        data[offset:offset + size] = value.ljust(size, b"\0")

    field(2, 8, b"\x1b[5m\x1bc")
    field(17, 13, b"\x1b[2Jgone")
    field(225, 14, b"\x1b[31mRED\x07")
    field(239, 14, b"\x1b]0;owned\x07")
    field(253, 14, b"\x9b2J\r\n\x08\x7f")
    open(path, "wb").write(bytes(data))
    p = at_menu(directory)
    p.type("s\r")
    p.wait_for("Which team do you want to use (0 exits)?")
    checks.text(p, 20, 2, "   ←[5m←c League", 0x1E)
    checks.text(p, 22, 4, "←[31mRED•     ", 0x1E)
    checks.text(p, 22, 5, "←]0;owned•    ", 0x1E)
    checks.text(p, 22, 6, "¢2J♪◙◘⌂       ", 0x1E)
    p.type("1\r")
    status = p.wait_exit()
    checks.check(status == 1, "missing team file status %r" % status)
    checks.check(any("Cannot open file ←[2Jgone.tms" in line for line in p.screen.display),
                 "the message shows the name as glyphs")
    # Only the program's own sequences: cursor moves, colours, the cursor shown.
    stray = re.sub(rb"\x1b\[(\d+;\d+H|0(;\d+)*m|\?25h)", b"", p.raw)
    controls = sorted({b for b in stray if b < 0x20 and b not in (0x0A, 0x0D)} | (
        {0x7F} if 0x7F in stray else set()))
    checks.check(not controls, "control bytes reached the terminal: %r" % controls)


spine()
injection()
every_report()
chooser()
interrupted()
editing_keys()
typed_as_the_line_mode_types_it()
end_of_input()
sys.exit(checks.finish())
