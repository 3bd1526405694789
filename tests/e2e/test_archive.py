"""dugoutwise-archive as a commissioner runs it, on real SQLite files: adding,
replacing, listing and removing seasons; the archive read with sqlite3 and
made from the installed schema; and every way an add can go wrong, each
leaving the archive as it was: a folder that does not read, a file that is
not an archive or is damaged, kill -9 at chosen moments, a full disk, and a
second writer. How long an add waits for another writer is the archive's
own tests' to check, on a clock of their own."""

import atexit
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import (Checks, call_counts, for_other_users, killed_at, reachable_copy, seconds,  # noqa: E402
                     waiting_in)

ARCHIVE, DEMO, SCHEMA = (os.path.abspath(p) for p in sys.argv[1:4])
VERSION = sys.argv[4]
MANUAL = os.path.abspath(sys.argv[5])
TRY = b"Try 'dugoutwise-archive --help' for more information.\n"
checks = Checks()
work = tempfile.mkdtemp(prefix="dw-archive-")
atexit.register(shutil.rmtree, work, True)


def run(*args, cwd=work, program=ARCHIVE, **options):
    done = subprocess.run([program, *args], cwd=cwd, capture_output=True, timeout=60, **options)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def path(name):
    return os.path.join(work, name)


def league(name, *demo_args):
    folder = path(name)
    subprocess.run([DEMO, *demo_args, folder], check=True, capture_output=True)
    return folder


def connect(archive):
    # mode=rw: a missing file is an error here, never made.
    return sqlite3.connect("file:%s?mode=rw" % archive, uri=True, isolation_level=None)


def content(archive):
    """Every row of every table, the season's time of adding left out; None
    when SQLite finds the file unsound. Opening it rolls back what a killed
    writer left in its journal, as any SQLite program does."""
    db = connect(archive)
    try:
        if db.execute("PRAGMA integrity_check").fetchall() != [("ok",)]:
            return None
        tables = [name for (name,) in db.execute(
            "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")]
        rows = {}
        for table in tables:
            columns = [c[1] for c in db.execute("PRAGMA table_info(%s)" % table) if c[1] != "added"]
            rows[table] = sorted(db.execute("SELECT %s FROM %s" % (", ".join(columns), table)).fetchall())
        rows["version"] = db.execute("PRAGMA user_version").fetchone()
        return rows
    finally:
        db.close()


def raw(file_path):
    with open(file_path, "rb") as f:
        return f.read()


def listed(archive):
    status, out, err = run(archive, "list")
    return [line.split("\t")[0] for line in out.splitlines()] if status == 0 else ("failed", err)


# One season from the demo, and another season's files: the same league
# with a team renamed, for a replace that changes something.
demo = league("demo")
other = path("other")
shutil.copytree(demo, other)
with open(os.path.join(other, "harborcity.tms"), "r+b") as f:
    f.write(b"Harbor Town\0")

# The demo league season by season: season 1 is the league written without
# --season; each season the same at every run; seasons make a history.
def folder_bytes(folder):
    return {name: raw(os.path.join(folder, name)) for name in sorted(os.listdir(folder))}


seasons = {k: league("season-%d" % k, "--season", str(k)) for k in (1, 2, 3)}
again = league("season-3-again", "--season", "3")
checks.check(folder_bytes(seasons[1]) == folder_bytes(demo), "--season 1 differs from the league without it")
checks.check(folder_bytes(seasons[3]) == folder_bytes(again), "--season 3 differs from run to run")
checks.check(folder_bytes(seasons[2]) != folder_bytes(seasons[3]), "seasons 2 and 3 alike")
for bad in ("0", "1001", "x", "-1", ""):
    done = subprocess.run([DEMO, "--season", bad, path("not-written")], capture_output=True, timeout=30)
    checks.check(done.returncode == 2 and done.stderr.startswith(b"dugoutwise-demo: invalid season '%s': "
                                                                 % bad.encode())
                 and not os.path.exists(path("not-written")), "--season %r: %r" % (bad, done.stderr))
three = path("three.db")
for k, folder in seasons.items():
    run(three, "add", str(1986 + k), folder)
db = connect(three)
# The same franchises every season, and a history that grows: a player who
# stays on his team and in his slot has last season's figures added to his
# historical at bats.
franchises = db.execute("SELECT count(DISTINCT team_file) FROM league_slot WHERE team_file <> ''").fetchone()[0]
grew = db.execute(
    "SELECT count(*), sum(b.hist_ab = a.hist_ab + a.season_ab) "
    "FROM player a JOIN player b ON b.season_id = a.season_id + 1 AND b.number = a.number "
    "AND b.roster_slot = a.roster_slot AND b.name1_raw = a.name1_raw AND b.name2_raw = a.name2_raw "
    "AND b.bats = a.bats AND b.throws = a.throws").fetchone()
db.close()
checks.check(listed(three) == ["1987", "1988", "1989"] and franchises == 26 and grew[0] > 1000 and grew[0] == grew[1],
             "three demo seasons archived: %r %r %r" % (listed(three), franchises, grew))

# Help, version and a wrong command line: status 2, nothing made.
status, out, err = run("--help")
checks.check(status == 0 and out.startswith("Usage: dugoutwise-archive [OPTION]... ARCHIVE add SEASON [DIR]\n")
             and all(w in out for w in ("list", "remove SEASON", "--replace", "Season 10")) and err == "",
             "--help: %r %r" % (status, out[:100]))
status, out, err = run("--version")
checks.check((status, out, err) == (0, "dugoutwise-archive (Dugoutwise) %s\n" % VERSION, ""), "--version: %r" % out)
for args, what in [((), "missing archive operand"),
                   (("a.db",), "missing command after 'a.db'"),
                   (("a.db", "sing"), "unknown command 'sing'"),
                   (("a.db", "add"), "missing season operand after 'add'"),
                   (("a.db", "remove"), "missing season operand after 'remove'"),
                   (("a.db", "add", "1987", demo, "x"), "extra operand 'x'"),
                   (("a.db", "list", "x"), "extra operand 'x'"),
                   (("--replace", "a.db", "remove", "1987"), "--replace goes with add and update only"),
                   (("a.db", "add", "", demo), "the season label is empty"),
                   (("a.db", "add", "two\nlines", demo), "the season label holds a control character"),
                   (("a.db", "add", "\u009b2J", demo), "the season label holds a control character"),
                   (("a.db", "add", "\u0085x", demo), "the season label holds a control character"),
                   (("--bogus", "a.db", "list"), "unrecognized option '--bogus'")]:
    status, out, err = run(*args)
    checks.check(status == 2 and out == "" and err.encode() == b"dugoutwise-archive: " + what.encode() + b"\n" + TRY
                 and not os.path.exists(path("a.db")), "%r: %r %r" % (args, status, err))

# Adds in any order; the list in season order, the labels' numbers as numbers.
history = path("history.db")
for label in ["Season 10", "1999", "Season 9", "2000"]:
    status, out, err = run(history, "add", label, demo)
    done = "added to a new archive" if label == "Season 10" else "added"
    checks.check((status, out, err) == (0, "%s: season '%s' %s, 26 teams, 780 players\n" % (history, label, done), ""),
                 "add %s: %r %r %r" % (label, status, out, err))
status, out, err = run(history, "list")
lines = out.splitlines()
checks.check(status == 0 and [line.split("\t")[0] for line in lines] == ["1999", "2000", "Season 9", "Season 10"],
             "list order: %r" % out)
checks.check(all(line.split("\t")[1:2] == ["26 teams"] and line.split("\t")[2].startswith("added 20")
                 for line in lines), "list lines: %r" % lines)

# A label already there: refused, the archive as it was; with --replace the
# new files' season takes its place, which stays.
before = content(history)
status, out, err = run(history, "add", "Season 9", other)
checks.check(status == 1 and err == "dugoutwise-archive: %s: season 'Season 9' is there already; "
             "--replace replaces it\n" % history and content(history) == before, "second add: %r %r" % (status, err))
status, out, err = run(history, "add", "--replace", "Season 9", cwd=other)  # DIR defaults to the current folder
checks.check(out == "%s: season 'Season 9' replaced, 26 teams, 780 players\n" % history, "--replace says %r" % out)
db = connect(history)
names = dict(db.execute("SELECT label, name FROM team JOIN season USING (season_id) WHERE number = 1"))
ids = dict(db.execute("SELECT label, season_id FROM season"))
db.close()
checks.check(status == 0 and names["Season 9"] == "Harbor Town" and names["Season 10"] == "Harbor City"
             and ids == {"Season 10": 1, "1999": 2, "Season 9": 3, "2000": 4}, "--replace: %r %r %r" % (err, names, ids))
checks.check(listed(history) == ["1999", "2000", "Season 9", "Season 10"], "replaced season's place")

# Remove: the season and every row under it gone; a label not there is an error.
status, out, err = run(history, "remove", "2000")
db = connect(history)
left = db.execute("SELECT count(*) FROM player JOIN season USING (season_id) WHERE label = '2000'").fetchone()[0]
orphans = db.execute("SELECT count(*) FROM player WHERE season_id NOT IN (SELECT season_id FROM season)").fetchone()[0]
db.close()
checks.check(status == 0 and listed(history) == ["1999", "Season 9", "Season 10"] and left == 0 and orphans == 0,
             "remove: %r %r" % (status, err))
status, out, err = run(history, "remove", "2000")
checks.check(status == 1 and err == "dugoutwise-archive: %s: no season '2000'\n" % history, "remove again: %r" % err)

# The archive as users read it: the manual's examples, run as they are
# written (the demo league's seasons archived by its own loop, each query
# through sqlite3 itself), each answer held against the tables' own rows.
def examples(manual):
    """The manual's example commands, a display each, as a shell reads them."""
    found = []
    for block in re.findall(r"^\.Bd -literal[^\n]*\n(.*?)^\.Ed$", open(manual).read(), re.S | re.M):
        text = block.replace("\\(aq", "'").replace("\\-", "-").replace("\\e", "\\")
        if text.startswith("$ "):
            found.append(text[2:].replace("\n    ", "\n"))
    return found


home = path("home")
os.mkdir(home)
shown = examples(MANUAL)
by_program = {}
for example in shown:
    by_program.setdefault(example.split()[0] if not example.startswith("for ") else "loop", []).append(example)
environment = dict(os.environ, HOME=home, PATH=os.path.dirname(ARCHIVE) + os.pathsep + os.path.dirname(DEMO)
                   + os.pathsep + os.environ["PATH"])
checks.check(len(by_program.get("loop", [])) == 1 and len(by_program.get("sqlite3", [])) == 5,
             "the manual's examples: %r" % sorted(by_program))
for example in by_program.get("loop", []):
    done = subprocess.run(["bash", "-c", example], env=environment, capture_output=True, timeout=120)
    checks.check(done.returncode == 0, "the manual's demo loop: %r" % done.stderr)
answers = []
for example in by_program.get("sqlite3", []):
    done = subprocess.run(["bash", "-c", example], env=environment, capture_output=True, timeout=60)
    answers.append([line.split("|") for line in done.stdout.decode().splitlines()])
    checks.check(done.returncode == 0 and answers[-1] and done.stderr == b"", "%s: %r" % (example[:60], done.stderr))

# The same questions asked of the tables themselves.
demo_db = os.path.join(home, "demo.db")
db = connect(demo_db)
order = {label: k for k, (label,) in enumerate(db.execute("SELECT label FROM season ORDER BY sort_key, label"), 1)}


def wrapped(a, b):
    return (a + b + 32768) % 65536 - 32768


rows = db.execute(
    "SELECT s.label, p.name1, p.name2, l.team_name, p.career_id, p.season_hr_0, p.season_hr_1, p.season_ab_0, "
    "p.season_ab_1, p.season_h_0, p.season_h_1 FROM player p JOIN league_slot l USING (season_id, number) "
    "JOIN season s USING (season_id) WHERE p.name1 <> '' OR p.name2 <> ''").fetchall()
lines = [{"season": r[0], "name1": r[1], "name2": r[2], "team": r[3], "career": r[4], "hr": wrapped(r[5], r[6]),
          "ab": wrapped(r[7], r[8]), "h": wrapped(r[9], r[10])} for r in rows]
if len(answers) == 5:
    best = sorted(lines, key=lambda x: (-x["hr"], order[x["season"]]))[:10]
    every = {(x["season"], x["name1"], x["name2"], x["team"], str(x["hr"])) for x in lines}
    cut = best[-1]["hr"]
    checks.check([int(a[-1]) for a in answers[0]] == [x["hr"] for x in best] and all(tuple(a) in every
                                                                                     for a in answers[0])
                 and {tuple(a) for a in answers[0] if int(a[-1]) > cut} ==
                 {(x["season"], x["name1"], x["name2"], x["team"], str(x["hr"])) for x in best if x["hr"] > cut},
                 "season home runs: %r, the rows say %r" % (answers[0][:3], best[:3]))
    careers = {}
    for x in lines:
        c = careers.setdefault(x["career"], [x["career"], x["name1"], x["name2"], 0, 0])
        c[3] += 1
        c[4] += x["hr"]
    top = sorted(careers.values(), key=lambda c: (-c[4], c[0]))[:10]
    checks.check(answers[1] == [[str(v) for v in c] for c in top], "career home runs: %r, the rows say %r" % (
        answers[1][:3], top[:3]))
    record = db.execute(
        "SELECT s.label, l.team_name, l.wins, l.losses FROM league_slot l JOIN team t USING (season_id, number) "
        "JOIN season s USING (season_id) WHERE t.franchise_id = (SELECT t2.franchise_id FROM team t2 JOIN season s2 "
        "USING (season_id) WHERE t2.name = 'Harbor City' ORDER BY s2.sort_key DESC LIMIT 1) "
        "ORDER BY s.sort_key, s.label").fetchall()
    checks.check(answers[2] == [[str(v) for v in r] for r in record] and len(record) == 3,
                 "a franchise's record: %r, the rows say %r" % (answers[2], record))
    his = sorted((x for x in lines if (x["name1"], x["name2"]) == ("Wexler", "Nate")),
                 key=lambda x: (x["career"], order[x["season"]]))
    checks.check(answers[3] == [[str(x["career"]), x["season"], x["team"], str(x["ab"]), str(x["h"]),
                                 "%.3f" % (x["h"] / x["ab"])] for x in his] and len(his) >= 3,
                 "one player's average: %r, the rows say %r" % (answers[3], his[:2]))
    # WAR of a season, from the tables the views read it from.
    war = db.execute(
        "SELECT s.label, p.name1, p.name2, l.team_name, b.war + coalesce(q.war, 0) FROM batting_figures b "
        "JOIN player p USING (season_id, number, roster_slot) JOIN league_slot l USING (season_id, number) "
        "JOIN season s USING (season_id) LEFT JOIN pitching_figures q USING (season_id, number, roster_slot) "
        "WHERE p.name1 <> '' OR p.name2 <> ''").fetchall()
    best = sorted(war, key=lambda r: (-r[4], order[r[0]]))[:10]
    checks.check([a[:4] for a in answers[4]] == [list(r[:4]) for r in best] and
                 [a[4] for a in answers[4]] == ["%.1f" % r[4] for r in best],
                 "season WAR: %r, the rows say %r" % (answers[4][:3], best[:3]))
db.close()

# The installed schema makes, through sqlite3, the archive the program makes.
cli_made = path("from-schema.db")
with open(SCHEMA, "rb") as schema:
    done = subprocess.run(["sqlite3", cli_made], stdin=schema, capture_output=True, timeout=30)
program_made = path("program-made.db")
run(program_made, "add", "1987", demo)


def schema_of(archive):
    db = connect(archive)
    try:
        return (db.execute("SELECT type, name, sql FROM sqlite_master ORDER BY name").fetchall(),
                db.execute("PRAGMA user_version").fetchone(), db.execute("PRAGMA application_id").fetchone())
    finally:
        db.close()


checks.check(done.returncode == 0 and schema_of(cli_made) == schema_of(program_made),
             "archive-schema.sql differs from the program's schema: %r" % done.stderr)
status, out, err = run(cli_made, "add", "1987", demo)
checks.check(status == 0 and content(cli_made) == content(program_made), "an archive made by sqlite3: %r" % err)

# A folder that does not read: the readers' message, status 1, nothing
# written, no archive made.
broken = {}
for case in ("missing team file", "short team file", "read error"):
    folder = path(case.replace(" ", "-"))
    shutil.copytree(demo, folder)
    team = os.path.join(folder, "millbrook.tms")
    if case == "missing team file":
        os.remove(team)
    elif case == "short team file":
        os.truncate(team, 4000)
    else:  # a read that fails with an error, not at the end of the file
        os.remove(team)
        os.mkdir(team)
    broken[case] = folder
expected = {
    "missing folder": "dugoutwise-archive: %s: No such file or directory\n" % path("nowhere"),
    "missing team file": "cannot open millbrook.tms in %s: No such file or directory" % broken.get("missing team file"),
    "short team file": "cannot load millbrook.tms in %s: the file ends before its records do" % broken.get("short team file"),
    "read error": "millbrook.tms in %s" % broken.get("read error"),
}
broken["missing folder"] = path("nowhere")
kept = path("kept.db")
run(kept, "add", "1987", demo)
kept_bytes, kept_time = raw(kept), os.stat(kept).st_mtime_ns
for case, folder in broken.items():
    for archive in (kept, path("never-made.db")):
        status, out, err = run(archive, "add", "1988", folder)
        checks.check(status == 1 and expected[case] in err and err.startswith("dugoutwise-archive: "),
                     "%s: %r %r" % (case, status, err))
    checks.check(raw(kept) == kept_bytes and os.stat(kept).st_mtime_ns == kept_time, "%s: archive written" % case)
    checks.check(not any(n.startswith(("never-made", ".never-made")) for n in os.listdir(work)),
                 "%s: an archive was made" % case)

# Files that are not archives, or are damaged: refused by every command that
# reads what is wrong (check reads it all), never written to.
foreign = path("foreign.db")
db = sqlite3.connect(foreign)
db.execute("CREATE TABLE notes (line TEXT)")
db.execute("INSERT INTO notes VALUES ('mine')")
db.commit()
db.close()
open(path("notes.txt"), "w").write("not a database at all\n" * 100)
open(path("empty.db"), "w").close()
shutil.copy(kept, path("bad-header.db"))
with open(path("bad-header.db"), "r+b") as f:
    f.write(b"SQLite format 4\0")
# A damaged page: a table's root page, its header smashed. Each
# command reads only the pages it needs: the season table's every command
# reads, the player table's an add or a remove; check reads them all.
def smashed(name, table):
    damaged = path(name)
    shutil.copy(kept, damaged)
    db = connect(damaged)
    page_size = db.execute("PRAGMA page_size").fetchone()[0]
    root = db.execute("SELECT rootpage FROM sqlite_master WHERE name = ?", (table,)).fetchone()[0]
    db.close()
    with open(damaged, "r+b") as f:
        f.seek((root - 1) * page_size)
        f.write(b"\xfe\xef" * 40)
    return damaged


smashed("damaged.db", "season")
players_smashed = smashed("damaged-players.db", "player")
for name, why in [("foreign.db", "not a Dugoutwise archive"), ("notes.txt", "not a Dugoutwise archive"),
                  ("empty.db", "not a Dugoutwise archive"), ("bad-header.db", "not a Dugoutwise archive"),
                  ("damaged.db", "damaged: database disk image is malformed"),
                  ("damaged-players.db", "damaged: database disk image is malformed")]:
    file_path = path(name)
    bytes_before = raw(file_path)
    for args in (("add", "1988", demo), ("add", "--replace", "1987", demo), ("list",), ("remove", "1987"), ("check",)):
        status, out, err = run(file_path, *args)
        if name == "damaged-players.db" and args[0] == "list":
            checks.check((status, out.split("\t")[0], err) == (0, "1987", ""), "%s list: %r %r" % (name, out, err))
        elif name.startswith("damaged") and args[0] == "check":
            checks.check(status == 1 and out == "" and err.startswith("dugoutwise-archive: %s: SQLite: " % file_path),
                         "%s check: %r %r" % (name, status, err))
        else:
            checks.check(status == 1 and out == "" and err.startswith("dugoutwise-archive: %s: %s" % (file_path, why)),
                         "%s %s: %r %r" % (name, args[0], status, err))
    checks.check(raw(file_path) == bytes_before and not os.path.exists(file_path + "-journal"),
                 "%s: written to" % name)
status, out, err = run(kept, "check")
checks.check((status, out, err) == (0, "%s: sound\n" % kept, ""), "check of a sound archive: %r %r" % (out, err))

# kill -9 of the real program at chosen moments of an add, the same at every
# run: right before each of its syncs, its journal's removal (the commit),
# its first write and one halfway, and for a first add the link that puts
# the new archive in place. Each time the archive is sound and holds what it
# held before or all of the new season, nothing between. The adds: a new
# season, a replaced one, a first add that makes the archive, and an update
# that keeps a state after the newest. (The
# archive's own tests stop an add at every call that changes a file, in
# process; these runs show that a real process killed there leaves what
# those tests take it to leave.)
base = path("base.db")
run(base, "add", "1987", demo)
before_base = content(base)
outcomes = {"before": 0, "after": 0, "journal": 0}
victim = path("victim.db")


def fresh_victim(kind):
    for leftover in os.listdir(work):
        if leftover.startswith(("victim", ".victim")):
            os.remove(path(leftover))
    if kind != "first":
        shutil.copy(base, victim)


for kind, args in [("new", ("add", "1988", demo)), ("replace", ("add", "--replace", "1987", other)),
                   ("first", ("add", "1987", demo)), ("update", ("update", "1987", other))]:
    fresh_victim(kind)
    counts, done = call_counts([ARCHIVE, victim, *args], cwd=work)
    after = content(victim)
    checks.check(done.returncode == 0 and after is not None and (kind == "first" or after != before_base),
                 "%s add: %r" % (kind, done.stderr))
    moments = [("sync", k) for k in range(1, counts["sync"] + 1)] + [
        ("unlink", 1), ("write", 1), ("write", max(1, counts["write"] // 2))]
    if kind == "first":
        moments += [("link", 1), ("unlink", counts["unlink"])]
    for moment in moments:
        fresh_victim(kind)
        killed = subprocess.run([ARCHIVE, victim, *args], cwd=work, capture_output=True, timeout=60,
                                env=killed_at(*moment))
        what = "kill -9 before %s %d of a %s %s" % (moment + (kind, args[0]))
        checks.check(killed.returncode == -signal.SIGKILL, "%s: status %r" % (what, killed.returncode))
        outcomes["journal"] += os.path.exists(victim + "-journal")
        if kind == "first" and not os.path.exists(victim):
            outcomes["before"] += 1  # no archive, as before; at most its temporary file left
            continue
        now = content(victim)
        checks.check(now is not None and now in (before_base if kind != "first" else None, after),
                     "%s: archive %s" % (what, "unsound" if now is None else "neither before nor after"))
        outcomes["after" if now == after else "before"] += 1
        checks.check(listed(victim)[:1] == ["1987"], "%s: list %r" % (what, listed(victim)))
checks.check(outcomes["journal"] > 0 and outcomes["after"] > 0 and outcomes["before"] > 0,
             "kill -9: %r" % outcomes)
print("kill -9: %d left as before, %d whole; %d killed while writing, a journal left" % (
    outcomes["before"], outcomes["after"], outcomes["journal"]))

# ---- A season kept day by day -----------------------------------------------------------

days = {d: league("day-%d" % d, "--season", "2", "--through", str(d)) for d in (60, 62, 100)}
kept_daily = path("daily.db")
for d, said in [(60, "started, through MAY 30: 1 state"), (100, "updated, through JUL 9: 2 states")]:
    status, out, err = run(kept_daily, "update", "1988", days[d])
    checks.check((status, out, err) == (0, "%s: season '1988' %s\n" % (kept_daily, said), ""),
                 "update after day %d: %r %r" % (d, out, err))
# Day 62 after day 100: behind the newest, refused and nothing written;
# taken with --replace, the state of day 100 dropped.
before_daily = raw(kept_daily)
status, out, err = run(kept_daily, "update", "1988", days[62])
checks.check(status == 1 and out == "" and err == "dugoutwise-archive: %s: season '1988': the folder is behind its "
             "newest state (through JUL 9): its games stand at JUN 1, before JUL 9; --replace takes it and drops the "
             "states after it\n" % kept_daily and raw(kept_daily) == before_daily, "behind: %r %r" % (status, err))
status, out, err = run(kept_daily, "update", "--replace", "1988", days[62])
checks.check((status, out) == (0, "%s: season '1988' updated, through JUN 1: 2 states, 1 later state dropped\n"
                               % kept_daily), "--replace: %r %r" % (out, err))
# Files of no one day: a team with a win its schedule has no game for.
odd = path("odd")
shutil.copytree(days[100], odd)
with open(os.path.join(odd, "dh.lgu"), "r+b") as f:
    f.seek(2784)
    wins = f.read(1)[0]
    f.seek(2784)
    f.write(bytes([wins + 1]))
status, out, err = run(kept_daily, "update", "1988", odd)
checks.check((status, out) == (0, "%s: season '1988' updated, a day unknown: its teams' won and lost fit no one day "
                               "of the schedule: 3 states\n" % kept_daily), "a day unknown: %r %r" % (out, err))
lines = dict(line.split("\t", 1) for line in run(kept_daily, "list")[1].splitlines())
checks.check(lines["1988"].endswith("\t3 states: MAY 30, JUN 1, day unknown"), "list: %r" % lines)
db = connect(kept_daily)
stored = db.execute("SELECT seq, day, back IS NULL FROM state ORDER BY seq").fetchall()
db.close()
checks.check(stored == [(1, 59, 0), (2, 61, 0), (3, None, 1)], "the states' rows: %r" % stored)
status, out, err = run(kept_daily, "check")
checks.check(status == 0, "check of a season kept day by day: %r" % err)

# A full disk. A file size limit (RLIMIT_FSIZE, as `ulimit -f` sets it):
# a limit a little past the archive's size stops the add's writes halfway.
import resource  # noqa: E402


def limited(limit):
    return lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))


full = path("full.db")
shutil.copy(base, full)
status, out, err = run(full, "add", "1988", demo, preexec_fn=limited(os.path.getsize(full) + 64 * 1024))
checks.check(status == 1 and err.startswith("dugoutwise-archive: %s: " % full) and content(full) == before_base,
             "file size limit: %r %r" % (status, err))
shutil.copy(base, full)
status, out, err = run(full, "update", "1988", demo, preexec_fn=limited(os.path.getsize(full) + 64 * 1024))
checks.check(status == 1 and err.startswith("dugoutwise-archive: %s: " % full) and content(full) == before_base,
             "file size limit, update: %r %r" % (status, err))
status, out, err = run(path("full-new.db"), "add", "1988", demo, preexec_fn=limited(64 * 1024))
checks.check(status == 1 and not any(n.startswith(("full-new", ".full-new")) for n in os.listdir(work)),
             "file size limit, new archive: %r %r %r" % (status, err, os.listdir(work)))

# And a disk that is full: a small tmpfs, where mount is allowed.
mount_point = path("tmpfs")
os.mkdir(mount_point)
size = (os.path.getsize(base) // 4096 + 24) * 4096
mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%d" % size, "tmpfs", mount_point],
                         capture_output=True).returncode == 0
if mounted:
    try:
        on_tmpfs = os.path.join(mount_point, "history.db")
        shutil.copy(base, on_tmpfs)
        status, out, err = run(on_tmpfs, "add", "1988", demo)
        checks.check(status == 1 and "database or disk is full" in err and content(on_tmpfs) == before_base,
                     "full tmpfs: %r %r" % (status, err))
    finally:
        subprocess.run(["umount", mount_point])
else:
    print("full tmpfs: not tried, mount is not allowed here")

# An archive the user may write in a folder he may not: SQLite cannot keep
# its journal there, and the message says so; the archive is untouched, and
# it still reads. The other user is given a copy of the program, and a
# folder, that he can reach wherever this test's own are.
if os.geteuid() == 0:
    locked = os.path.join(for_other_users("dw-archive-locked-"), "locked")
    os.mkdir(locked)
    locked_db = os.path.join(locked, "h.db")
    shutil.copy(kept, locked_db)
    os.chown(locked_db, 65534, 65534)
    as_nobody = {"user": 65534, "group": 65534, "extra_groups": [], "cwd": locked}
    program = reachable_copy(ARCHIVE)
    before = raw(locked_db)
    status, out, err = run(locked_db, "remove", "1987", program=program, **as_nobody)
    checks.check(status == 1 and err == "dugoutwise-archive: %s: its folder cannot be written, and SQLite keeps "
                 "its journal there\n" % locked_db and raw(locked_db) == before,
                 "a folder that cannot be written: %r %r" % (status, err))
    status, out, err = run(locked_db, "list", program=program, **as_nobody)
    checks.check(status == 0 and out.startswith("1987\t"), "a list there: %r %r" % (status, err))
else:
    print("a folder that cannot be written: not tried, not root")

# Two writers, and a reader. Another program's write lock held until the
# add waits for it (in SQLite's busy handler, asleep): the add then goes
# through. Held past the busy timeout (5 s): the add gives up clearly and
# the archive stays sound and unchanged; a reader meanwhile reads what was
# committed (waiting for the writer, it would give up too).
shared = path("shared.db")
shutil.copy(base, shared)
holder = connect(shared)
holder.execute("BEGIN IMMEDIATE")
process = subprocess.Popen([ARCHIVE, shared, "add", "1988", demo], cwd=work, stderr=subprocess.PIPE)
deadline = time.monotonic() + seconds(60)
while process.poll() is None and waiting_in(process.pid) not in ("nanosleep", "clock_nanosleep") and \
        time.monotonic() < deadline:
    time.sleep(0.01)
holder.execute("COMMIT")
err = process.communicate(timeout=30)[1].decode()
checks.check(process.returncode == 0 and listed(shared) == ["1987", "1988"],
             "a writer that waits: %r %r" % (process.returncode, err))
holder.execute("BEGIN IMMEDIATE")
holder.execute("DELETE FROM season WHERE label = 'nothing'")
status, out, err = run(shared, "add", "1989", demo)
# A reader does not wait for the writer: list reads what was committed, and
# is done while the writer still holds its lock (one that waited for the lock
# would give up after 5 seconds and fail).
list_status, list_out, list_err = run(shared, "list")
holder.execute("ROLLBACK")
holder.close()
checks.check(list_status == 0 and [line.split("\t")[0] for line in list_out.splitlines()] == ["1987", "1988"],
             "list beside a writer: %r %r %r" % (list_status, list_out, list_err))
checks.check(status == 1 and err == "dugoutwise-archive: %s: another program is writing to it; gave up after "
             "5 seconds\n" % shared, "a writer that gives up: %r %r" % (status, err))
checks.check(content(shared) is not None and listed(shared) == ["1987", "1988"], "after the writer gave up")

# Adds of different seasons at once, to an archive there and to one that is
# not there yet (the first to be whole takes the name, the others add to
# it): every season is there.
together = path("together.db")
shutil.copy(base, together)
for archive, first in ((together, ["1987"]), (path("made-together.db"), [])):
    processes = [subprocess.Popen([ARCHIVE, archive, "add", label, demo], cwd=work, stderr=subprocess.PIPE)
                 for label in ("1990", "1991", "1992")]
    errors = [p.communicate(timeout=30)[1] for p in processes]
    checks.check(all(p.returncode == 0 for p in processes) and listed(archive) == first + ["1990", "1991", "1992"]
                 and content(archive) is not None, "three adds at once to %s: %r" % (archive, errors))
checks.check(not any(n.startswith(".made-together") for n in os.listdir(work)), "a new archive's file left behind")

sys.exit(checks.finish())
