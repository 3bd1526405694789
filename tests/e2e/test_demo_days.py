"""dugoutwise-demo --through: the demo season as it stood after a day of its
schedule. The same season and day give the same files at every run; from
the last game day on they are the season as written without --through; each
team has played the games the schedule gave it up to that day; between a day
in late May and the end of the season players are traded and go on the
disabled list and come back; and a season's folder in mid-course loads in
Dugoutwise, which prints every report of it as the files say."""

import atexit
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import team_files  # noqa: E402
from harness import Checks, read_prn  # noqa: E402
from league_files import disabled_list, printer_bytes, read_league, schedule, standings  # noqa: E402

DEMO, PROGRAM = (os.path.abspath(p) for p in sys.argv[1:3])
checks = Checks()
work = tempfile.mkdtemp(prefix="dw-demo-days-")
atexit.register(shutil.rmtree, work, True)
LEAGUES = ("dh.lgu", "nondh.lgu")


def write(*args):
    folder = os.path.join(work, "folder-%d" % len(os.listdir(work)))
    done = subprocess.run([DEMO, *args, folder], capture_output=True, timeout=120)
    checks.check(done.returncode == 0 and done.stderr == b"", "%r: %r %r" % (args, done.returncode, done.stderr))
    return folder


def files(folder):
    return {name: open(os.path.join(folder, name), "rb").read() for name in sorted(os.listdir(folder))}


def teams(folder):
    """Every team of both leagues: (league index, team index, its file read)."""
    found = []
    for n, name in enumerate(LEAGUES):
        for i, base in enumerate(read_league(os.path.join(folder, name))["team_file"]):
            if base:
                found.append((n, i, team_files.read_team(os.path.join(folder, base.decode() + ".tms"))))
    return found


# ---- The same day, the same files; the last day, the season --------------------------

day_61 = files(write("--through", "61"))
checks.check(files(write("--through", "61")) == day_61, "--through 61 differs from run to run")
checks.check(files(write("--through", "MAY 31")) == day_61 and files(write("--through", "may31")) == day_61,
             "day 61 is May 31")
whole = files(write())
for day in ("OCT 30", "213", "214"):
    checks.check(files(write("--through", day)) == whole, "--through %s is not the season" % day)
checks.check(files(write("--through", "OCT 29")) != whole, "the season's last day changes nothing")
checks.check(files(write("--season", "2", "--through", "OCT 31")) == files(write("--season", "2")),
             "season 2 through its last day is not season 2")

# ---- Each team has played the games of the schedule up to the day ----------------------

for season in ("1", "2"):
    for day in (1, 8, 60, 61, 62, 214):
        folder = write("--season", season, "--through", str(day))
        for name in LEAGUES:
            league = read_league(os.path.join(folder, name))
            scheduled = [0] * 16
            for games in league["games"][:day]:
                for game in filter(None, games):
                    scheduled[game >> 4] += 1
                    scheduled[game & 15] += 1
            played = [w + l for w, l in zip(league["wins"], league["losses"])]
            checks.check(played == scheduled, "season %s day %d %s: played %r, scheduled %r" % (
                season, day, name, played, scheduled))

# ---- Between day 60 and the end: trades, and the disabled list -----------------------


def players(folder):
    """Each player by name, hands and roster slot: his team and his days on the list."""
    found = {}
    for league, team, data in teams(folder):
        for slot, p in enumerate(data["players"]):
            key = (league, p["name1"], p["name2"], p["bats"] >> 4, p["throws"] != 0, slot)
            found[key] = None if key in found else (team, p["dl"])  # None: namesakes, left out
    return {key: where for key, where in found.items() if where is not None}


for season in ("1", "2"):
    days = {day: players(write("--season", season, "--through", str(day))) for day in (60, 61, 62, 214)}
    first, last = days[60], days[214]
    both = set(first) & set(last)
    traded = sorted(key for key in both if first[key][0] != last[key][0])
    placed = [key for day in (61, 62, 214) for key in set(days[day]) & set(first)
              if first[key][1] == 0 and days[day][key][1] > 0]
    back = [key for key in both if first[key][1] > 0 and last[key][1] == 0]
    checks.check(len(both) > 600 and traded and placed and back,
                 "season %s from day 60 on: %d traded, %d placed on the list, %d back" % (
                     season, len(traded), len(placed), len(back)))

# ---- A season in mid-course loads, and prints every report as the files say ---------------

folder = write("--through", "61")
leagues = [read_league(os.path.join(folder, name)) for name in LEAGUES]
typed = "\n"
expected = b"\x1bg"
for league, team, data in teams(folder):
    number = team + 1 + 16 * league
    for key in "sHbP":
        typed += "%s\n%d\n" % (key, number)
    args = (data["players"], data["pitchers"], data["name"])
    expected += (team_files.season(*args) + team_files.historical(*args) + team_files.ratings(*args)
                 + team_files.rotation_report(data["players"], data["lineup"])).encode("latin-1")
typed += "i\nc\ng\n4\ng\nf\n3\ne\n"


def injured(base):
    t = team_files.read_team(os.path.join(folder, base.decode() + ".tms"))
    return (t["name"].encode("latin-1"),
            [(p["name1"].encode("latin-1"), p["name2"].encode("latin-1"), p["dl"]) for p in t["players"]])


expected += (disabled_list(leagues, injured) + standings(leagues) + schedule(leagues, 131, 213)
             + schedule(leagues, 61, 91) + b"\x1bP")
done = subprocess.run([PROGRAM], cwd=folder, input=typed.encode(), capture_output=True, timeout=120)
checks.check(done.returncode == 0 and done.stderr == b"", "dugoutwise on day 61: %r %r" % (done.returncode, done.stderr))
prn, expected = read_prn(folder), printer_bytes(expected)
at = next((i for i in range(min(len(prn), len(expected))) if prn[i] != expected[i]), None)
checks.check(prn == expected, "every report of day 61: prn differs at %r of %d: %r vs %r" % (
    at, len(prn), prn[max((at or 0) - 40, 0):(at or 0) + 40], expected[max((at or 0) - 40, 0):(at or 0) + 40]))
checks.check(sum(1 for _, _, t in teams(folder) for p in t["players"] if 1 <= p["dl"] <= 127) > 0,
             "no one on the disabled list on day 61")

sys.exit(checks.finish())
