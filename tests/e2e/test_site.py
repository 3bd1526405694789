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


def padded_position(shown):
    return [p for p in POS if p.strip() == shown][0]


# ---- The command line -----------------------------------------------------------------

league = demo_league("league")
open(os.path.join(work, "a-file"), "w").close()
CASES = [
    (["--help"], 0, ["Usage: dugoutwise-site [DIR] [-o OUT]", "index.html", "league.json", "csv/"], []),
    (["--version"], 0, ["dugoutwise-site (Dugoutwise) " + VERSION + "\n"], []),
    (["--bogus"], 2, [], ["dugoutwise-site: unrecognized option '--bogus'", TRY]),
    (["-x"], 2, [], ["dugoutwise-site: invalid option -- 'x'", TRY]),
    (["-o"], 2, [], ["option requires an argument -- 'o'", TRY]),
    (["league", "league"], 2, [], ["dugoutwise-site: one folder only: league", TRY]),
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
    checks.check(not os.path.exists(os.path.join(work, "site")), "%s wrote a site" % what)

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
leagues = [league_files.read_league(os.path.join(league, name)) for name in ("dh.lgu", "nondh.lgu")]
team_pages = sorted("teams/" + name for name in os.listdir(os.path.join(site, "teams")))
checks.check(len(team_pages) == 26 and len(data["teams"]) == 26, "team pages: %r" % team_pages)
checks.check({t["page"] for t in data["teams"]} == set(team_pages), "league.json's pages")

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
    # Nothing is fetched from elsewhere: every link and source is in the site.
    linked |= site_pages.check_links(checks, html, page, files)
    for table in html.iter("table"):
        caption = table.find("caption")
        checks.check(caption is not None and caption.find("a") is not None,
                     "%s: table %s has no caption with its CSV link" % (page, table.get("id")))
        checks.check(all(th.get("scope") == "col" for th in table.find("thead").iter("th")),
                     "%s: header cells without scope" % page)

index_links = {os.path.normpath(a.get("href")) for a in docs["index.html"].iter("a")}
for target in ["schedule.html", "leaders.html", "injuries.html", "league.json"] + team_pages:
    checks.check(target in index_links, "index.html does not link %s" % target)
checks.check(all(p in linked for p in files if p.startswith("csv/")), "a CSV file no table links")
schedule_ids = set(re.findall(rb'<tr id="([a-z]+-\d+)"', files["schedule.html"]))
checks.check(len(schedule_ids) == 214, "schedule anchors: %d" % len(schedule_ids))

for path in (p for p in files if p.endswith(".csv")):
    raw = files[path]
    checks.check(raw.count(b"\n") == raw.count(b"\r\n") and raw.endswith(b"\r\n"),
                 "%s: line ends are not CRLF" % path)
    rows = list(csv.reader(io.StringIO(raw.decode("utf-8"), newline="")))
    checks.check(len(rows) >= 1 and all(len(r) == len(rows[0]) for r in rows),
                 "%s: rows of different lengths" % path)

# The printed reports of the same league: the standings, then each team's
# season statistics, in one session.
numbers = [t["number"] for t in data["teams"]]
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
for team, report in zip(data["teams"], reports[1:]):
    lines = report.split("\n")
    tab = tables(docs[team["page"]])
    _, batting, batting_totals = tab["season-batting"]
    start = [i for i, l in enumerate(lines) if l.startswith(" Name:  ")][0] + 1
    for slot, cells in enumerate(batting):
        p = team["players"][slot]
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
        p = team["players"][i]
        expected = PITCH % ((p["name1"], p["name2"]) + tuple(int(c) for c in cells[1:12])
                            + (float(cells[12]), int(cells[13]), float(cells[14]), int(cells[15])))
        checks.check(lines[start + i] == expected, "%s pitcher %d: %r, printed %r" % (
            team["page"], i, expected, lines[start + i]))
    t = pitching_totals[0]
    expected = PITCH_TOTAL % (int(t[1]), int(t[2]), int(t[4]), int(t[6]), int(t[7]), int(t[8]),
                              int(t[9]), int(t[10]), int(t[11]), float(t[12]), int(t[13]), float(t[14]))
    checks.check(lines[start + 12] == expected, "%s pitching totals: %r, printed %r" % (
        team["page"], expected, lines[start + 12]))

# league.json holds what the files hold.
for which, (lj, lf) in enumerate(zip(data["leagues"], leagues)):
    checks.check(lj["name"] == lf["name"].decode(), "league %d name" % which)
    checks.check(lj["east_order"] == lf["east"] and lj["west_order"] == lf["west"], "orders")
    checks.check([d["games"] for d in lj["schedule"]] == lf["games"], "league %d games" % which)
    for slot, t in enumerate(lj["teams"]):
        checks.check((t["team_file"], t["team_name"], t["wins"], t["losses"]) ==
                     (lf["team_file"][slot].decode(), lf["team_name"][slot].decode(),
                      lf["wins"][slot], lf["losses"][slot]), "league %d slot %d" % (which, slot))
BATTING = {"runs": "runs", "rbi": "rbi", "sb": "sb", "cs": "cs", "ab": "ab", "h": "h",
           "doubles": "2b", "triples": "3b", "hr": "hr", "bb": "bb", "k": "k"}
PITCHING = {"w": "w", "l": "l", "g": "g", "cg": "cg", "gs": "gs", "sho": "sho", "sv": "sv",
            "ip_tenths": "ip", "h": "h", "bb": "bb", "k": "k", "hr": "hr"}
LINEUP = {"rotation": "rotation", "lineup_nodh_vs_lhp": "nodh_l", "lineup_nodh_vs_rhp": "nodh_r",
          "lineup_dh_vs_lhp": "dh_l", "lineup_dh_vs_rhp": "dh_r",
          "fieldpos_nodh_vs_lhp": "nodh_l_pos", "fieldpos_nodh_vs_rhp": "nodh_r_pos",
          "fieldpos_dh_vs_lhp": "dh_l_pos", "fieldpos_dh_vs_rhp": "dh_r_pos",
          "bench_nodh_vs_lhp": "bench_nodh_l", "bench_nodh_vs_rhp": "bench_nodh_r",
          "bench_dh_vs_lhp": "bench_dh_l", "bench_dh_vs_rhp": "bench_dh_r", "reserve": "reserve"}
for team in data["teams"]:
    read = team_files.read_team(os.path.join(league, team["team_file"]))
    what = team["team_file"]
    checks.check(team["team_name"] == read["name"], "%s: team name" % what)
    for slot, (pj, pf) in enumerate(zip(team["players"], read["players"])):
        got = [pj["name1"], pj["name2"], pj["dl_days"], pj["power"], pj["speed"], pj["bunting"],
               pj["hit_and_run"], pj["range"], pj["arm"], pj["injury"], pj["streak"], pj["clutch"],
               pj["throws"], pj["bats"], pj["position1"], pj["position2"]]
        want = [pf["name1"], pf["name2"], pf["dl"], pf["ps"] >> 4, pf["ps"] & 15, pf["bh"] & 15,
                pf["bh"] >> 4, pf["ra"] >> 4, pf["ra"] & 15, pf["inj"] & 15, pf["inj"] >> 4,
                pf["cl"] & 15, pf["throws"], pf["bats"], pf["pos"] & 15, pf["pos"] >> 4]
        for part, prefix in (("historical", "hist_"), ("season", "season_")):
            got += [pj[part][k] for k in BATTING]
            want += [list(pf[prefix + v]) if isinstance(pf[prefix + v], tuple) else pf[prefix + v]
                     for v in BATTING.values()]
        checks.check(got == want, "%s player %d: %r != %r" % (what, slot, got, want))
    for i, (qj, qf) in enumerate(zip(team["pitchers"], read["pitchers"])):
        got = [qj["endurance"], qj["historical"]["era_x100"], qj["season"]["er"]]
        want = [qf["end"] >> 4, qf["hera"], qf["ser"]]
        for part, prefix in (("historical", "h"), ("season", "s")):
            got += [qj[part][k] for k in PITCHING]
            want += [list(qf[prefix + v]) if isinstance(qf[prefix + v], tuple) else qf[prefix + v]
                     for v in PITCHING.values()]
        checks.check(got == want, "%s pitcher %d: %r != %r" % (what, i, got, want))
    checks.check({k: team["lineup"][k] for k in LINEUP} ==
                 {k: read["lineup"][v] for k, v in LINEUP.items()}, "%s: lineup tables" % what)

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
        checks.check(len(names) == 30, "rows lost: %d" % len(names))

# ---- Names that try to be markup, formulas and controls -------------------------------

hostile = site_leagues.make_hostile(demo_league("hostile"))
done = run(["hostile", "-o", "hostile-site"])
checks.check(done.returncode == 0 and done.stderr == b"", "hostile site: %r %r" % (
    done.returncode, done.stderr))
hostile_site = os.path.join(work, "hostile-site")
hostile_files = snapshot(hostile_site)
for page in sorted(p for p in hostile_files if p.endswith(".html")):
    doc = parse_strict(os.path.join(hostile_site, page))
    scripts = [s.get("src") for s in doc.iter("script")]
    checks.check(len(scripts) == 1 and scripts[0].endswith("sort.js"), "%s: scripts %r" % (page, scripts))
    checks.check(not any(doc.iter("b")) and not any(doc.iter("i")), "%s: markup from a name" % page)
harbor = parse_strict(os.path.join(hostile_site, "teams", "harborcity.html"))
batting = tables(harbor)["season-batting"][1]
checks.check(batting[0][0] == "<b>=cmd|'x \u263a\u263b\",q", "decoded name %r" % batting[0][0])
checks.check(text_of(harbor.find("body").find("main").find("h1")) == "@evil&<i>", "team name heading")
checks.check("teams/team-2.html" in hostile_files, "a file name with a space: no team-2 page")
index = parse_strict(os.path.join(hostile_site, "index.html"))
checks.check("<script>x&\"'\u263b" in [text_of(a) for a in index.iter("a")], "team name as text")
checks.check(text_of(index.find("head").find("title")).endswith("=cmd\u263a\u2190<i League and =1+1 League"),
             "league name: %r" % text_of(index.find("head").find("title")))
rows = list(csv.reader(io.StringIO(hostile_files["csv/teams/harborcity/season-batting.csv"].decode(), newline="")))
checks.check(rows[1][0] == "<b>=cmd|'x \u263a\u263b\",q" and rows[2][0].startswith("'+SUM(1)"),
             "CSV names: %r %r" % (rows[1][0], rows[2][0]))
rows = list(csv.reader(io.StringIO(hostile_files["csv/injuries.csv"].decode(), newline="")))
checks.check(["<b>=cmd|'x \u263a\u263b\",q", "'@evil&<i>", "5"] in rows, "injuries CSV: %r" % rows[:3])
checks.check(b"\"'@evil&<i>\"" in hostile_files["csv/injuries.csv"], "the guarded name is quoted")
# No field of any CSV file starts as a formula does, headers included,
# unless it is a figure: the leagues' names head the schedule's columns.
formula_starts = ("=", "+", "-", "@", "\t", "\r")
for path in (p for p in hostile_files if p.endswith(".csv")):
    for r, row in enumerate(csv.reader(io.StringIO(hostile_files[path].decode(), newline=""))):
        for field in row:
            checks.check(not field.startswith(formula_starts) or re.fullmatch(r"-(\d+(\.\d+)?)?", field),
                         "%s row %d: an unguarded field %r" % (path, r, field))
for month in ("april", "may", "june", "july", "august", "september", "october"):
    header = hostile_files["csv/schedule-%s.csv" % month].split(b"\r\n")[0]
    checks.check(header == b"Day,\"'=cmd\xe2\x98\xba\xe2\x86\x90<i League\",\"'=1+1 League\"",
                 "schedule-%s.csv header %r" % (month, header))
hostile_json = json.loads(hostile_files["league.json"])
checks.check(hostile_json["leagues"][0]["name"] == "=cmd\u263a\u2190<i", "JSON league name")
checks.check(hostile_json["leagues"][0]["teams"][0]["team_name"] == "<script>x&\"'\u263b", "JSON team name")
checks.check(hostile_json["teams"][1]["page"] == "teams/team-2.html", "JSON page of team 2")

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
