"""dugoutwise-site --archive end to end, on three seasons of the demo league
kept by dugoutwise-archive, the second with names that try to be markup and
formulas: every history page parsed by an HTML5 parser that wants no error
and every link followed; each season's pages those of dugoutwise-site on the
season's own folder; the seasons' division winners, each franchise's record
and each career's lines and totals held against the seasons' own pages; the
charts' figures; a rebuild of an unchanged archive that rsync finds nothing
to send for, and one of a changed archive that leaves the unchanged seasons'
files as they were; and after each change to the archive, a rebuild that
makes only the seasons that changed, and is the site built from nothing,
byte for byte: among the changes a season kept day by day and updated with
a newer state, and a later season in which careers of an earlier one go
on, so that they retired no more.

    test_archive_site.py SITE ARCHIVE DEMO
"""

import atexit
import csv
import html
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from collections import Counter, defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import site_leagues  # noqa: E402
from harness import Checks  # noqa: E402
from team_files import f32  # noqa: E402
from site_pages import cell_links, check_links, parse_strict, search_entries, snapshot, tables, text_of  # noqa: E402

SITE, ARCHIVE, DEMO = (os.path.abspath(p) for p in sys.argv[1:4])
checks = Checks()
work = tempfile.mkdtemp(prefix="dw-archive-site-")
atexit.register(shutil.rmtree, work, True)
TRY = "Try 'dugoutwise-site --help' for more information."
LABELS = ["1987", "1988", "Season 3 <i>&"]
FOLDERS = ["seasons/1987/", "seasons/1988/", "seasons/season-3-i/"]


def run(program, *args):
    done = subprocess.run([program, *args], cwd=work, capture_output=True, timeout=120)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def season_folder(k):
    folder = os.path.join(work, "season%d" % k)
    os.mkdir(folder)
    subprocess.run([DEMO, "--season", str(k), folder], check=True, capture_output=True)
    return folder


def day_folder(k, day):
    """The k-th demo season as it stands after schedule day `day`."""
    folder = os.path.join(work, "season%d-day%d" % (k, day))
    os.mkdir(folder)
    subprocess.run([DEMO, "--season", str(k), "--through", str(day), folder], check=True, capture_output=True)
    return folder


def stamps(folder):
    """Every entry under `folder` with its inode and modification time."""
    found = {}
    for root, dirs, names in os.walk(folder):
        for name in dirs + names:
            path = os.path.join(root, name)
            info = os.lstat(path)
            found[os.path.relpath(path, folder)] = (info.st_ino, info.st_mtime_ns)
    return found


def rsync_changes(source, copy):
    """What rsync -a would send from `source` to `copy`, one line an item."""
    done = subprocess.run(["rsync", "-ai", "--dry-run", source + "/", copy + "/"], capture_output=True, timeout=60)
    checks.check(done.returncode == 0, "rsync: %r" % done.stderr)
    return done.stdout.decode().splitlines()


archive = os.path.join(work, "league.db")
leagues = [season_folder(k) for k in (1, 2, 3)]
site_leagues.make_hostile(leagues[1])
for label, folder in zip(LABELS, leagues):
    status, _, err = run(ARCHIVE, archive, "add", label, folder)
    checks.check(status == 0, "add %s: %r" % (label, err))

# ---- The command line -------------------------------------------------------------------

with open(os.path.join(work, "not-an-archive"), "w") as f:
    f.write("hello")
for args, status, words in [
    (["--archive", archive, leagues[0]], 2, ["dugoutwise-site: no folder goes with --archive: ", TRY]),
    (["--archive="], 2, ["dugoutwise-site: the archive's name is empty", TRY]),
    (["--archive", "missing.db"], 1, ["dugoutwise-site: missing.db: No such file or directory"]),
    (["--archive", "not-an-archive"], 1, ["dugoutwise-site: not-an-archive: not a Dugoutwise archive"]),
]:
    got, out, err = run(SITE, *args, "-o", "refused")
    checks.check(got == status and out == "" and all(w in err for w in words) and len(err.splitlines()) == len(words),
                 "%r: status %r, stderr %r" % (args, got, err))
    checks.check(not os.path.exists(os.path.join(work, "refused")), "%r wrote a site" % args)

# An archive whose seasons are all gone makes a site that says so.
empty = os.path.join(work, "empty.db")
run(ARCHIVE, empty, "add", "x", leagues[0])
run(ARCHIVE, empty, "remove", "x")
# Into a folder not made yet: made as mkdir -p makes it, with the umask's mode.
status, _, err = run(SITE, "--archive", empty, "-o", "not/yet/empty-site")
with open(os.path.join(work, "not/yet/empty-site", "index.html")) as f:
    checks.check(status == 0 and "The archive holds no season yet." in f.read(), "empty archive: %r" % err)
umask = os.umask(0o022)
os.umask(umask)
checks.check([oct(os.stat(os.path.join(work, p)).st_mode & 0o7777) for p in ("not", "not/yet")] ==
             [oct(0o777 & ~umask)] * 2, "the folders made on the way to the site")

status, out, err = run(SITE, "--archive", archive, "-o", "history")
checks.check(status == 0 and out == "" and err == "", "archive site: %r %r" % (status, err))
site = os.path.join(work, "history")
files = snapshot(site)
pages = sorted(p for p in files if p.endswith(".html"))

# ---- Each season's pages are the season's own site ---------------------------------------


def page_of(page, href):
    return os.path.normpath(os.path.join(os.path.dirname(page), href))


def history_link(page, content, term, words):
    """The line of a season's page in the archive that links it to the
    history (his career, its franchise), checked to lead to a page of the
    site: its target, and the content without it, or (None, content)."""
    line = re.search(rb'<div><dt>' + term + rb'</dt><dd><a href="([^"]+)">' + words + rb'</a></dd></div>\n',
                     content)
    target = page_of(page, line.group(1).decode()) if line else None
    checks.check(target in files, "%s: no link to its %s" % (page, term.decode().lower()))
    return (target, content.replace(line.group(), b"")) if line else (None, content)


career_of = {}  # a season's player page -> the career page it links

# What a season of an archive knows that its folder alone cannot: who
# joined, moved and retired since the season before.
BETWEEN = ("transactions.html", "csv/transactions.csv", "league.json")
milestones = re.compile(rb'<section id="marks">.*?</section>', re.S)


def own_data(page, data, label=None):
    """A season's data file less what only an archive's season has: the
    schedule's column of the season's label (checked to be the label), and
    that column in the dictionary, its schema and the package's name."""
    if page == "csv/schedule.csv":
        rows = list(csv.reader(io.StringIO(data.decode(), newline="")))
        if label is not None:
            checks.check(rows[0][0] == "Season" and all(r[0] == label for r in rows[1:]),
                         "schedule.csv: the season's column %r" % {r[0] for r in rows})
            rows = [r[1:] for r in rows]
        return rows
    if page == "csv/dictionary.csv":
        return [r for r in csv.reader(io.StringIO(data.decode(), newline=""))
                if r[:2] != ["csv/schedule.csv", "Season"]]
    if page == "schemas/schedule.json":
        schema = json.loads(data)
        schema["fields"] = [f for f in schema["fields"] if f["name"] != "Season"]
        return schema
    if page == "datapackage.json":
        return json.loads(data)["resources"]
    return data

for k, (folder, league) in enumerate(zip(FOLDERS, leagues)):
    alone = os.path.join(work, "alone%d" % k)
    status, _, err = run(SITE, league, "-o", alone)
    checks.check(status == 0, "season site: %r" % err)
    own = snapshot(alone)
    inside = {p[len(folder):]: b for p, b in files.items() if p.startswith(folder)}
    # The search box's script and index are the archive's, at its top, and
    # so are the writer's own files.
    checks.check(sorted(inside) == sorted(p for p in own if p not in (".dugoutwise-site-manifest",
                                                                       ".dugoutwise-site-parts", "search.js",
                                                                       "search-index.js")),
                 "%s: files differ from the season's own site" % folder)
    if k > 0:
        between = json.loads(inside["league.json"])["transactions"]
        checks.check(between and all(t["between_seasons"] for t in between), "%s: no moves since the season before"
                     % folder)
        checks.check(milestones.search(own["transactions.html"]).group() ==
                     milestones.search(inside["transactions.html"]).group(), "%s: milestones differ" % folder)
        for data in (own, inside):
            data["league.json"] = json.dumps(dict(json.loads(data["league.json"]), transactions=[])).encode()
    # Every page's content the same bytes: only the chrome around it
    # differs, and a player's page links his career.
    for page in sorted(own):
        main = re.compile(rb"<main[^>]*>.*</main>", re.S)
        if k > 0 and page in BETWEEN[:2]:
            continue
        if page.endswith(".html"):
            content = main.search(inside[page]).group()
            if page.startswith("players/"):
                career, content = history_link(folder + page, content, b"Career", b"Every season of his career")
                if career:
                    career_of[folder + page] = career
                # His career's line through the season, and what it is.
                content = re.sub(rb'<tr><th scope="row" class="head">Career [^<]*</th>.*?</tr>\n', b"", content)
                content = re.sub(rb"<p>His career's line sums his lines of the archive's seasons, [^<]*</p>\n", b"",
                                 content)
            if page == "dictionary.html":
                content = re.sub(rb'<tr><th scope="row" class="head">csv/schedule.csv</th><td>Season</td>.*?</tr>\n',
                                 b"", content)
            if page.startswith("teams/"):
                _, content = history_link(folder + page, content, b"Franchise", b"Every season of the franchise")
            checks.check(main.search(own[page]).group() == content,
                         "%s%s: the content differs from the season's own site" % (folder, page))
        elif page in inside:
            checks.check(own_data(page, inside[page], LABELS[k]) == own_data(page, own[page]),
                         "%s%s differs from the season's own site" % (folder, page))
    index = files[folder + "index.html"].decode()
    checks.check('<a href="../../index.html">All seasons</a>' in index, "%s: no link to all seasons" % folder)
    checks.check('<script src="../../search.js" defer>' in index and
                 '<a href="../../players.html">Find a player</a>' in index, "%s: not the archive's search" % folder)
    checks.check(re.search(r"<title>Standings \u2013 [^<]*, %s</title>" % re.escape(html.escape(LABELS[k])), index),
                 "%s: the title does not name the season" % folder)

# ---- The data packages: the archive's own files, and each season's -----------------------

from site_pages import check_data_package  # noqa: E402

checks.check(check_data_package(checks, files) > 1000, "the archive's data package")
for folder in FOLDERS:
    check_data_package(checks, files, folder)

# Datasette's metadata.json: the archive's every table and view, and every
# column of each as SQLite lists it, said in words.
import sqlite3  # noqa: E402

metadata = json.loads(files["metadata.json"])
db = sqlite3.connect("file:%s?mode=ro" % archive, uri=True)
schema = {name: [c[1] for c in db.execute("SELECT * FROM pragma_table_xinfo(?)", (name,))]
          for (name,) in db.execute("SELECT name FROM sqlite_schema WHERE type IN ('table', 'view') "
                                    "AND name NOT LIKE 'sqlite%'")}
db.close()
described = metadata.get("databases", {}).get("league", {}).get("tables", {})
checks.check(metadata.get("title") and metadata.get("description") and sorted(described) == sorted(schema),
             "metadata.json: %r, the archive's tables %r" % (sorted(described), sorted(schema)))
for name, columns in schema.items():
    shown = described.get(name, {})
    checks.check(shown.get("description") and list(shown.get("columns", {})) == columns and
                 all(shown["columns"].values()), "metadata.json: %s: %r, the archive's %r" % (
                     name, shown.get("columns"), columns))

# ---- No two pages of the whole site share a title ------------------------------------------

TITLE = re.compile(rb"<title>([^<]*)</title>")
titled = defaultdict(list)
for page in pages:
    titled[TITLE.search(files[page]).group(1)].append(page)
shared = {t: p for t, p in titled.items() if len(p) > 1}
checks.check(not shared, "%d titles shared, such as %r" % (len(shared), list(shared.items())[:3]))

# ---- Every history page: strict HTML, links that lead somewhere --------------------------

docs = {}
# And one season's pages of each kind, in the archive's chrome.
some_season = [FOLDERS[1] + p for p in ("index.html", "players.html", "dictionary.html", "teams/harborcity.html")]
some_season.append(sorted(p for p in career_of if p.startswith(FOLDERS[1]))[0])
for page in [p for p in pages if not p.startswith("seasons/")] + some_season:
    doc = parse_strict(os.path.join(site, page), checks)
    docs[page] = doc
    check_links(checks, doc, page, files)
    # No name became markup.
    checks.check(not any(doc.iter("b")) and not any(doc.iter("i")), "%s: markup from a name" % page)
    if page.startswith("seasons/"):
        continue  # its tables are the season site's own
    for table in doc.iter("table"):
        # A career's similar careers are in careers.json, every career's at
        # once, rather than in a CSV file a career.
        if table.get("id") == "similar" and page.startswith("players/"):
            continue
        caption = table.find("caption")
        link = caption.find("a") if caption is not None else None
        checks.check(link is not None and os.path.normpath(os.path.join(os.path.dirname(page), link.get("href")))
                     in files, "%s: table %s has no CSV file" % (page, table.get("id")))
for path in (p for p in files if p.endswith(".csv") and not p.startswith("seasons/")):
    rows = list(csv.reader(io.StringIO(files[path].decode(), newline="")))
    checks.check(rows and all(len(r) == len(rows[0]) for r in rows), "%s: rows of different lengths" % path)
    for row in rows[1:]:
        for field in row:
            checks.check(not field.startswith(("=", "+", "@")), "%s: an unguarded field %r" % (path, field))


def svg_elements(element, name):
    """The SVG elements of a name under `element`."""
    return [e for e in element.iter("{http://www.w3.org/2000/svg}" + name)]


season_docs = {}


def season_doc(path):
    if path not in season_docs:
        season_docs[path] = parse_strict(os.path.join(site, path), checks)
    return season_docs[path]


# Each season's standings, from its own index page: team page -> (W, L, GB, place).
standings = []
for folder in FOLDERS:
    doc = season_doc(folder + "index.html")
    found = {}
    for key in ("a-east", "a-west", "b-east", "b-west"):
        rows = tables(doc)["standings-" + key][1]
        links = cell_links(doc, "standings-" + key)
        for place, (row, link) in enumerate(zip(rows, links), 1):
            found[page_of(folder + "index.html", link[0])] = (row[0], row[1], row[2], row[4], place, key)
    standings.append(found)

# ---- The seasons, with their division winners ----------------------------------------------

_, rows, _ = tables(docs["index.html"])["seasons"]
links = cell_links(docs["index.html"], "seasons")
checks.check([r[0] for r in rows] == LABELS, "seasons index: %r" % [r[0] for r in rows])
for k, (row, link) in enumerate(zip(rows, links)):
    checks.check(page_of("index.html", link[0]) == FOLDERS[k] + "index.html", "season link %r" % link[0])
    winners = {v[5]: "%s (%s\u2013%s)" % (v[0], v[1], v[2]) for v in standings[k].values() if v[4] == 1}
    checks.check(row[1:] == [winners[d] for d in ("a-east", "a-west", "b-east", "b-west")],
                 "%s winners: %r, standings %r" % (LABELS[k], row[1:], winners))

# ---- Franchises: each page agrees with every season's standings -----------------------------

franchise_pages = sorted(p for p in pages if p.startswith("franchises/"))
checks.check(len(franchise_pages) == 26, "%d franchise pages" % len(franchise_pages))
# A season's row: Season, W, L, Pct, Place, GB, Division, Team.
SEASON, W, L, PLACE, GB, DIVISION, TEAM = 0, 1, 2, 4, 5, 6, 7
seen_teams = Counter()
for page in franchise_pages:
    doc = docs[page]
    _, rows, totals = tables(doc)["record"]
    links = cell_links(doc, "record")
    for row, link in zip(rows, links):
        k = LABELS.index(row[SEASON])
        team = page_of(page, link[TEAM])
        seen_teams[(k, team)] += 1
        name, wins, losses, behind, place, _ = standings[k][team]
        checks.check((row[TEAM], row[W], row[L], row[GB], row[PLACE]) == (name, wins, losses, behind, str(place)),
                     "%s %s: %r, standings %r" % (page, row[0], row, standings[k][team]))
    checks.check(totals[0][W:L + 1] == [str(sum(int(r[W]) for r in rows)), str(sum(int(r[L]) for r in rows))],
                 "%s: totals %r" % (page, totals))
    # The chart says in words what its bars show.
    desc = text_of(svg_elements(doc, "desc")[0])
    checks.check(desc == "; ".join("%s: %s" % (r[SEASON], r[W]) for r in rows) + ".", "%s: chart %r" % (page, desc))

    # Each season's team page says what the franchise's row says, and leads
    # to the franchise, whose row leads back to it.
    for row, link in zip(rows, links):
        team = page_of(page, link[TEAM])
        doc = season_doc(team)
        facts = {text_of(d.find("dt")): d.find("dd") for d in doc.iter("div") if d.find("dt") is not None}
        to = facts.get("Franchise")
        to = to.find("a") if to is not None else None
        checks.check(to is not None and page_of(team, to.get("href")) == page, "%s: no link to %s" % (team, page))
        ordinal = {1: "1st", 2: "2nd", 3: "3rd"}.get(int(row[PLACE]), row[PLACE] + "th")
        checks.check(text_of(facts["Won and lost"]).startswith("%s\u2013%s, " % (row[W], row[L])) and
                     text_of(facts["Place"]).startswith(ordinal + " of ") and
                     text_of(facts["League"]) == row[DIVISION] and
                     (row[GB] == "-" or text_of(facts["Place"]).endswith(", %s games behind" % row[GB])),
                     "%s: %r, the franchise's row %r" % (team, {k: text_of(v) for k, v in facts.items()}, row))
checks.check(sorted(seen_teams) == sorted((k, t) for k in range(3) for t in standings[k]) and
             set(seen_teams.values()) == {1}, "a season's team in no franchise or in two")
# Harbor City renamed in the league file of the second season goes on by its file;
# Millbrook with a new file goes on by its name.
harbor = tables(docs["franchises/harborcity.html"])["record"][1]
checks.check([r[TEAM] for r in harbor] == ["Harbor City", "<script>x&\"'\u263b", "Harbor City"],
             "Harbor City's names: %r" % [r[TEAM] for r in harbor])
checks.check(len(tables(docs["franchises/millbrook.html"])["record"][1]) == 3, "Millbrook lost a season")

# ---- Careers: each season's line is the season's, and the totals their sums ----------------

BAT = ["AB", "H", "2B", "3B", "HR", "Runs", "RBIs", "BB", "K", "SB", "CS"]
PITCH = ["W", "L", "GA", "CG", "GS", "S", "SO", "H", "HR", "BB", "K", "ER"]
career_pages = sorted(p for p in pages if p.startswith("players/"))


def same_line(headers, row, team_headers, team_row):
    """A career's line of a season is his team page's line, figure for
    figure under the same headings, those against the league too."""
    return all(team_row[team_headers.index(h)] == cell for h, cell in zip(headers, row) if h not in ("Season", "Team"))


roster = Counter()  # (season, team page, name) on the seasons' own pages
team_rows = {}
for k, folder in enumerate(FOLDERS):
    for team in standings[k]:
        t = tables(season_doc(team))
        team_rows[team] = t
        for row in t["season-batting"][1] + t["season-batting-pitchers"][1]:
            if row[0]:
                roster[(k, team, row[0])] += 1


def quick_rows(page, table_id):
    """A table's body rows, each cell's text, read from the page's bytes at
    once: for the many pages an HTML5 parser has read elsewhere."""
    bytes_ = files[page].decode()
    at = bytes_.find('<table class="sortable" id="%s">' % table_id)
    if at < 0:
        return []
    body = bytes_[bytes_.index("<tbody>", at):bytes_.index("</tbody>", at)]
    return [[html.unescape(re.sub(r"<[^>]+>", "", c)) for c in re.findall(r"<t[hd][^>]*>(.*?)</t[hd]>", tr)]
            for tr in re.findall(r"<tr[^>]*>(.*?)</tr>", body)]


def through_label(first, k):
    return "Career " + (LABELS[first] if first == k else LABELS[first] + "\u2013" + LABELS[k])


# Columns of the player's page's batting and pitching, from AB and W on,
# that his career's page has from its third column.
BATTING_FIGURES, PITCHING_FIGURES = 13, 14
agreed = Counter()
lines = Counter()
linked_back = defaultdict(set)
namesakes_noted = 0
for page in career_pages:
    doc = docs[page]
    # Headed by his name, his teams and his seasons, and more where a
    # namesake's page has that heading too.
    heading = text_of(doc.find("body").find("main").find("h1"))
    name = heading[:heading.rindex(" (")]
    found = tables(doc)
    links = {key: cell_links(doc, key) for key in found}
    if "batting" in found:
        headers, rows, totals = found["batting"]
        for row, link in zip(rows, links["batting"]):
            k, team = LABELS.index(row[0]), page_of(page, link[1])
            lines[(k, team, name)] += 1
            want = [r for r in team_rows[team]["season-batting"][1] + team_rows[team]["season-batting-pitchers"][1]
                    if r[0] == name]
            checks.check(any(same_line(headers, row, team_rows[team]["season-batting"][0], r) for r in want),
                         "%s %s: %r, the team page has %r" % (page, row[0], row, want))
        for column in BAT:
            c = headers.index(column)
            checks.check(int(totals[0][c]) == sum(int(r[c]) for r in rows), "%s: career %s" % (page, column))
        ab, h = int(totals[0][headers.index("AB")]), int(totals[0][headers.index("H")])
        # Divided in double precision, kept in single, as every average is.
        checks.check(totals[0][headers.index("BAvg")] == "%.3f" % f32(h / ab if ab else 0), "%s: career BAvg" % page)
    if "pitching" in found:
        headers, rows, totals = found["pitching"]
        for row, link in zip(rows, links["pitching"]):
            team = page_of(page, link[1])
            want = [r for r in team_rows[team]["season-pitching"][1] if r[0] == name]
            checks.check(any(same_line(headers, row, team_rows[team]["season-pitching"][0], r) for r in want),
                         "%s %s: %r, the team page has %r" % (page, row[0], row, want))
        for column in PITCH:
            c = headers.index(column)
            checks.check(int(totals[0][c]) == sum(int(r[c]) for r in rows), "%s: career %s" % (page, column))
        tenths = sum(round(float(r[headers.index("IP")]) * 10) for r in rows)
        checks.check(totals[0][headers.index("IP")] == "%.1f" % (tenths / 10), "%s: career IP" % page)
    # One figure, one meaning: his page of each season shows that season's
    # line as this page does, and his career through it as the sums of this
    # page's lines to it; through his last season, this page's totals.
    for key, figures, counted in (("batting", BATTING_FIGURES, BAT), ("pitching", PITCHING_FIGURES, PITCH)):
        if key not in found:
            continue
        headers, rows, totals = found[key]
        seasons = [LABELS.index(r[0]) for r in rows]
        for i, (row, link) in enumerate(zip(rows, links[key])):
            season_page = page_of(page, link[0])
            shown = {r[0]: r for r in quick_rows(season_page, key)}
            label = through_label(seasons[0], seasons[i])
            checks.check(shown.get("Season", [None])[1:figures + 1] == row[2:figures + 2],
                         "%s %s: his season's page shows %r" % (page, row[0], shown.get("Season")))
            through = shown.get(label)
            checks.check(through is not None, "%s %s: no %r line on %s: %r" % (page, row[0], label, season_page, list(shown)))
            if through is None:
                continue
            for column in counted:
                c = headers.index(column)
                checks.check(int(through[c - 1]) == sum(int(r[c]) for r in rows[:i + 1]),
                             "%s: %s %s %s, the sum of his lines %d" % (season_page, label, column, through[c - 1],
                                                                       sum(int(r[c]) for r in rows[:i + 1])))
            if i == len(rows) - 1:
                checks.check(through[1:figures + 1] == totals[0][2:figures + 2],
                             "%s: %r, his career's totals %r" % (season_page, through, totals[0]))
            agreed[key] += 1
    if "batting" not in found:
        # A pitcher without a plate appearance: his lines are his pitching's.
        for row, link in zip(found["pitching"][1], links["pitching"]):
            lines[(LABELS.index(row[0]), page_of(page, link[1]), name)] += 1
    # Each season leads to his page of that season, which leads back here;
    # the career's page is named as those pages are, less their hashes.
    for key in ("batting", "pitching"):
        for row, link in zip(found.get(key, ((), (), ()))[1], links.get(key, [])):
            season_page = page_of(page, link[0])
            linked_back[season_page].add(page)
            checks.check(career_of.get(season_page) == page, "%s %s: links %s, whose career is %s" % (
                page, row[0], season_page, career_of.get(season_page)))
            slug = re.sub(r"-[0-9a-f]{8}(-[0-9]+)?\.html$", "", os.path.basename(season_page))
            checks.check(os.path.basename(page).startswith(slug + "-"), "%s: named unlike %s" % (page, season_page))
    # Charts: one for each main figure, each with its figures in words.
    charts = svg_elements(doc, "svg")
    checks.check(len(charts) in (3, 6) and all(svg.get("role") == "img" and svg_elements(svg, "desc")
                                               for svg in charts), "%s: charts" % page)
    if any(text_of(p) == "Not the same player as:" for p in doc.iter("p")):
        namesakes_noted += 1
checks.check(agreed["batting"] > 1000 and agreed["pitching"] > 300, "careers held to their seasons' pages: %r" % agreed)
checks.check(sorted(linked_back) == sorted(career_of) and all(len(c) == 1 for c in linked_back.values()),
             "season pages no career or two link: %r" % sorted(set(career_of) ^ set(linked_back))[:5])
checks.check(lines == roster, "careers and rosters differ: %r" % list((lines - roster) + (roster - lines))[:5])
checks.check(namesakes_noted >= 40, "only %d careers note a namesake" % namesakes_noted)
_, namesakes, _ = tables(docs["namesakes.html"])["namesakes"]
checks.check(len(namesakes) == namesakes_noted, "namesakes page: %d rows, %d notes" % (len(namesakes), namesakes_noted))
# The renamed players of the second season are careers of their own; back
# under their names in the third, their figures go on from the renamed
# ones', not from the first season's.
reasons = {r[5] for r in namesakes}
checks.check(any("do not follow from any namesake" in r for r in reasons), "no history broken: %r" % reasons)
_, players, _ = tables(docs["players.html"])["players"]
checks.check(len(players) == len(career_pages), "players page: %d of %d" % (len(players), len(career_pages)))

# ---- Search over every season ----------------------------------------------------------------

# Every franchise and career, then every season's teams and players, the
# latest season first, each page once and each there.
entries = search_entries(checks, files)
paths = [e[4] for e in entries]
checks.check(all(p in files for p in paths) and len(set(paths)) == len(paths), "search: pages missing or met twice")
f, c = len(franchise_pages), len(career_pages)
in_seasons = [p for p in pages if p.startswith("seasons/") and p.split("/")[2] in ("teams", "players")]
checks.check(sorted(paths[:f]) == franchise_pages and sorted(paths[f:f + c]) == career_pages and
             sorted(paths[f + c:]) == sorted(in_seasons), "search: the pages: %r" % paths[:5])
season_order = [p.split("/")[1] for p in paths[f + c:]]
checks.check(season_order == sorted(season_order, key=lambda s: -[f.split("/")[1] for f in FOLDERS].index(s)),
             "search: the seasons not latest first")
by_path = {e[4]: e for e in entries}
for page in career_pages:
    kind, name, label, detail, _ = by_path[page]
    doc = docs[page]
    checks.check(kind == 1 and text_of(doc.find("body").find("main").find("h1")).startswith(name + " (") and
                 label.startswith("Career, ") and label[len("Career, "):] in text_of(doc.find("body").find("main").find("p")),
                 "search: career %s: %r" % (page, by_path[page]))
for page, career in career_of.items():
    k = [i for i, f in enumerate(FOLDERS) if page.startswith(f)][0]
    kind, name, label, _, _ = by_path[page]
    checks.check(kind == 1 and name == by_path[career][1] and label.endswith(", " + LABELS[k]),
                 "search: %s: %r" % (page, by_path[page]))
checks.check(by_path["franchises/harborcity.html"][:3] == (0, "Harbor City", "all seasons, 1987\u2013" + LABELS[2]),
             "search: Harbor City's franchise: %r" % (by_path["franchises/harborcity.html"],))
checks.check(by_path[FOLDERS[1] + "teams/harborcity.html"][2].endswith(", 1988"), "search: a season's team's label")

# ---- Leaders over the seasons --------------------------------------------------------------

leaders = tables(docs["leaders.html"])
best = max(int(r[2]) for f in FOLDERS for key in ("a", "b")
           for r in tables(season_doc(f + "leaders.html"))["leaders-%s-home-runs" % key][1])
checks.check(int(leaders["season-home-runs"][1][0][2]) == best, "single-season home runs %r, best %d" % (
    leaders["season-home-runs"][1][0], best))
career_hr = sorted((int(tables(docs[p])["batting"][2][0][6]) for p in career_pages if "batting" in tables(docs[p])),
                   reverse=True)
checks.check([int(r[2]) for r in leaders["career-home-runs"][1]] == career_hr[:10], "career home runs %r" % (
    [r[2] for r in leaders["career-home-runs"][1]]))
# Each leader's figure is the one his career's page, or his page of that
# season, shows; a career's row names its seasons and teams as its page does.
for key, column, season_column in (("home-runs", "HR", "HR"), ("batting-average", "BAvg", "BAvg"),
                                   ("stolen-bases", "SB", "SB")):
    headers, rows, _ = leaders["career-" + key]
    for row, link in zip(rows, cell_links(docs["leaders.html"], "career-" + key)):
        career = page_of("leaders.html", link[1])
        b_headers, _, b_totals = tables(docs[career])["batting"]
        heading = text_of(docs[career].find("body").find("main").find("h1"))
        checks.check(row[2] == b_totals[0][b_headers.index(column)] and
                     ", %s" % row[-2] in heading and "(" + row[-1].split(", ")[0] in heading,
                     "career leaders %s: %r, his page %r %r" % (key, row, heading, b_totals[0]))
    headers, rows, _ = leaders["season-" + key]
    # A season's: as his career's line of that season, which is his page's.
    for row, link in zip(rows, cell_links(docs["leaders.html"], "season-" + key)):
        b_headers, b_rows, _ = tables(docs[page_of("leaders.html", link[1])])["batting"]
        line = [r for r in b_rows if r[0] == row[-2]]
        checks.check(line and row[2] == line[0][b_headers.index(season_column)],
                     "season leaders %s: %r, his career's line %r" % (key, row, line))

# The archive's own careers give the same leaders: its batting view summed by
# career_id, as a user's plain query sums it, is the site's top ten, each
# career the same seasons, teams and home runs as its page (careers of equal
# figures in either order).
import sqlite3  # noqa: E402

db = sqlite3.connect("file:%s?mode=ro" % archive, uri=True)
top = db.execute("SELECT career_id, sum(hr) FROM batting GROUP BY career_id ORDER BY 2 DESC LIMIT 10").fetchall()
lines_of = {c: sorted(db.execute("SELECT season, team, hr FROM batting WHERE career_id = ?", (c,)).fetchall())
            for c, _ in top}
db.close()
site_top = []
for row, link in zip(leaders["career-home-runs"][1], cell_links(docs["leaders.html"], "career-home-runs")):
    page = page_of("leaders.html", [href for href in link if href][0])
    seasons = tables(docs[page])["batting"][1]
    site_top.append((int(row[2]), sorted((r[0], r[1], int(r[6])) for r in seasons)))
checks.check([hr for _, hr in top] == [hr for hr, _ in site_top], "SQL's career home runs %r, the site's %r" % (
    [hr for _, hr in top], [hr for hr, _ in site_top]))
# Careers of the tenth's figure may be more than fit: each side lists as many.
for hr in {hr for _, hr in top} - {top[-1][1]}:
    checks.check(sorted(lines_of[c] for c, h in top if h == hr) == sorted(lines for h, lines in site_top if h == hr),
                 "the careers of %d home runs differ between SQL and the site: %r, %r" % (
                     hr, [lines_of[c] for c, h in top if h == hr], [lines for h, lines in site_top if h == hr]))

# ---- Rebuilds --------------------------------------------------------------------------------

copy = os.path.join(work, "copy")
subprocess.run(["rsync", "-a", site + "/", copy + "/"], check=True)
before = stamps(site)
status, _, err = run(SITE, "--archive", archive, "-o", "history")
checks.check(status == 0 and snapshot(site) == files, "an unchanged rebuild changed the site: %r" % err)
after = stamps(site)
# Every file the same inode with the same time; the folders are new, with
# the old ones' times.
checks.check({p: s[1] for p, s in after.items()} == {p: s[1] for p, s in before.items()},
             "an unchanged rebuild changed times: %r" % [p for p in after if after[p][1] != before.get(p, (0, 0))[1]][:5])
checks.check(all(after[p] == before[p] for p in files), "an unchanged rebuild wrote files anew")
checks.check(rsync_changes(site, copy) == [], "rsync sends: %r" % rsync_changes(site, copy)[:5])
# A season stored again from the same files: only the time it was added
# changes, which the feed alone tells (its entry the same, updated).
ids = re.findall(rb"<id>([^<]*)</id>", files["feed.xml"])
status, _, err = run(ARCHIVE, "--replace", archive, "add", LABELS[2], leagues[2])
checks.check(status == 0, "replace: %r" % err)
run(SITE, "--archive", archive, "-o", "history")
# The writer's own record of what the site was made from changes with it;
# a site published leaves it out (dugoutwise-site(1)).
published = [line.split()[-1] for line in rsync_changes(site, copy)
             if not line.split()[-1].startswith(".dugoutwise-site-")]
checks.check(published == ["feed.xml"], "after a replace, rsync sends: %r" % rsync_changes(site, copy)[:5])
checks.check(re.findall(rb"<id>([^<]*)</id>", snapshot(site)["feed.xml"]) == ids, "after a replace, the feed's ids changed")
# A fourth season: the seasons before it are left as they were.
status, _, err = run(ARCHIVE, archive, "add", "Season 4", season_folder(4))
status, _, err = run(SITE, "--archive", archive, "-o", "history")
checks.check(status == 0, "with a fourth season: %r" % err)
sent = [line.split(" ", 1)[1] for line in rsync_changes(site, copy)]
checks.check(not any(p.startswith(tuple(FOLDERS)) for p in sent), "unchanged seasons sent: %r" % [
    p for p in sent if p.startswith(tuple(FOLDERS))][:5])
checks.check(any(p.startswith("seasons/season-4/") for p in sent) and "index.html" in sent,
             "the new season not sent: %r" % sent[:5])

# ---- Only what changed is made, and it is what a build from nothing makes -----------------

# After each change to the archive the site built over the old one is, byte
# for byte, the site built into an empty folder.


def rebuilt_as_new(what):
    status, _, err = run(SITE, "--archive", archive, "-o", "history")
    checks.check(status == 0, "%s: %r" % (what, err))
    clean = os.path.join(work, "clean")
    shutil.rmtree(clean, True)
    status, _, err = run(SITE, "--archive", archive, "-o", clean)
    checks.check(status == 0, "%s, from nothing: %r" % (what, err))
    got, wanted = snapshot(site), snapshot(clean)
    checks.check(got == wanted, "%s: not the site built from nothing: %r" % (what, sorted(
        p for p in set(got) | set(wanted) if got.get(p) != wanted.get(p))[:5]))


run(SITE, "--archive", archive, "-o", "history")
status, _, err = run(ARCHIVE, "--replace", archive, "add", LABELS[1], season_folder(5))
checks.check(status == 0, "replace with another season: %r" % err)
rebuilt_as_new("a season stored from other files")
status, _, err = run(ARCHIVE, archive, "remove", LABELS[0])
checks.check(status == 0, "remove: %r" % err)
rebuilt_as_new("a season removed")
status, _, err = run(ARCHIVE, archive, "add", "1986", season_folder(6))
checks.check(status == 0, "add before: %r" % err)
rebuilt_as_new("a season added before the others")
# A season kept day by day: its course's pages made of its states.
status, _, err = run(ARCHIVE, archive, "add", "Season 7", day_folder(7, 60))
checks.check(status == 0, "add through a day: %r" % err)
rebuilt_as_new("a season added as it stood on a day")
status, _, err = run(ARCHIVE, archive, "update", "Season 7", day_folder(7, 90))
checks.check(status == 0, "update: %r" % err)
rebuilt_as_new("a season updated with a new state")
# A later season holding the players of the season before the seventh: they
# no longer retired after it, which the seventh's course tells, though its
# files and those of the seasons before it are as they were.
transactions = snapshot(site)["seasons/season-7/transactions.html"]
status, _, err = run(ARCHIVE, archive, "add", "Season 8", os.path.join(work, "season4"))
checks.check(status == 0, "add a later season: %r" % err)
rebuilt_as_new("a later season that a career of an earlier one goes on in")
checks.check(snapshot(site)["seasons/season-7/transactions.html"] != transactions,
             "a later season changed no one's retirement in the season before it")
# Nothing changed: the site is left as it is, its folder and every file.
before = stamps(site)
folder_inode = os.stat(site).st_ino
rebuilt_as_new("nothing changed")
checks.check(stamps(site) == before and os.stat(site).st_ino == folder_inode,
             "nothing changed, and the site was written again")

sys.exit(checks.finish())
