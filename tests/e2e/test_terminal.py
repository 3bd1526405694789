"""End to end on a real terminal emulator: title screen, main menu, the flow
"xc" on the title screen, the standings in prn, the exit status."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Checks, Program, demo_directory, read_prn  # noqa: E402
from league_files import printer_bytes, read_league, standings  # noqa: E402

PROGRAM, MAKE_DEMO = sys.argv[1], sys.argv[2]
checks = Checks()


def frame(p, attribute):
    checks.text(p, 1, 1, "╔" + "═" * 77 + "╗", attribute)
    checks.text(p, 1, 24, "╚" + "═" * 77 + "╝", attribute)
    for row in range(2, 24):
        checks.text(p, 1, row, "║", attribute)
        checks.text(p, 79, row, "║", attribute)
    for row in range(1, 26):
        checks.text(p, 80, row, " ", attribute)
    checks.text(p, 1, 25, " " * 80, attribute)


def spine():
    directory = demo_directory(MAKE_DEMO)
    leagues = [read_league(os.path.join(directory, n)) for n in ("dh.lgu", "nondh.lgu")]
    p = Program(PROGRAM, directory)
    p.wait_for("Press ENTER for the Main Menu.")
    frame(p, 0x0D)
    checks.text(p, 35, 10, "WELCOME TO", 0x0E)
    checks.text(p, 33, 13, "DUGOUTWISE 1.0", 0x8C)
    checks.blink_sent(p, "DUGOUTWISE 1.0")
    checks.text(p, 39, 15, "by", 0x0A)
    checks.text(p, 30, 17, "Dugoutwise Software", 0x09)
    checks.text(p, 29, 18, "27 Bullpen Lane", 0x09)
    checks.text(p, 28, 19, "Riverbend, NA 00000", 0x09)
    checks.text(p, 26, 22, "Press ENTER for the Main Menu.", 0x09)
    checks.check(p.cursor() == (56, 22), "title cursor %r" % (p.cursor(),))

    # x ends the title's wait; c is the menu's first answer.
    p.type("xc\r")
    p.wait_for("Enter P, S, H, I, G, C, or E:")
    frame(p, 0x1E)
    for column, row, text in [
        (25, 5, "     Do you want to print the: "),
        (20, 7, "[P]itching Rotation/Lineup information"),
        (20, 8, "[S]tatistical Information"),
        (20, 9, "[H]istorical Stats"),
        (20, 10, "[I]njury Report"),
        (20, 11, "[G]ames Scheduled"),
        (20, 12, "[C]urrent Standings"),
        (20, 13, "[E]xit the program"),
        (20, 17, "Enter P, S, H, I, G, C, or E: "),
    ]:
        checks.text(p, column, row, text, 0x1E)
    checks.check(p.cursor() == (50, 17), "menu cursor %r" % (p.cursor(),))

    p.type("e\r")
    status = p.wait_exit()
    checks.check(status == 0, "exit status %r" % status)
    checks.text(p, 1, 1, "Dugoutwise Software, 27 Bullpen Lane, Riverbend, NA 00000", 0x0D)
    checks.check(p.cursor() == (1, 10), "closing cursor %r" % (p.cursor(),))
    prn = read_prn(directory)
    checks.check(prn == b"\x1bg" + printer_bytes(standings(leagues)) + b"\x1bP",
                 "prn holds ESC g, the standings, ESC P: %r" % prn[:200])


spine()
sys.exit(checks.finish())
