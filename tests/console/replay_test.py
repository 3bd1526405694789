"""The terminal console's bytes, replayed into the pyte terminal emulator,
show the screen model cell for cell: every character, its colours and blink,
and the cursor. Each case is replayed twice: update after update on one
emulator, as a terminal gets them (the console's own echo of every typed
line among them), and each screen drawn whole on a fresh emulator.

    replay_test.py CONSOLE_FRAMES
"""

import subprocess
import sys

import pyte

COLOURS = ["black", "blue", "green", "cyan", "red", "magenta", "brown", "white"]


class Screen(pyte.Screen):
    """pyte keeps no blink; here it keeps it as the underline, which the
    console never asks for."""

    def select_graphic_rendition(self, *attrs, **kwargs):
        attrs = tuple({5: 4, 25: 24}.get(a, a) for a in attrs)
        super().select_graphic_rendition(*attrs, **kwargs)


def emulator():
    screen = Screen(80, 25)
    return screen, pyte.ByteStream(screen)


def parse_model(cursor, cells):
    column, row = (int(n) for n in cursor.split(","))
    data = bytes.fromhex(cells[1:])
    return (column, row), [(data[i], data[i + 1]) for i in range(0, len(data), 2)]


def differences(screen, model, glyphs):
    """What the emulator shows that the model does not, at most a few."""
    (column, row), cells = model
    found = []
    for index, (ch, attribute) in enumerate(cells):
        y, x = divmod(index, 80)
        cell = screen.buffer[y][x]
        fg = attribute & 0x0F
        want = (glyphs[ch], COLOURS[fg & 7], fg >= 8, COLOURS[(attribute >> 4) & 7], attribute >= 0x80)
        got = (cell.data, cell.fg, cell.bold, cell.bg, cell.underscore)
        if got != want:
            found.append("cell %d,%d: %r, want %r" % (x + 1, y + 1, got, want))
            if len(found) == 3:
                break
    cursor = (screen.cursor.x + 1, screen.cursor.y + 1)
    if cursor != (min(column, 80), row):
        found.append("cursor %r, want %r" % (cursor, (min(column, 80), row)))
    return found


def main():
    lines = subprocess.run([sys.argv[1]], check=True, capture_output=True).stdout.decode().splitlines()
    glyphs = [bytes.fromhex(g).decode() for g in lines[0].split(" ", 1)[1].split(",")]
    failures, steps, cases = [], 0, 0
    name = None
    for line in lines[1:]:
        kind, rest = line.split(" ", 1)
        if kind == "case":
            name = rest
            cases += 1
            screen, stream = emulator()
            continue
        fields = rest.split(" ")
        if kind == "step":
            update, full, cursor, cells = fields
        else:
            update, cursor, cells = fields
        model = parse_model(cursor, cells)
        steps += 1
        stream.feed(bytes.fromhex(update[1:]))
        for what in differences(screen, model, glyphs):
            failures.append("%s, step %d, updates: %s" % (name, steps, what))
        if kind == "step":
            fresh, fresh_stream = emulator()
            fresh_stream.feed(bytes.fromhex(full[1:]))
            for what in differences(fresh, model, glyphs):
                failures.append("%s, step %d, whole: %s" % (name, steps, what))
    for failure in failures[:30]:
        print("FAILED: " + failure)
    print("%d cases, %d frames, %d differences" % (cases, steps, len(failures)))
    return 1 if failures else 0


sys.exit(main())
