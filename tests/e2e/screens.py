"""The screens the tests expect, kept once in tests/screens/ (NAME.screen),
which the shell's C++ tests read and, with DW_UPDATE_SCREENS=1, make:
every cell's glyph and colour, and where the cursor is. tests/screens/README.md
says how they are laid out."""

import os

from harness import expected_colours

FOLDER = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "screens")


class Screen:
    def __init__(self, name):
        self.name = name
        self.rows, self.colours, self.legend, self.cursor = [], [], {}, None
        with open(os.path.join(FOLDER, name + ".screen"), encoding="utf-8") as f:
            for line in f.read().split("\n"):
                if not line or line.startswith("#"):
                    continue
                if line.startswith("cursor "):
                    column, row = line.split()[1:]
                    self.cursor = (int(column), int(row))
                elif line.startswith("colours "):
                    for word in line.split()[1:]:
                        self.legend[word[0]] = int(word[2:], 16)
                elif line.startswith("|") and line.endswith("|"):
                    (self.rows if len(self.rows) < 25 else self.colours).append(line[1:-1])

    def text(self, column, row, length):
        return self.rows[row - 1][column - 1:column - 1 + length]

    def asks(self):
        """What the screen asks where the cursor waits: its row's words up to
        the cursor, without the frame."""
        column, row = self.cursor
        return self.rows[row - 1][:column - 1].strip("║ ")

    def asks_at(self):
        """The column and row where what the screen asks begins."""
        row = self.cursor[1]
        return self.rows[row - 1].index(self.asks()) + 1, row


def load(name):
    return Screen(name)


def check(checks, program, name):
    """The program's screen is the one the file holds: every glyph, every
    colour (pyte keeps no blink: blink_sent() checks it in the raw output)
    and the cursor."""
    screen = load(name)
    for row in range(1, 26):
        shown = program.text(1, row, 80)
        checks.check(shown == screen.rows[row - 1],
                     "%s, row %d: %r, expected %r" % (name, row, shown, screen.rows[row - 1]))
    wrong = []
    for row in range(1, 26):
        for column in range(1, 81):
            fg, bright, bg, _ = expected_colours(screen.legend[screen.colours[row - 1][column - 1]])
            cell = program.cell(column, row)
            if (cell.fg, cell.bold, cell.bg) != (fg, bright, bg):
                wrong.append((column, row))
    checks.check(not wrong, "%s: colours differ at %r" % (name, wrong[:5]))
    checks.check(program.cursor() == screen.cursor, "%s: cursor %r, expected %r" % (name, program.cursor(), screen.cursor))
