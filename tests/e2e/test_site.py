"""dugoutwise-site end to end: the command line; the demo league's site,
every page parsed by an HTML5 parser that wants no error, every link and CSV
file checked, the figures compared with the printed reports and league.json
with the files read independently; a league whose names hold markup, quotes,
formulas and control bytes; sorting in a real browser (headless Chromium,
which must be installed: a missing browser fails the test); failures that
must leave the old site as it was."""

import csv
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import html5lib  # noqa: E402

import league_files  # noqa: E402
import site_leagues  # noqa: E402
import site_pages  # noqa: E402
import team_files  # noqa: E402
from harness import Checks  # noqa: E402
from site_pages import snapshot, tables, text_of  # noqa: E402

SITE, PROGRAM, DEMO_COMMAND = (os.path.abspath(p) for p in sys.argv[1:4])
VERSION = sys.argv[4]
checks = Checks()
work = tempfile.mkdtemp(prefix="dw-site-")
TRY = "Try 'dugoutwise-site --help' for more information."
POS = [" P ", " C ", "1B ", "2B ", "3B ", "SS ", "LF ", "CF ", "RF ", "DH ", "OF ", "IF ", "O/I",
       "C/O", "C/I", "C/3"]


def run(args, cwd=work, timeout=60):
    return subprocess.run([SITE] + args, cwd=cwd, capture_output=True, timeout=timeout)


def demo_league(name):
    return site_leagues.demo_league(DEMO_COMMAND, os.path.join(work, name))


def parse_strict(path):
    return site_pages.parse_strict(path, checks)


def site_path(page, href):
    return os.path.normpath(os.path.join(os.path.dirname(page), href.partition("#")[0]))


def padded_position(shown):
    return [p for p in POS if p.strip() == shown][0]


# ---- The command line -----------------------------------------------------------------

league = demo_league("league")
open(os.path.join(work, "a-file"), "w").close()
CASES = [
    (["--help"], 0, ["Usage: dugoutwise-site [OPTION]... [DIR] [-o OUT]", "index.html", "league.json", "csv/",
                     "--pa-per-game=N", "--ip-per-game=N"], []),
    (["--version"], 0, ["dugoutwise-site (Dugoutwise) " + VERSION + "\n"], []),
    (["--bogus"], 2, [], ["dugoutwise-site: unrecognized option '--bogus'", TRY]),
    (["--pa-per-game=x", "league"], 2, [], ["dugoutwise-site: --pa-per-game: 'x' is not a number from 0 to 100", TRY]),
    (["--ip-per-game=-1", "league"], 2, [], ["dugoutwise-site: --ip-per-game: '-1' is not a number from 0 to 100",
                                             TRY]),
    (["--ip-per-game=inf", "league"], 2, [], ["dugoutwise-site: --ip-per-game: 'inf' is not a number", TRY]),
    (["--pa-per-game=3.1x", "league"], 2, [], ["dugoutwise-site: --pa-per-game: '3.1x' is not a number", TRY]),
    (["-x"], 2, [], ["dugoutwise-site: invalid option -- 'x'", TRY]),
    (["-o"], 2, [], ["option requires an argument -- 'o'", TRY]),
    (["league", "league"], 2, [], ["dugoutwise-site: one folder only: league", TRY]),
    (["-o", "-", "league"], 2, [], ["dugoutwise-site: a site is a folder, not a stream: -o - ", TRY]),
    (["no-such-folder"], 1, [], ["dugoutwise-site: no-such-folder: No such file or directory"]),
    (["a-file"], 1, [], ["dugoutwise-site: a-file: Not a directory"]),
]
for args, status, out_words, err_words in CASES:
    done = run(args)
    out, err = done.stdout.decode(), done.stderr.decode()
    what = "dugoutwise-site %s" % " ".join(args)
    checks.check(done.returncode == status, "%s: status %r, want %r" % (what, done.returncode, status))
    for word in out_words:
        checks.check(word in out, "%s: %r not on stdout" % (what, word))
    for word in err_words:
        checks.check(word in err, "%s: %r not on stderr: %r" % (what, word, err))
    checks.check(len(err.splitlines()) == len(err_words), "%s: stderr %r" % (what, err))
    checks.check(not os.path.exists(os.path.join(work, "site")) and not os.path.exists(os.path.join(work, "-")),
                 "%s wrote a site" % what)

# ---- The demo league's site ----------------------------------------------------------

done = run(["league"])  # the default output: site, in the current folder
checks.check(done.returncode == 0 and done.stdout == b"" and done.stderr == b"",
             "demo site: %r %r %r" % (done.returncode, done.stdout, done.stderr[:300]))
site = os.path.join(work, "site")
in_league = run(["-o", os.path.join(work, "inside")], cwd=league)
checks.check(in_league.returncode == 0 and snapshot(os.path.join(work, "inside")) == snapshot(site),
             "DIR given and the current folder make different sites")
files = snapshot(site)
pages = sorted(p for p in files if p.endswith(".html"))
data = json.loads(files["league.json"])
loaded = [t for t in data["teams"] if t["roster"] is not None]
leagues = [league_files.read_league(os.path.join(league, name)) for name in ("dh.lgu", "nondh.lgu")]
team_pages = sorted("teams/" + name for name in os.listdir(os.path.join(site, "teams")))
checks.check(len(team_pages) == 26 and len(loaded) == 26, "team pages: %r" % team_pages)
checks.check({t["page"] for t in loaded} == set(team_pages), "league.json's pages")

docs = {}
linked = set()
for page in pages:
    doc = parse_strict(os.path.join(site, page))
    docs[page] = doc
    html = doc
    checks.check(html.get("lang") == "en", "%s: lang" % page)
    head = html.find("head")
    metas = [m.attrib for m in head.iter("meta")]
    checks.check({"charset": "utf-8"} in metas, "%s: charset" % page)
    checks.check(any(m.get("name") == "viewport" for m in metas), "%s: viewport" % page)
    checks.check(text_of(head.find("title")) != "", "%s: title" % page)
    # Without its script, the search box is a link to the list of players.
    box = [p for p in html.iter("p") if p.get("id") == "search"]
    checks.check(len(box) == 1 and box[0].find("a") is not None and
                 site_path(page, box[0].find("a").get("href")) == "players.html",
                 "%s: the search box's place" % page)
    # Nothing is fetched from elsewhere: every link and source is in the site.
    linked |= site_pages.check_links(checks, html, page, files)
    for table in html.iter("table"):
        caption = table.find("caption")
        # A player's figures are in his team's CSV files and league.json:
        # his page's tables have none of their own.
        with_csv = not page.startswith("players/")
        checks.check(caption is not None and (caption.find("a") is not None) == with_csv,
                     "%s: table %s: a caption with a CSV link: %r" % (page, table.get("id"), with_csv))
        checks.check(all(th.get("scope") == "col" for th in table.find("thead").iter("th")),
                     "%s: header cells without scope" % page)

# No two pages share a title: namesakes are told apart by their teams and,
# where need be, more.
titled = {}
for page in pages:
    title = text_of(docs[page].find("head").find("title"))
    checks.check(title not in titled, "%s and %s share the title %r" % (page, titled.get(title), title))
    titled[title] = page
index_links = {os.path.normpath(a.get("href")) for a in docs["index.html"].iter("a")}
for target in ["schedule.html", "leaders.html", "injuries.html", "league.json"] + team_pages:
    checks.check(target in index_links, "index.html does not link %s" % target)
checks.check(all(p in linked for p in files if p.startswith("csv/")), "a CSV file no table links")
schedule_ids = set(re.findall(rb'<tr id="([a-z]+-\d+)"', files["schedule.html"]))
checks.check(len(schedule_ids) == 214, "schedule anchors: %d" % len(schedule_ids))

# Every CSV file as a program reads it: a header of names each met once, so
# that csv.DictReader keeps every column; each of them in the dictionary.
dictionary = {(r["File"], r["Column"]): r["Meaning"] for r in
              csv.DictReader(io.StringIO(files["csv/dictionary.csv"].decode("utf-8"), newline=""))}
checks.check(all(dictionary.values()), "the dictionary leaves a column unexplained")


def kind_of(path):
    """A file's name in the dictionary: a team's page name as TEAM."""
    return re.sub(r"^csv/teams/[^/]+/", "csv/teams/TEAM/", path)


for path in (p for p in files if p.endswith(".csv")):
    raw = files[path]
    checks.check(raw.count(b"\n") == raw.count(b"\r\n") and raw.endswith(b"\r\n"),
                 "%s: line ends are not CRLF" % path)
    rows = list(csv.reader(io.StringIO(raw.decode("utf-8"), newline="")))
    checks.check(len(rows) >= 1 and all(len(r) == len(rows[0]) for r in rows),
                 "%s: rows of different lengths" % path)
    reader = csv.DictReader(io.StringIO(raw.decode("utf-8"), newline=""))
    records = list(reader)
    checks.check(len(set(reader.fieldnames)) == len(reader.fieldnames) and
                 all(len(r) == len(reader.fieldnames) for r in records),
                 "%s: a heading met twice: %r" % (path, reader.fieldnames))
    for name in reader.fieldnames:
        checks.check((kind_of(path), name) in dictionary, "%s: %r is not in the dictionary" % (path, name))
    # Every row of a team's season file is a player's; the totals have their
    # own. The position players' and the pitchers' batting are all 30.
    if path.endswith(("season-batting.csv", "season-pitching.csv")):
        rows_of = len(records)
        if "batting" in path:
            rows_of += len(list(csv.DictReader(io.StringIO(files[path[:-4] + "-pitchers.csv"].decode(), newline=""))))
        checks.check(rows_of == (30 if "batting" in path else 12) and
                     all(r["Name"] != "Totals" for r in records), "%s: %d rows" % (path, rows_of))
        totals = list(csv.DictReader(io.StringIO(files[path[:-4] + "-totals.csv"].decode(), newline="")))
        checks.check(len(totals) == 1 and totals[0]["Name"] == "Totals", "%s's totals: %r" % (path, totals))
checks.check({kind for kind, _ in dictionary} - {kind_of(p) for p in files if p.endswith(".csv")} ==
             {"players/PLAYER.html#" + t for t in ("batting", "pitching", "ratings", "batting-figures",
                                                    "pitching-figures")},
             "the dictionary's files: %r" % sorted({kind for kind, _ in dictionary}))

# The season's games, a row a game, as the league files hold them; each
# date two numbers, the month's and the day's, as no spreadsheet reads a
# date.
MONTHS = {4: "APR", 5: "MAY", 6: "JUN", 7: "JUL", 8: "AUG", 9: "SEP", 10: "OCT"}
want = []
for which, name in ((0, "dh.lgu"), (1, "nondh.lgu")):
    lf = league_files.read_league(os.path.join(league, name))
    for d, games in enumerate(lf["games"]):
        month, day = league_files.calendar(d)
        for game in games:
            if game:
                want.append((d + 1, "%s %d" % (month.decode(), day), lf["name"].decode() + " League",
                             lf["team_name"][game >> 4].decode(), lf["team_name"][game & 15].decode()))
want.sort(key=lambda g: g[0])  # each day's games of the first league, then the second's
games = [(int(r["Day"]), "%s %s" % (MONTHS[int(r["Month"])], r["Day of month"]), r["League"], r["First team"],
          r["Second team"]) for r in csv.DictReader(io.StringIO(files["csv/schedule.csv"].decode(), newline=""))]
checks.check(games == want and len(games) > 1000, "schedule.csv: %d games, the files %d: %r" % (
    len(games), len(want), [g for g, w in zip(games, want) if g != w][:3]))

# The Data Package: every CSV file, with the dictionary's columns.
checks.check(site_pages.check_data_package(checks, files) == len([p for p in files if p.endswith(".csv")]),
             "the data package")
for resource in json.loads(files["datapackage.json"])["resources"]:
    for field in json.loads(files[resource["schema"]])["fields"]:
        checks.check(dictionary.get((kind_of(resource["path"]), field["name"])) == field["description"],
                     "%s %s: the package says %r, the dictionary %r" % (
                         resource["path"], field["name"], field["description"],
                         dictionary.get((kind_of(resource["path"]), field["name"]))))

# The printed reports of the same league: the standings, then each team's
# season statistics, in one session.
numbers = [t["number"] for t in loaded]
session = b"\nc\n" + b"".join(b"s\n%d\n" % n for n in numbers) + b"e\n"
printed = subprocess.run([PROGRAM], cwd=league, input=session, capture_output=True, timeout=120)
checks.check(printed.returncode == 0, "dugoutwise: status %r" % printed.returncode)
with open(os.path.join(league, "prn"), "rb") as f:
    prn = f.read()
reports = prn.replace(b"\r\n", b"\n").decode("latin-1").split("\f")

# Standings: the index tables, put back into the printed layout, are the
# printed lines.
lines = reports[0].split("\n")
tabs = tables(docs["index.html"])
for key, name, first_line in (("a", "Atlantic", 3), ("b", "Frontier", 14)):
    east, west = tabs["standings-%s-east" % key][1], tabs["standings-%s-west" % key][1]
    for r, (e, w) in enumerate(zip(east, west)):
        if r == 0:
            expected = "     %-14s %3d %3d   -    %-14s %3d %3d   - " % (
                e[0], int(e[1]), int(e[2]), w[0], int(w[1]), int(w[2]))
        else:
            expected = "     %-14s %3d %3d  %-4.1f  %-14s %3d %3d  %-4.1f" % (
                e[0], int(e[1]), int(e[2]), float(e[4]), w[0], int(w[1]), int(w[2]), float(w[4]))
        got = lines[first_line + r]
        checks.check(got == expected, "standings %s row %d: %r, printed %r" % (name, r, expected, got))
        pct = int(e[1]) / (int(e[1]) + int(e[2]))
        checks.check(e[3] == "%.3f" % team_files.f32(pct), "percentage %r of %r" % (e[3], e))

# Season statistics: every batting and pitching row and both totals, put
# back into the printed layout, are the printed lines.
BAT = (" %-12s%-8s %-3s/%-3s  %4d %4d %3d %3d %3d %4d %4d %3d %3d %3d %3d   %-3.3f  %-3.3f   %3u %3u")
BAT_TOTAL = ("             Totals:           %4d %4d %3d %3d %3d %4d %4d %3d %3d %3d %3d   %-3.3f  %-3.3f")
PITCH = " %-12s%-8s %3d %3d %3d %3d %3d %3d %3d   %3d %3d %3d %3d    %5.1f %3d  %5.2f  %3u"
PITCH_TOTAL = " Totals:              %3d %3d     %3d     %3d %3d   %3d %3d %3d %3d    %5.1f %3d  %5.2f"


def in_roster_order(tab, read, key):
    """A team's batting rows of both tables, the position players' and the
    pitchers', put back in roster order: each table keeps that order, and
    a player listed first as a pitcher is in the pitchers'."""
    groups = {False: iter(tab[key][1]), True: iter(tab[key + "-pitchers"][1])}
    return [next(groups[p["pos"] & 15 == 0]) for p in read["players"]]


for team, report in zip(loaded, reports[1:]):
    lines = report.split("\n")
    read = team_files.read_team(os.path.join(league, team["team_file"]))
    tab = tables(docs[team["page"]])
    _, _, batting_totals = tab["season-batting"]
    batting = in_roster_order(tab, read, "season-batting")
    checks.check(len(tab["season-batting"][1]) + len(tab["season-batting-pitchers"][1]) == 30 and
                 all(r[1] == "P" for r in tab["season-batting-pitchers"][1]) and
                 all(r[1] != "P" for r in tab["season-batting"][1]), "%s: the two batting tables" % team["page"])
    start = [i for i, l in enumerate(lines) if l.startswith(" Name:  ")][0] + 1
    for slot, cells in enumerate(batting):
        p = read["players"][slot]
        checks.check(cells[0] == (p["name1"] + " " + p["name2"]).strip(), "name %r" % cells[0])
        expected = BAT % ((p["name1"], p["name2"], padded_position(cells[1]), padded_position(cells[2]))
                          + tuple(int(c) for c in cells[3:14]) + (float(cells[14]), float(cells[15]))
                          + (int(cells[16]), int(cells[17])))
        if cells[18]:
            expected += " DL: %d days" % int(cells[18])
        checks.check(lines[start + slot] == expected, "%s slot %d: %r, printed %r" % (
            team["page"], slot, expected, lines[start + slot]))
    t = batting_totals[0]
    expected = BAT_TOTAL % (tuple(int(c) for c in t[3:14]) + (float(t[14]), float(t[15])))
    checks.check(lines[start + 30] == expected, "%s totals: %r, printed %r" % (
        team["page"], expected, lines[start + 30]))
    _, pitching, pitching_totals = tab["season-pitching"]
    start = [i for i, l in enumerate(lines) if l.startswith(" Name                   W")][0] + 2
    for i, cells in enumerate(pitching):
        p = read["players"][i]
        expected = PITCH % ((p["name1"], p["name2"]) + tuple(int(c) for c in cells[1:12])
                            + (float(cells[12]), int(cells[13]), float(cells[14]), int(cells[15])))
        checks.check(lines[start + i] == expected, "%s pitcher %d: %r, printed %r" % (
            team["page"], i, expected, lines[start + i]))
    t = pitching_totals[0]
    expected = PITCH_TOTAL % (int(t[1]), int(t[2]), int(t[4]), int(t[6]), int(t[7]), int(t[8]),
                              int(t[9]), int(t[10]), int(t[11]), float(t[12]), int(t[13]), float(t[14]))
    checks.check(lines[start + 12] == expected, "%s pitching totals: %r, printed %r" % (
        team["page"], expected, lines[start + 12]))

# ---- Players' pages -------------------------------------------------------------------

def facts(doc):
    return {text_of(div.find("dt")): text_of(div.find("dd")) for div in doc.iter("div")
            if div.find("dt") is not None}


def split_line(p, prefix, side):
    """A batting line of one element of the pairs: 0 against left-handed
    pitchers, 1 right-handed; None for their sum."""
    g = lambda k: p[prefix + k][side] if side is not None else team_files.w16(sum(p[prefix + k]))
    ab, h, d, t, hr, bb, k = [g(x) for x in ["ab", "h", "2b", "3b", "hr", "bb", "k"]]
    return team_files.averages(dict(ab=ab, h=h, d=d, t=t, hr=hr, bb=bb, k=k, s=team_files.w16(h - d - t - hr)))


def batting_cells(label, L, counters):
    on_base = team_files.f32((L["h"] + L["bb"]) / (L["ab"] + L["bb"])) if L["ab"] + L["bb"] else 0.0
    counts = [str(c) for c in counters] if counters else ["", "", "", ""]
    return ([label] + [str(L[k]) for k in ("ab", "h", "d", "t", "hr")] + counts[:2] +
            [str(L["bb"]), str(L["k"])] + counts[2:] +
            ["%.3f" % L["savg"], "%.3f" % L["bavg"], "%.3f" % on_base,
             "%.3f" % team_files.f32(on_base + L["savg"])])


def pitching_cells(label, q, pre, earned, era):
    h, hr, bb, k = (team_files.w16(sum(q[pre + x])) for x in ("h", "hr", "bb", "k"))
    innings = q[pre + "ip"] / 10.0
    whip = team_files.f32((h + bb) / innings) if innings else 0.0
    per_nine = team_files.f32(k * 9.0 / innings) if innings else 0.0
    return [label] + [str(q[pre + x]) for x in ("w", "l", "g", "cg", "gs", "sv", "sho")] + [
        str(h), str(hr), str(bb), str(k), "%.1f" % innings, earned, "%.2f" % era, "%.2f" % whip,
        "%.1f" % per_nine]


HANDS = {"L": "Left", "R": "Right", "S": "Switch"}
player_pages = sorted(p for p in pages if p.startswith("players/"))
seen_players = set()
for team in loaded:
    read = team_files.read_team(os.path.join(league, team["team_file"]))
    page = docs[team["page"]]
    groups = {False: iter(page.find(".//table[@id='season-batting']").find("tbody")),
              True: iter(page.find(".//table[@id='season-batting-pitchers']").find("tbody"))}
    rows = [next(groups[p["pos"] & 15 == 0]) for p in read["players"]]
    for slot, (tr, p) in enumerate(zip(rows, read["players"])):
        what = "%s slot %d" % (team["page"], slot)
        link = tr.find("th").find("a")
        checks.check(link is not None, "%s: no link to his page" % what)
        if link is None:
            continue
        path = site_path(team["page"], link.get("href"))
        seen_players.add(path)
        doc = docs.get(path)
        checks.check(doc is not None, "%s links %s, which is no page" % (what, path))
        if doc is None:
            continue
        # Headed by his name and his team: more only where a namesake of
        # his team has that heading too.
        name = (p["name1"] + " " + p["name2"]).strip()
        heading = text_of(doc.find(".//h1"))
        checks.check(heading == "%s (%s)" % (name, read["name"]) or heading.startswith("%s (%s, " % (name, read["name"])),
                     "%s: page of %r" % (path, heading))
        checks.check(text_of(doc.find(".//title")).startswith(heading + " \u2013 "), "%s: title" % path)
        got = facts(doc)
        positions = [team_files.pos(p["pos"] & 15).strip(), team_files.pos(p["pos"] >> 4).strip()]
        want = {"Team": read["name"] + ", " + ("Atlantic" if team["number"] <= 16 else "Frontier") + " League",
                "Bats": HANDS[team_files.bats(p)], "Throws": HANDS[team_files.throws(p)],
                "Disabled list": "%d days to go" % p["dl"] if 1 <= p["dl"] <= 127 else "not on the list"}
        checks.check({k: got.get(k) for k in want} == want, "%s: %r, want %r" % (path, got, want))
        checks.check(got.get("Positions", "").startswith(positions[0] + " (") and
                     (positions[1] == positions[0] or ", then " + positions[1] + " (" in got["Positions"]),
                     "%s: positions %r of %r" % (path, got.get("Positions"), positions))
        tab = tables(doc)
        want_rows = [batting_cells("Season", split_line(p, "season_", None),
                                   [p["season_runs"], p["season_rbi"], p["season_sb"], p["season_cs"]]),
                     batting_cells("Historical (file)", split_line(p, "hist_", None),
                                   [p["hist_runs"], p["hist_rbi"], p["hist_sb"], p["hist_cs"]]),
                     batting_cells("Historical (file) v LHP", split_line(p, "hist_", 0), None),
                     batting_cells("Historical (file) v RHP", split_line(p, "hist_", 1), None)]
        checks.check(tab["batting"][1] == want_rows, "%s: batting %r, want %r" % (path, tab["batting"][1], want_rows))
        # A historical count at the most its byte holds is noted as such.
        at_limit = [w for w, v in (("runs", p["hist_runs"]), ("runs batted in", p["hist_rbi"])) if v == 255]
        notes = [text_of(n) for n in doc.iter("p") if n.get("class") == "note"]
        checks.check(len(notes) == (1 if at_limit else 0) and
                     all(n.startswith("His historical " + " and ".join(at_limit) + " are at 255") for n in notes),
                     "%s: historical runs %d, runs batted in %d: notes %r" % (path, p["hist_runs"], p["hist_rbi"], notes))
        if slot < 12:
            q = read["pitchers"][slot]
            want_rows = [pitching_cells("Season", q, "s", str(q["ser"]), team_files.era(float(q["ser"]), float(q["sip"]))),
                         pitching_cells("Historical (file)", q, "h", "", team_files.f32(q["hera"] / 100.0))]
            checks.check("pitching" in tab and tab["pitching"][1] == want_rows, "%s: pitching %r, want %r" % (
                path, tab.get("pitching"), want_rows))
        else:
            checks.check("pitching" not in tab, "%s: a pitching table past the pitching records" % path)
checks.check(seen_players == set(player_pages) and len(player_pages) == 26 * 30,
             "player pages: %d linked from the teams' tables, %d written" % (len(seen_players), len(player_pages)))

# Every link to a player's page, on every page, is his name; every name of a
# player in a team's tables is such a link.
NAME_COLUMNS = {"Name", "Starter", "Reliever", "Versus LHP", "Versus RHP", "Player"}
for page in pages:
    if page.startswith("players/"):
        continue
    for a in docs[page].iter("a"):
        target = site_path(page, a.get("href"))
        if target.startswith("players/"):
            checks.check(text_of(docs[target].find(".//h1")).startswith(text_of(a) + " ("),
                         "%s links %r to %s" % (page, text_of(a), target))
    if page.startswith("teams/") or page in ("leaders.html", "injuries.html"):
        for table in docs[page].iter("table"):
            heads = [text_of(th) for th in table.find("thead").iter("th")]
            for tr in table.find("tbody"):
                for head, cell in zip(heads, [c for c in tr if c.tag in ("th", "td")]):
                    if head in NAME_COLUMNS and text_of(cell) not in ("", "Pitcher slot"):
                        checks.check(cell.find("a") is not None, "%s: %s: %r links nowhere" % (
                            page, table.get("id"), text_of(cell)))
# The search index: every team and every player, each with his page, his
# team and his positions as the pages show them.
entries = site_pages.search_entries(checks, files)
checks.check([e[4] for e in entries if e[0] == 0] == [t["page"] for t in loaded],
             "the index's teams: %r" % [e for e in entries if e[0] == 0][:3])
checks.check(sorted(e[4] for e in entries if e[0] == 1) == player_pages, "the index's players")
for kind, name, label, detail, path in entries:
    doc = docs.get(path)
    if doc is None or kind != 1:
        continue
    got = facts(doc)
    positions = ", then ".join(p.split(" (")[0] for p in got["Positions"].split(", then "))
    checks.check((name + " (" + label, label + ", " + got["Team"].split(", ")[-1], detail.replace(", ", ", then ")) ==
                 (text_of(doc.find(".//h1"))[:len(name + " (" + label)], got["Team"], positions),
                 "%s: index entry %r" % (path, (name, label, detail)))
listed = {site_path("players.html", a.get("href")) for a in docs["players.html"].iter("a")}
checks.check(set(player_pages) <= listed, "players.html lists %d of the %d players" % (
    len(set(player_pages) & listed), len(player_pages)))

# ---- league.json: the files' records decoded, as the schema says ----------------------

# Debian's python3-jsonschema judges it, under the draft the schema names.
from jsonschema import Draft202012Validator  # noqa: E402

schema = json.loads(files["league.schema.json"])
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "site",
                       "league.schema.json"), "rb") as f:
    checks.check(f.read() == files["league.schema.json"], "the site's schema is not the source's")
try:
    Draft202012Validator.check_schema(schema)
except Exception as error:  # noqa: BLE001 - the validator's own kinds of failure
    checks.check(False, "league.schema.json is no valid schema: %s" % error)


def undescribed(node, where="#"):
    """Every property of the schema, at any depth, without a description."""
    missing = []
    if isinstance(node, dict):
        for name, sub in node.get("properties", {}).items():
            if not (isinstance(sub, dict) and sub.get("description")):
                missing.append(where + "/properties/" + name)
        for key, sub in node.items():
            missing += undescribed(sub, where + "/" + key)
    elif isinstance(node, list):
        for i, sub in enumerate(node):
            missing += undescribed(sub, "%s/%d" % (where, i))
    return missing


checks.check(undescribed(schema) == [], "properties without a description: %r" % undescribed(schema)[:5])


def valid(document, what):
    errors = sorted(Draft202012Validator(schema).iter_errors(document), key=lambda e: e.path)
    for e in errors[:5]:
        checks.check(False, "%s: %s: %s" % (what, "/".join(str(p) for p in e.absolute_path), e.message[:300]))
    checks.check(not errors, "%s: %d errors against its schema" % (what, len(errors)))


valid(data, "league.json")
checks.check(data["schema_version"] == 1, "schema_version %r" % data.get("schema_version"))
by_number = {t["number"]: t for t in data["teams"]}
for which, (lj, lf) in enumerate(zip(data["leagues"], leagues)):
    checks.check(lj["name"] == lf["name"].decode(), "league %d name" % which)
    first = 16 * which + 1
    # The standings' places: 7 a division in the first league, 6 in the second.
    places = 7 if which == 0 else 6
    for key in ("east", "west"):
        want = [first + i for i in lf[key][:places] if 0 <= i < 16]
        checks.check(lj["divisions"][key] == want, "league %d %s: %r, want %r" % (which, key, lj["divisions"][key], want))
    want = [{"day": d + 1, "games": [{"first": first + (g >> 4), "second": first + (g & 15)} for g in games if g]}
            for d, games in enumerate(lf["games"]) if any(games)]
    checks.check([{"day": d["day"], "games": d["games"]} for d in lj["schedule"]] == want, "league %d games" % which)
    for d in lj["schedule"]:
        month, day = league_files.calendar(d["day"] - 1)
        checks.check((d["date"], d["day_of_month"]) == ("%s %d" % (month.decode(), day), day), "date %r" % d)
    for slot in range(16):
        named = lf["team_file"][slot] or lf["team_name"][slot]
        t = by_number.get(first + slot)
        checks.check(t is not None or not named, "league %d slot %d is not listed" % (which, slot))
        if t is None:
            continue
        checks.check((t["team_file"], t["name"], t["wins"], t["losses"], t["league"], t["slot"]) ==
                     (lf["team_file"][slot].decode() + ".tms" if lf["team_file"][slot] else None,
                      lf["team_name"][slot].decode(), lf["wins"][slot], lf["losses"][slot], "ab"[which], slot),
                     "league %d slot %d: %r" % (which, slot, {k: v for k, v in t.items() if k != "roster"}))


def split_json(L, on_base_too=True):
    on_base = team_files.f32((L["h"] + L["bb"]) / (L["ab"] + L["bb"])) if L["ab"] + L["bb"] else 0.0
    return {"at_bats": L["ab"], "hits": L["h"], "doubles": L["d"], "triples": L["t"], "home_runs": L["hr"],
            "walks": L["bb"], "strikeouts": L["k"], "batting_average": round(L["bavg"], 3),
            "slugging_average": round(L["savg"], 3), "on_base_percentage": float("%.3f" % on_base),
            "on_base_plus_slugging": float("%.3f" % team_files.f32(on_base + L["savg"]))}


def figures_close(got, want):
    """The same keys and figures; rates to their printed precision."""
    return got.keys() == want.keys() and all(
        abs(got[k] - want[k]) < 0.0011 if isinstance(want[k], float) else got[k] == want[k] for k in want)


def outs_of(tenths):
    return (tenths * 3 + 5) // 10


# The season line's figures against the league, which the test below works
# out from league.json's own counts.
AGAINST_THE_LEAGUE = ("ops_plus", "woba", "wrc_plus", "war")
RATINGS = lambda pf: {"power": pf["ps"] >> 4, "speed": pf["ps"] & 15, "bunting": pf["bh"] & 15,
                      "hit_and_run": pf["bh"] >> 4, "range": pf["ra"] >> 4, "arm": pf["ra"] & 15,
                      "clutch": pf["cl"] & 15, "injury": pf["inj"] & 15, "streak": pf["inj"] >> 4}
for team in loaded:
    read = team_files.read_team(os.path.join(league, team["team_file"]))
    what = team["team_file"]
    roster = team["roster"]
    checks.check(roster["team_name"] == read["name"], "%s: team name" % what)
    for slot, (pj, pf) in enumerate(zip(roster["players"], read["players"])):
        positions = [team_files.pos(pf["pos"] & 15).strip(), team_files.pos(pf["pos"] >> 4).strip()]
        season = split_json(split_line(pf, "season_", None))
        season.update(runs=pf["season_runs"], runs_batted_in=pf["season_rbi"], stolen_bases=pf["season_sb"],
                      caught_stealing=pf["season_cs"])
        historical = {k: v for k, v in pj["batting"]["historical"].items() if k not in ("vs_left", "vs_right")}
        want_historical = split_json(split_line(pf, "hist_", None))
        want_historical.update(runs=pf["hist_runs"], runs_batted_in=pf["hist_rbi"], stolen_bases=pf["hist_sb"],
                               caught_stealing=pf["hist_cs"])
        checks.check(
            (pj["slot"], pj["name"]["surname"], pj["name"]["given_name"], pj["positions"], pj["bats"],
             pj["throws"], pj["disabled_days"], pj["ratings"]) ==
            (slot, pf["name1"], pf["name2"], positions[:1] if positions[0] == positions[1] else positions,
             team_files.bats(pf), team_files.throws(pf), pf["dl"] if 1 <= pf["dl"] <= 127 else None, RATINGS(pf)) and
            figures_close({k: v for k, v in pj["batting"]["season"].items() if k not in AGAINST_THE_LEAGUE}, season) and
            figures_close(historical, want_historical) and
            figures_close(pj["batting"]["historical"]["vs_left"], split_json(split_line(pf, "hist_", 0))) and
            figures_close(pj["batting"]["historical"]["vs_right"], split_json(split_line(pf, "hist_", 1))),
            "%s player %d: %r" % (what, slot, pj))
        checks.check((pj["pitching"] is None) == (slot >= 12), "%s player %d: pitching" % (what, slot))
        if slot >= 12:
            continue
        q = read["pitchers"][slot]
        for part, pre in (("season", "s"), ("historical", "h")):
            got = pj["pitching"][part]
            outs = outs_of(q[pre + "ip"])
            want = {"wins": q[pre + "w"], "losses": q[pre + "l"], "games": q[pre + "g"],
                    "games_started": q[pre + "gs"], "complete_games": q[pre + "cg"],
                    "shutouts": q[pre + "sho"], "saves": q[pre + "sv"], "outs": outs,
                    "innings": "%d.%d" % (outs // 3, outs % 3)}
            for key, field in (("hits", "h"), ("home_runs", "hr"), ("walks", "bb"), ("strikeouts", "k")):
                want[key] = team_files.w16(sum(q[pre + field]))
            if part == "season":
                want["earned_runs"] = q["ser"]
            checks.check({k: got.get(k) for k in want} == want and
                         ("earned_runs" in got) == (part == "season"), "%s pitcher %d %s: %r, want %r" % (
                             what, slot, part, got, want))
        checks.check(pj["pitching"]["endurance"] == q["end"] >> 4, "%s pitcher %d endurance" % (what, slot))
    L = read["lineup"]
    slot_or_none = lambda e: e if 0 <= e < 30 else None
    lineups = {"no_dh": {"vs_left": ("nodh_l", 8), "vs_right": ("nodh_r", 8)},
               "dh": {"vs_left": ("dh_l", 9), "vs_right": ("dh_r", 9)}}
    for kind, sides in lineups.items():
        for side, (field, n) in sides.items():
            want = [{"player": slot_or_none(e), "position": team_files.pos(p).strip()}
                    for e, p in zip(L[field][:n], L[field + "_pos"][:n])]
            checks.check(roster["lineups"][kind][side] == want, "%s lineup %s %s" % (what, kind, side))
    for kind, n in (("no_dh", 7), ("dh", 6)):
        for side, field in (("vs_left", "bench_%s_l"), ("vs_right", "bench_%s_r")):
            want = [e for e in L[field % kind.replace("_", "")][:n] if 0 <= e < 30]
            checks.check(roster["benches"][kind][side] == want, "%s bench %s %s" % (what, kind, side))
    checks.check(roster["reserve"] == [e for e in L["reserve"] if 0 <= e < 30], "%s reserve" % what)
    r = L["rotation"]
    starters = [k for k in range(5) if r[k] != 255]
    ends = next((k for k in range(5) if r[k] == 255), 5)
    want = [{"starter": slot_or_none(r[k]), "reliever": slot_or_none(r[k + 5])} for k in range(ends)]
    want += [{"starter": None, "reliever": slot_or_none(r[j])} for j in range(ends + 5, 11)] if ends < 5 else []
    checks.check(roster["rotation"] == want, "%s rotation: %r, want %r" % (what, roster["rotation"], want))

# ---- The figures against the league, worked out again from league.json's counts --------
#
# A player's league is the one whose file names his team; its totals are the
# season batting of every roster slot and the season pitching of every
# pitcher (listed as one, or with games) of its teams. OPS+ and ERA+ are
# whole numbers, FIP is given to two decimals: each agrees within that.


def pitched(player):
    line = player["pitching"]
    return line is not None and (player["positions"][0] == "P" or line["season"]["games"] > 0)


recomputed = {"ops_plus": 0, "era_plus": 0, "fip": 0}
for in_league in data["leagues"]:
    members = [t for t in loaded if t["league"] == in_league["key"]]
    batters = [p for t in members for p in t["roster"]["players"]]
    pitchers = [p for p in batters if pitched(p)]
    lg = {k: sum(p["batting"]["season"][k] for p in batters)
          for k in ("at_bats", "hits", "doubles", "triples", "home_runs", "walks", "strikeouts")}
    outs = sum(p["pitching"]["season"]["outs"] for p in pitchers)
    allowed = {k: sum(p["pitching"]["season"][k] for p in pitchers)
               for k in ("earned_runs", "home_runs", "walks", "strikeouts")}
    lg_obp = (lg["hits"] + lg["walks"]) / (lg["at_bats"] + lg["walks"])
    total_bases = lambda b: b["hits"] + b["doubles"] + 2 * b["triples"] + 3 * b["home_runs"]
    lg_slg = total_bases(lg) / lg["at_bats"]
    lg_era = 9 * allowed["earned_runs"] / (outs / 3)
    fip_events = lambda q: 13 * q["home_runs"] + 3 * q["walks"] - 2 * q["strikeouts"]
    c_fip = lg_era - fip_events(allowed) / (outs / 3)
    constants = in_league["constants"]
    checks.check(constants is not None and abs(constants["on_base_percentage"] - lg_obp) <= 0.0005 and
                 abs(constants["earned_run_average"] - lg_era) <= 0.005 and
                 abs(constants["fip_constant"] - c_fip) <= 0.0005,
                 "league %s: its constants %r, worked out %r" % (in_league["key"], constants, (lg_obp, lg_era, c_fip)))
    for p in batters:
        b = p["batting"]["season"]
        pa = b["at_bats"] + b["walks"]
        if pa == 0:
            checks.check(b["ops_plus"] is None, "%s: OPS+ without a plate appearance" % p["page"])
            continue
        obp = (b["hits"] + b["walks"]) / pa
        slg = total_bases(b) / b["at_bats"] if b["at_bats"] else 0.0
        want = 100 * (obp / lg_obp + slg / lg_slg - 1)
        checks.check(b["ops_plus"] is not None and abs(b["ops_plus"] - want) <= 0.5 + 1e-9,
                     "%s: OPS+ %r, worked out %.4f" % (p["page"], b["ops_plus"], want))
        recomputed["ops_plus"] += 1
    for p in batters:
        if p["pitching"] is None:
            continue
        q = p["pitching"]["season"]
        if not pitched(p) or q["outs"] == 0:
            checks.check(q["fip"] is None and (q["era_plus"] is None or pitched(p)),
                         "%s: figures of no pitcher's line: %r" % (p["page"], q))
            continue
        innings = q["outs"] / 3
        want_fip = fip_events(q) / innings + c_fip
        checks.check(q["fip"] is not None and abs(q["fip"] - want_fip) <= 0.005 + 1e-9,
                     "%s: FIP %r, worked out %.4f" % (p["page"], q["fip"], want_fip))
        recomputed["fip"] += 1
        if q["earned_runs"] == 0:
            checks.check(q["era_plus"] is None, "%s: ERA+ at an ERA of 0" % p["page"])
            continue
        want_era_plus = 100 * lg_era / (9 * q["earned_runs"] / innings)
        checks.check(q["era_plus"] is not None and abs(q["era_plus"] - want_era_plus) <= 0.5 + 1e-9,
                     "%s: ERA+ %r, worked out %.4f" % (p["page"], q["era_plus"], want_era_plus))
        recomputed["era_plus"] += 1
checks.check(recomputed["ops_plus"] > 400 and recomputed["fip"] > 250 and recomputed["era_plus"] > 250,
             "figures worked out again: %r" % recomputed)
print("worked out again from league.json: %r" % recomputed)

# ---- Sorting, in a browser -------------------------------------------------------------

CHROMIUM = shutil.which("chromium") or shutil.which("chromium-browser")
checks.check(CHROMIUM is not None, "chromium is not installed (Debian: chromium): sorting untested")
CLICKS = """<script>
window.addEventListener("error", function (e) { document.body.setAttribute("data-error", e.message); });
window.addEventListener("load", function () {
  function column(table, n) {
    return Array.prototype.map.call(table.tBodies[0].rows, function (r) { return r.cells[n].textContent; });
  }
  var batting = document.getElementById("season-batting");
  var hr = batting.tHead.rows[0].cells[7].querySelector("button");
  hr.click();
  document.body.setAttribute("data-first", JSON.stringify(column(batting, 7)));
  hr.click();
  document.body.setAttribute("data-second", JSON.stringify(column(batting, 7)));
  batting.tHead.rows[0].cells[0].querySelector("button").click();
  document.body.setAttribute("data-names", JSON.stringify(column(batting, 0)));
  document.body.setAttribute("data-sorted", JSON.stringify(Array.prototype.map.call(
      batting.tHead.rows[0].cells, function (c) { return c.getAttribute("aria-sort"); })));
});
</script>"""
if CHROMIUM:
    page = team_pages[0]
    with open(os.path.join(site, page), encoding="utf-8") as f:
        copy = f.read().replace("</body>", CLICKS + "</body>")
    clicked = os.path.join(site, "teams", "clicked.html")
    with open(clicked, "w", encoding="utf-8") as f:
        f.write(copy)
    profile = tempfile.mkdtemp(prefix="dw-chromium-")
    command = [CHROMIUM, "--headless", "--disable-gpu", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--user-data-dir=" + profile, "--dump-dom", "file://" + clicked]
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    browser = subprocess.run(command, capture_output=True, timeout=180)
    shutil.rmtree(profile, True)
    os.remove(clicked)
    body = html5lib.parse(browser.stdout, namespaceHTMLElements=False).find("body")
    checks.check(browser.returncode == 0 and body is not None and body.get("data-first"),
                 "chromium: status %r, %r" % (browser.returncode, browser.stderr[-300:]))
    if body is not None and body.get("data-first"):
        original = [r[7] for r in tables(docs[page])["season-batting"][1]]
        first = json.loads(body.get("data-first"))
        second = json.loads(body.get("data-second"))
        names = json.loads(body.get("data-names"))
        checks.check(body.get("data-error") is None, "script error: %r" % body.get("data-error"))
        checks.check(first != original and first == sorted(original, key=int, reverse=True),
                     "one click: home runs not highest first: %r" % first)
        checks.check(second == sorted(original, key=int), "two clicks: not lowest first: %r" % second)
        checks.check(names == sorted(names), "names not in order: %r" % names)
        # The sorted column's heading says so; the one sorted before says nothing.
        sorted_by = json.loads(body.get("data-sorted"))
        checks.check(sorted_by[0] == "ascending" and sorted_by[1:] == [None] * (len(sorted_by) - 1),
                     "aria-sort after the clicks: %r" % sorted_by)
        # The clicks moved rows, not figures: the totals stay below.
        checks.check(len(names) == len(original), "rows lost: %d" % len(names))

# ---- Names that try to be markup, formulas and controls -------------------------------

hostile = site_leagues.make_hostile(demo_league("hostile"))
done = run(["hostile", "-o", "hostile-site"])
checks.check(done.returncode == 0 and done.stderr == b"", "hostile site: %r %r" % (
    done.returncode, done.stderr))
hostile_site = os.path.join(work, "hostile-site")
hostile_files = snapshot(hostile_site)
site_pages.check_data_package(checks, hostile_files)
hostile_titles = {}
for page in sorted(p for p in hostile_files if p.endswith(".html")):
    doc = parse_strict(os.path.join(hostile_site, page))
    title = text_of(doc.find("head").find("title"))
    checks.check(title not in hostile_titles, "hostile: %s and %s share the title %r" % (page, hostile_titles.get(title), title))
    hostile_titles[title] = page
    scripts = [s.get("src") for s in doc.iter("script")]
    checks.check([os.path.basename(s) for s in scripts] == ["sort.js", "search.js"],
                 "%s: scripts %r" % (page, scripts))
    checks.check(not any(doc.iter("b")) and not any(doc.iter("i")), "%s: markup from a name" % page)
harbor = parse_strict(os.path.join(hostile_site, "teams", "harborcity.html"))
batting = tables(harbor)["season-batting-pitchers"][1]
checks.check(batting[0][0] == "<b>=cmd|'x \u263a\u263b\",q", "decoded name %r" % batting[0][0])
checks.check(text_of(harbor.find("body").find("main").find("h1")) == "@evil&<i>", "team name heading")
checks.check("teams/team-2.html" in hostile_files, "a file name with a space: no team-2 page")
index = parse_strict(os.path.join(hostile_site, "index.html"))
checks.check("<script>x&\"'\u263b" in [text_of(a) for a in index.iter("a")], "team name as text")
checks.check(text_of(index.find("head").find("title")).endswith("=cmd\u263a\u2190<i League and =1+1 League"),
             "league name: %r" % text_of(index.find("head").find("title")))
rows = list(csv.reader(io.StringIO(hostile_files["csv/teams/harborcity/season-batting-pitchers.csv"].decode(), newline="")))
checks.check(rows[1][0] == "<b>=cmd|'x \u263a\u263b\",q" and rows[2][0].startswith("'+SUM(1)"),
             "CSV names: %r %r" % (rows[1][0], rows[2][0]))
rows = list(csv.reader(io.StringIO(hostile_files["csv/injuries.csv"].decode(), newline="")))
checks.check(["<b>=cmd|'x \u263a\u263b\",q", "'@evil&<i>", "5"] in rows, "injuries CSV: %r" % rows[:3])
checks.check(b"\"'@evil&<i>\"" in hostile_files["csv/injuries.csv"], "the guarded name is quoted")
# No field of any CSV file starts as a formula does, headers included,
# unless it is a figure.
formula_starts = ("=", "+", "-", "@", "\t", "\r")
for path in (p for p in hostile_files if p.endswith(".csv")):
    for r, row in enumerate(csv.reader(io.StringIO(hostile_files[path].decode(), newline=""))):
        for field in row:
            checks.check(not field.startswith(formula_starts) or re.fullmatch(r"-(\d+(\.\d+)?)?", field),
                         "%s row %d: an unguarded field %r" % (path, r, field))
leagues_named = {r["League"] for r in csv.DictReader(io.StringIO(hostile_files["csv/schedule.csv"].decode(), newline=""))}
checks.check(leagues_named == {"'=cmd\u263a\u2190<i League", "'=1+1 League"}, "schedule.csv's leagues: %r" % leagues_named)
# A JavaScript engine reads every name of the index back as it is.
hostile_entries = {e[1]: e for e in site_pages.search_entries(checks, hostile_files)}
jose = [n for n in hostile_entries if n.startswith("Jos\u00e9 ")]
for name in ["<b>=cmd|'x \u263a\u263b\",q", "+SUM(1) Lou", "@evil&<i>"] + jose[:1]:
    checks.check(name in hostile_entries, "the search index lost %r: %r" % (name, sorted(hostile_entries)[:5]))
checks.check(len(jose) == 1 and hostile_entries.get("@evil&<i>", [None] * 5)[4] == "teams/harborcity.html",
             "the accented name %r; the hostile team's page" % jose)
index_bytes = hostile_files["search-index.js"]
checks.check(b"<" not in index_bytes.split(b"\n", 1)[1] and b"&" not in index_bytes.split(b"\n", 1)[1],
             "a '<' or '&' in the search index as it is")
hostile_json = json.loads(hostile_files["league.json"])
valid(hostile_json, "the hostile league.json")
checks.check(hostile_json["leagues"][0]["name"] == "=cmd\u263a\u2190<i", "JSON league name")
hostile_teams = {t["number"]: t for t in hostile_json["teams"]}
checks.check(hostile_teams[1]["name"] == "<script>x&\"'\u263b" and
             hostile_teams[1]["roster"]["team_name"] == "@evil&<i>", "JSON team names")
checks.check(hostile_teams[2]["page"] == "teams/team-2.html" and hostile_teams[2]["team_file"] == "a b.tms",
             "JSON page of team 2: %r" % hostile_teams[2]["page"])
hostile_players = hostile_teams[1]["roster"]["players"]
checks.check([p["name"] for p in hostile_players[:2]] ==
             [{"surname": "<b>=cmd|'x", "given_name": "\u263a\u263b\",q", "full": "<b>=cmd|'x \u263a\u263b\",q"},
              {"surname": "+SUM(1)", "given_name": "Lou", "full": "+SUM(1) Lou"}] and
             hostile_players[2]["name"]["surname"] == "Jos\u00e9", "JSON player names: %r" % hostile_players[:3])

# ---- Failures leave the site as it was ------------------------------------------------

before = snapshot(site)


def fails(args, words, what, cwd=work):
    done = run(args, cwd=cwd)
    err = done.stderr.decode()
    checks.check(done.returncode == 1 and len(err.splitlines()) == 1 and all(w in err for w in words),
                 "%s: status %r, stderr %r" % (what, done.returncode, err))
    checks.check(snapshot(site) == before, "%s: the site changed" % what)
    checks.check(sorted(os.listdir(work)) == sorted(seen), "%s: left %r" % (
        what, set(os.listdir(work)) - set(seen)))


broken = demo_league("broken")
seen = os.listdir(work)
os.remove(os.path.join(broken, "redmesa.tms"))
fails(["broken"], ["dugoutwise-site: cannot open redmesa.tms in broken: No such file or directory"],
      "a missing team file")
subprocess.run([DEMO_COMMAND, "--force", broken], check=True)
with open(os.path.join(broken, "nondh.lgu"), "r+b") as f:
    f.truncate(300)
fails(["broken"], ["cannot load nondh.lgu in broken: the file ends before its records do"],
      "a short league file")
subprocess.run([DEMO_COMMAND, "--force", broken], check=True)
shutil.copy(os.path.join(broken, "stonegate.tms"), os.path.join(broken, "StoneGate.TMS"))
os.rename(os.path.join(broken, "stonegate.tms"), os.path.join(broken, "STONEGATE.tms"))
fails(["broken"], ["cannot open stonegate.tms in broken: several files match it when case is "
                   "ignored: STONEGATE.tms, StoneGate.TMS"], "two files for one name")
fails(["league", "-o", "a-file/site"], ["cannot write the site: ", "Not a directory"],
      "an output folder that cannot be made")
fails(["league", "--output=a-file"], ["cannot write the site: ", "a-file: exists and is not a folder"],
      "an output that is a file")
fails(["league", "-o", "league"], ["league: not a site made by dugoutwise-site"],
      "a folder that is no site")
# A file a user put in the site is not the program's to delete.
with open(os.path.join(site, "stale.html"), "w") as f:
    f.write("mine")
before = snapshot(site)
fails(["league", "-o", "site/"], ["site: holds what dugoutwise-site did not write, so it is not "
                                  "replaced: stale.html"], "a file of the user's in the site")
os.remove(os.path.join(site, "stale.html"))
before = snapshot(site)
fails(["league", "-o", "."], ["cannot write the site"], "the current folder")

# Written again, the site takes the old one's place and nothing is left beside it.
done = run(["league", "-o", "site/"])
checks.check(done.returncode == 0 and snapshot(site) == files, "rewritten site differs: %r" % done.stderr)
checks.check(sorted(os.listdir(work)) == sorted(seen), "left beside the site: %r" % os.listdir(work))

# Names from old disks, all in upper case, are found.
upper = os.path.join(work, "UPPER")
os.mkdir(upper)
for name in os.listdir(league):
    if name.endswith((".lgu", ".tms")):
        shutil.copy(os.path.join(league, name), os.path.join(upper, name.upper()))
done = run(["UPPER", "-o", "upper-site"])
checks.check(done.returncode == 0 and snapshot(os.path.join(work, "upper-site")) == files,
             "upper-case names: %r %r" % (done.returncode, done.stderr))

shutil.rmtree(work)
sys.exit(checks.finish())
