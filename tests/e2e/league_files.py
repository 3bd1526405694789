"""Reads league files at their offsets, independently of the program, to
build the reports the tests expect."""


def text(field):
    return field.split(b"\0", 1)[0]


def signed(byte):
    return byte - 256 if byte >= 128 else byte


def read_league(path):
    data = open(path, "rb").read()
    return {
        "name": text(data[2:10]),
        "team_file": [text(data[17 + 13 * i:30 + 13 * i]) for i in range(16)],
        "team_name": [text(data[225 + 14 * i:239 + 14 * i]) for i in range(16)],
        "games": [list(data[499 + 8 * d:507 + 8 * d]) for d in range(214)],
        "east": [signed(b) for b in data[2768:2776]],
        "west": [signed(b) for b in data[2776:2784]],
        "wins": [signed(b) for b in data[2784:2800]],
        "losses": [signed(b) for b in data[2800:2816]],
    }


def printed(name):
    """A file's text as the printer gets it: each control byte as "?"."""
    return bytes(0x3F if b < 0x20 or b == 0x7F else b for b in name)


def standings(leagues):
    """The standings report's bytes for leagues whose division entries are all teams."""
    out = b""
    for league, rows in zip(leagues, (7, 6)):
        if out:
            out += b"\n"
        out += b"     %9s League Standings\n" % printed(league["name"])
        out += b"     East             W   L   GB   West            W   L   GB\n"
        out += b"     ___________________________   __________________________\n"
        w, l, n = league["wins"], league["losses"], [printed(t) for t in league["team_name"]]
        for r in range(rows):
            e, x = league["east"][r], league["west"][r]
            if r == 0:
                out += b"     %-14s %3d %3d   -    %-14s %3d %3d   - \n" % (n[e], w[e], l[e], n[x], w[x], l[x])
            else:
                e0, x0 = league["east"][0], league["west"][0]
                gbe = (w[e0] - w[e]) * 0.5 + (l[e] - l[e0]) * 0.5
                gbx = (w[x0] - w[x]) * 0.5 + (l[x] - l[x0]) * 0.5
                out += b"     %-14s %3d %3d  %-4.1f  %-14s %3d %3d  %-4.1f\n" % (
                    n[e], w[e], l[e], gbe, n[x], w[x], l[x], gbx)
    return out + b"\f"


def printer_bytes(text_bytes):
    """What the printer receives: every line end as CR LF."""
    return text_bytes.replace(b"\n", b"\r\n")


MONTHS = [(0, b"APR"), (30, b"MAY"), (61, b"JUN"), (91, b"JUL"), (122, b"AUG"), (153, b"SEP"), (183, b"OCT")]


def calendar(day_index):
    first, month = [m for m in MONTHS if m[0] <= day_index][-1]
    return month, day_index - first + 1


def schedule(leagues, first_day, end_day):
    out = b""
    page = 0
    a, b = leagues
    for d in range(first_day, end_day):
        month, day = calendar(d)
        out += b" %s %2d: " % (month, day)
        for league, part in ((a, 0), (a, 1), (b, 0), (b, 1)):
            if league is b or part == 1:
                out += b"\n         "
            for game in league["games"][d]:
                if game:
                    out += b"%-14s " % printed(league["team_name"][game >> 4 if part == 0 else game & 15])
        out += b"\n"
        page += 1
        if page == 15:
            out += b"\f"
            page = 0
    return out + b"\f"


def disabled_list(leagues, read_team):
    """`read_team(base_name)` gives (team name, [(name1, name2, days)...])."""
    out = b"\x1bg\t   Disabled List for all teams\n\t   Name                 Team            Days Remaining\n"
    for league in leagues:
        for base in league["team_file"]:
            if not base:
                continue
            team_name, players = read_team(base)
            for name1, name2, days in players:
                if 1 <= days <= 127:
                    out += b"           %-12s%-8s %-14s %3d Days\n" % (
                        printed(name1), printed(name2), printed(team_name), days)
    return out + b"\f"
