"""A demo season lived day by day, end to end: its first season added to an
archive, its second kept by dugoutwise-archive update after days 60, 61 and
62 and at its end, and the archive's site built. Held against the folders'
own bytes, read at their offsets: every rebuilt game of days 61 and 62 has a
score and its winner scored more; each team's games add up to its won and
lost's change; each batter's box-score lines add up to his season figures'
change; the demo's moves to and from the disabled list and its trades
between the states are in league.json's transactions. feed.xml parses as
Atom with Debian's python3-feedparser, an entry a state with ids of their
own; digest.md holds at most 2,000 characters; league.json is what its
schema says.

    test_archive_course.py SITE ARCHIVE DEMO SCHEMA
"""

import atexit
import csv
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
from collections import defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import feedparser  # noqa: E402
from jsonschema import Draft202012Validator  # noqa: E402

from harness import Checks  # noqa: E402
from league_files import read_league  # noqa: E402
from site_pages import snapshot  # noqa: E402
from team_files import read_team  # noqa: E402

SITE, ARCHIVE, DEMO = (os.path.abspath(p) for p in sys.argv[1:4])
SCHEMA = os.path.abspath(sys.argv[4])
checks = Checks()
work = tempfile.mkdtemp(prefix="dw-archive-course-")
atexit.register(shutil.rmtree, work, True)
DAYS = [60, 61, 62, 214]  # day numbers: 1 is April 1; 61 is a day off


def run(program, *args):
    done = subprocess.run([program, *args], cwd=work, capture_output=True, timeout=120)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def folder_of(day):
    folder = os.path.join(work, "day%d" % day)
    subprocess.run([DEMO, "--season", "2", "--through", str(day), folder], check=True, capture_output=True)
    return folder


def state_of(folder):
    """Each team's record and each player's figures, by team number and by
    name and hands; the names more than one player has are left out."""
    leagues = [read_league(os.path.join(folder, name)) for name in ("dh.lgu", "nondh.lgu")]
    teams, players, twice = {}, {}, set()
    for k, league in enumerate(leagues):
        for slot in range(16):
            if not league["team_file"][slot]:
                continue
            number = 16 * k + slot + 1
            teams[number] = (league["wins"][slot], league["losses"][slot], league["team_name"][slot].decode("cp437"))
            team = read_team(os.path.join(folder, league["team_file"][slot].decode("cp437") + ".tms"))
            for p in team["players"]:
                if not p["name1"]:
                    continue
                who = (p["name1"], p["name2"], p["bats"] >> 4, p["throws"] != 0)
                figures = dict(AB=sum(p["season_ab"]), R=p["season_runs"], H=sum(p["season_h"]),
                               HR=sum(p["season_hr"]), RBI=p["season_rbi"], BB=sum(p["season_bb"]),
                               K=sum(p["season_k"]), SB=p["season_sb"])
                if who in players:
                    twice.add(who)
                players[who] = dict(team=number, dl=1 <= p["dl"] <= 127, name=p["name1"] + " " + p["name2"],
                                    **figures)
    for who in twice:
        del players[who]
    return teams, players


archive = os.path.join(work, "league.db")
first = os.path.join(work, "season1")
subprocess.run([DEMO, "--season", "1", first], check=True, capture_output=True)
checks.check(run(ARCHIVE, archive, "add", "1987", first)[0] == 0, "add 1987")
folders = {day: folder_of(day) for day in DAYS}
said = {}
for day in DAYS:
    status, out, err = run(ARCHIVE, archive, "update", "1988", folders[day])
    checks.check(status == 0 and err == "", "update after day %d: %r %r" % (day, status, err))
    said[day] = out
checks.check(said[60] == "%s: season '1988' started, through MAY 30: 1 state\n" % archive, "started: %r" % said[60])
# Day 61 is a day off: the disabled list counts down, no game is played.
checks.check(said[61] == "%s: season '1988' updated, through MAY 30: 2 states\n" % archive, "day off: %r" % said[61])
checks.check(said[62] == "%s: season '1988' updated, through JUN 1: 3 states\n" % archive, "day 62: %r" % said[62])
checks.check(said[214] == "%s: season '1988' updated, through OCT 30: 4 states\n" % archive, "end: %r" % said[214])
status, out, err = run(ARCHIVE, archive, "update", "1988", folders[214])
checks.check((status, out) == (0, "%s: season '1988' unchanged: the folder holds its newest state, through OCT 30\n"
                               % archive), "the newest again: %r" % out)
status, out, err = run(ARCHIVE, archive, "list")
checks.check(out.splitlines()[1].split("\t")[3] == "4 states: MAY 30, MAY 30, JUN 1, OCT 30", "list: %r" % out)

status, _, err = run(SITE, "--archive", archive, "-o", "site")
checks.check(status == 0 and err == "", "site: %r" % err)
files = snapshot(os.path.join(work, "site"))
season = json.loads(files["seasons/1988/league.json"])

# ---- The games of days 61 and 62 -------------------------------------------------------

states = {day: state_of(folders[day]) for day in DAYS}
teams60, players60 = states[60]
teams62, players62 = states[62]
games = [g for g in season["games"] if g["day"] in (61, 62)]
checks.check(len(games) == 13 and all(g["day"] == 62 for g in games), "June 1's games: %d" % len(games))
won = defaultdict(lambda: [0, 0])
for g in games:
    checks.check(len(g["teams"]) == 2 and g["winner"] in g["teams"], "a game of day 62 without a winner: %r" % g)
    if g["winner"] not in g["teams"]:
        continue
    w = g["teams"].index(g["winner"])
    checks.check(g["runs"][w] > g["runs"][1 - w], "the winner scored no more: %r" % g)
    won[g["teams"][w]][0] += 1
    won[g["teams"][1 - w]][1] += 1
    checks.check("seasons/1988/" + g["box"] in files, "no box score: %r" % g["box"])
for number, (wins, losses, _) in teams62.items():
    change = [wins - teams60[number][0], losses - teams60[number][1]]
    checks.check(won[number] == change, "team %d: games %r, won and lost changed %r" % (number, won[number], change))

# Each batter's lines of days 61 and 62, against his season figures' change.
COUNTS = ("AB", "R", "H", "HR", "RBI", "BB", "K", "SB")
lines = defaultdict(lambda: defaultdict(int))
box = list(csv.DictReader(io.StringIO(files["seasons/1988/csv/box-batting.csv"].decode(), newline="")))
for row in box:
    if int(row["Day"]) in (61, 62):
        for count in COUNTS:
            lines[row["Team"], row["Player"]][count] += int(row[count])
compared = 0
for who, now in players62.items():
    was = players60.get(who)
    if was is None:
        continue
    change = {c: now[c] - was[c] for c in COUNTS}
    key = (teams62[now["team"]][2], now["name"])
    got = {c: lines[key][c] for c in COUNTS} if key in lines else dict.fromkeys(COUNTS, 0)
    compared += any(change.values())
    checks.check(got == change, "%s: box lines %r, season change %r" % (now["name"], got, change))
checks.check(compared > 200, "batters compared: %d" % compared)

# ---- Transactions ------------------------------------------------------------------------

listed = defaultdict(set)
for t in season["transactions"]:
    listed[t["kind"]].add((t["player"]["name"], (t["from"] or {}).get("number"), (t["to"] or {}).get("number")))
moves = placed = 0
for before, after in zip(DAYS, DAYS[1:]):
    _, was_players = states[before]
    _, now_players = states[after]
    for who, now in now_players.items():
        was = was_players.get(who)
        if was is None:
            continue
        if was["team"] != now["team"]:
            moves += 1
            checks.check((now["name"], was["team"], now["team"]) in listed["moved"],
                         "%s's trade after day %d is not a transaction" % (now["name"], before))
        if was["dl"] != now["dl"]:
            placed += 1
            kind = "disabled" if now["dl"] else "returned"
            checks.check((now["name"], None, now["team"]) in listed[kind],
                         "%s %s after day %d is not a transaction" % (now["name"], kind, before))
checks.check(moves >= 4 and placed > 10, "the demo's moves: %d trades, %d disabled list moves" % (moves, placed))
schema = json.loads(open(SCHEMA, encoding="utf-8").read())
for path in ("seasons/1987/league.json", "seasons/1988/league.json"):
    errors = [e.message for e in Draft202012Validator(schema).iter_errors(json.loads(files[path]))]
    checks.check(not errors, "%s: %r" % (path, errors[:3]))

# ---- The feed and the digest -------------------------------------------------------------

feed = feedparser.parse(files["feed.xml"])
checks.check(not feed.bozo and feed.version == "atom10", "feed.xml: %r %r" % (feed.get("bozo_exception"), feed.version))
titles = [e.title for e in feed.entries]
checks.check(titles == ["1988, through OCT 30", "1988, through JUN 1", "1988, through MAY 30", "1988, through MAY 30",
                        "1987, through OCT 30"], "the feed's entries: %r" % titles)
ids = [e.id for e in feed.entries]
checks.check(len(set(ids)) == len(ids) == 5, "the feed's ids: %r" % ids)
checks.check(all(e.link.startswith(("seasons/", "index.html")) for e in feed.entries), "the entries' links")
digest = files["digest.md"].decode("utf-8")
checks.check(len(digest) <= 2000 and digest.startswith("**"), "digest.md: %d characters" % len(digest))
checks.check(files["digest.txt"].decode("utf-8").startswith("Atlantic League and Frontier League"), "digest.txt")
# A rebuild gives the same feed: the ids and all.
status, _, err = run(SITE, "--archive", archive, "-o", "again")
checks.check(snapshot(os.path.join(work, "again"))["feed.xml"] == files["feed.xml"], "a rebuild changed the feed")

sys.exit(checks.finish())
