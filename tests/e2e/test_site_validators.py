"""The site under outside validators: the W3C Nu HTML checker over every
page of the demo league's site and of a site of hostile names, in one run of
the checker, with every page of the site of a three-season archive above its
seasons' own and the pages of one of those; axe-core's WCAG 2.0, 2.1 and 2.2
A and AA rules in headless Chromium on every kind of page of all three, at
1280 and 390 px wide and in both colour schemes, and again with the search
box showing its matches, in one browser; no page scrolling sideways at 360
px; a wide table's row headers and caption in view once its box has
scrolled; at 390 px, the columns that matter of the archive's seasons,
franchises and leaders and of a season's leaders in view before any
scrolling sideways (or a card a row), and the leaders' tables before the
rules of who qualifies; no request of any page failing (a missing favicon shows as a
404). The search box, on pages opened from disk: what it finds, against the
names the pages list, accents and letter case folded, markup in a name shown
as text, its keys; and its answer time, a letter at a time, over an index of
10,000 generated players of many seasons.

league.schema.json compiles under Ajv's strict mode, and every site's
league.json is valid under it.

The validators are npm packages pinned by tests/site/npm, installed into
the build folder when they are missing or their lock file has changed; Java
and Chromium are Debian's (scripts/packages-test.txt).

    test_site_validators.py SITE DEMO NPM_SOURCE NPM_FOLDER CHROMIUM ARCHIVE
"""

import filecmp
import html
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import site_leagues  # noqa: E402
from harness import Checks  # noqa: E402

SITE, DEMO, NPM_SOURCE, NPM_FOLDER, CHROMIUM, ARCHIVE = (os.path.abspath(p) for p in sys.argv[1:7])
BROWSER_CHECKS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "site",
                              "browser_checks.js")
checks = Checks()
work = tempfile.mkdtemp(prefix="dw-validators-")


def install_validators():
    """npm ci into the build folder, unless it holds this very lock file's
    packages already."""
    modules = os.path.join(NPM_FOLDER, "node_modules")
    lock = os.path.join(NPM_FOLDER, "package-lock.json")
    source_lock = os.path.join(NPM_SOURCE, "package-lock.json")
    if os.path.isdir(modules) and os.path.exists(lock) and filecmp.cmp(lock, source_lock, False):
        return modules
    os.makedirs(NPM_FOLDER, exist_ok=True)
    for name in ("package.json", "package-lock.json"):
        shutil.copy(os.path.join(NPM_SOURCE, name), os.path.join(NPM_FOLDER, name))
    # --ignore-scripts: vnu-jar's install script would fetch a Java of its
    # own; Debian's is used.
    subprocess.run(["npm", "ci", "--prefix", NPM_FOLDER, "--ignore-scripts", "--no-audit",
                    "--no-fund", "--loglevel=error"], check=True, stdout=subprocess.DEVNULL)
    return modules


started = time.monotonic()
modules = install_validators()
installed = time.monotonic()

sites = {}
for name, hostile in (("demo", False), ("hostile", True)):
    league = site_leagues.demo_league(DEMO, os.path.join(work, name))
    if hostile:
        site_leagues.make_hostile(league)
    done = subprocess.run([SITE, league, "-o", os.path.join(work, name + "-site")],
                          capture_output=True, timeout=120)
    checks.check(done.returncode == 0, "%s site: %r" % (name, done.stderr))
    sites[name] = name + "-site"

# An archive of three seasons, the second with the hostile names and kept
# day by day: after days 60 and 62 and at its end, for the pages of its
# course.
archive = os.path.join(work, "league.db")
for k in (1, 2, 3):
    for through in ([60, 62, 214] if k == 2 else [None]):
        folder = os.path.join(work, "season%d-%s" % (k, through))
        os.mkdir(folder)
        days = ["--through", str(through)] if through else []
        subprocess.run([DEMO, "--season", str(k), *days, folder], check=True, capture_output=True)
        if k == 2:
            site_leagues.make_hostile(folder)
        command = "update" if through else "add"
        subprocess.run([ARCHIVE, archive, command, str(1986 + k), folder], check=True, capture_output=True)
done = subprocess.run([SITE, "--archive", archive, "-o", os.path.join(work, "archive-site")],
                      capture_output=True, timeout=120)
checks.check(done.returncode == 0, "archive site: %r" % done.stderr)

# league.schema.json compiles under Ajv's strict mode, and every site's
# league.json is valid under it.
SCHEMA_CHECK = os.path.join(os.path.dirname(BROWSER_CHECKS), "schema_check.js")
data = [os.path.join(work, s, "league.json") for s in sites.values()] + \
    [os.path.join(work, "archive-site", "seasons", "1988", "league.json")]
done = subprocess.run(["node", SCHEMA_CHECK, modules, os.path.join(work, sites["demo"], "league.schema.json")] + data,
                      capture_output=True, timeout=120)
checks.check(done.returncode == 0 and done.stdout.decode().strip() == "%d files valid" % len(data),
             "Ajv, strict: %s%s" % (done.stdout.decode(errors="replace")[-2000:], done.stderr.decode(errors="replace")[-500:]))

pages = sorted(os.path.join(site, root[len(os.path.join(work, site)) + 1:], f)
               for site in list(sites.values()) + ["archive-site"]
               for root, _, files in os.walk(os.path.join(work, site))
               for f in files if f.endswith(".html"))
# The seasons' pages of the archive's site are the season sites' pages in
# the archive's chrome: one season's are checked, which are all the kinds.
pages = [p for p in pages if not p.startswith("archive-site/seasons/") or p.startswith("archive-site/seasons/1988/")]

# The Nu HTML checker over every page and the style sheets in one run, while
# the browser works.
vnu = subprocess.Popen(["java", "-jar", os.path.join(modules, "vnu-jar", "build", "dist", "vnu.jar"),
                        "--format", "json", "--also-check-css"]
                       + [os.path.join(work, p) for p in pages]
                       + [os.path.join(work, s, "style.css") for s in list(sites.values()) + ["archive-site"]],
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

# ---- axe-core and the layout in Chromium: every kind of page, one browser ------------


def read(path):
    with open(os.path.join(work, path), encoding="utf-8") as f:
        return f.read()


def first_player(site):
    """The page of Harbor City's first player, whose name is the hostile one
    in the hostile league."""
    team = read(site + "/teams/harborcity.html")
    batting = team[team.index("<tbody>", team.index('id="season-batting-pitchers"')):]
    return site + "/" + os.path.normpath(os.path.join("teams", re.search(r'href="([^"]+)"', batting).group(1)))


kinds = []
for site in sites.values():
    kinds += [site + "/" + p for p in ("index.html", "schedule.html", "leaders.html",
                                       "injuries.html", "teams/harborcity.html", "players.html",
                                       "dictionary.html")]
    kinds.append(first_player(site))
# The archive's pages: each kind once, a career with a namesake and one who
# pitched among them, and a season's pages in the archive's chrome.
history = sorted(p for p in pages if p.startswith("archive-site/") and "/seasons/" not in p)
careers = [p for p in history if "/players/" in p]
with_note = [p for p in careers if b"Not the same player as" in open(os.path.join(work, p), "rb").read()]
pitched = [p for p in careers if b'id="pitching"' in open(os.path.join(work, p), "rb").read()]
checks.check(with_note and pitched, "no career with a namesake, or none that pitched")
kinds += ["archive-site/" + p for p in ("index.html", "franchises.html", "franchises/harborcity.html",
                                        "players.html", "leaders.html", "namesakes.html", "transactions.html",
                                        "seasons/1988/index.html", "seasons/1988/teams/harborcity.html",
                                        "seasons/1988/schedule.html", "seasons/1988/scores.html",
                                        "seasons/1988/race.html", "seasons/1988/transactions.html",
                                        "seasons/1988/games/harborcity.html")]
boxes = sorted(p for p in pages if p.startswith("archive-site/seasons/1988/box/"))
checks.check(len(boxes) == 13, "the box scores of June 1: %r" % boxes)
kinds += boxes[:1]
kinds += with_note[:1] + pitched[:1]
kinds.append(first_player("archive-site/seasons/1988"))

# The names the search box should find, as the pages list them: the teams of
# the index page's list, the players of players.html.
LINK = r'<a href="((?:teams|players)/[^"]+)">([^<]*)</a>'


def names(site):
    teams = read(site + "/index.html")
    teams = teams[teams.index('<section id="teams">'):]
    found = [(html.unescape(n), p) for p, n in re.findall(LINK, teams)]
    listed = read(site + "/players.html")
    return found + [(html.unescape(n), p) for p, n in re.findall(LINK, listed) if p.startswith("players/")]


def fold(text):
    import unicodedata
    text = unicodedata.normalize("NFD", text)
    return "".join(c for c in text if not unicodedata.combining(c)).lower().replace("\u00df", "ss")


def url(path):
    return "file://" + os.path.join(work, path)


demo_names = names("demo-site")
fragment = demo_names[-1][0].split()[0][1:5]  # from within a surname
queries = [
    {"url": url("demo-site/index.html"), "type": "HARB"},
    {"url": url(first_player("demo-site")), "type": fragment.upper()},
    {"url": url("demo-site/index.html"), "type": "harb", "keys": ["ArrowDown"]},
    {"url": url("demo-site/schedule.html"), "type": "harb", "keys": ["Escape"]},
    {"url": url("demo-site/injuries.html"), "type": "harb", "keys": ["click:main h1"]},
    {"url": url("demo-site/leaders.html"), "type": "zzqx"},
    {"url": url("hostile-site/index.html"), "type": "cmd|"},
    {"url": url("hostile-site/injuries.html"), "type": "JOS\u00c9"},
    {"url": url("hostile-site/injuries.html"), "type": "jose"},
]

# The archive's one index of every season: a team's franchise before its
# seasons' pages, a player's career before his seasons' pages.
ROW = (r'<tr><th scope="row" class="head"><a href="(players/[^"]+)">([^<]+)</a></th>'
       r'<td>.</td><td>.</td><td>([^<]+)</td><td class="num">([0-9]+)</td>')
listed = re.findall(ROW, read("archive-site/players.html"))
# A career of all three seasons whose name is in no other player's.
career_path, career_name, _, _ = [c for c in listed if int(c[3]) == 3 and
                                  sum(c[1].lower() in n.lower() for _, n, _, _ in listed) == 1][0]
archive_queries = [
    {"url": url("archive-site/seasons/1988/index.html"), "type": "HARB"},
    {"url": url("archive-site/index.html"), "type": html.unescape(career_name).upper()},
]
queries += archive_queries

# An index of 10,000 players of 16 seasons of 25 teams, as an archive of
# many seasons would write it, beside a copy of a demo page and its scripts.
timing_folder = os.path.join(work, "timing")
os.mkdir(timing_folder)
for name in ("index.html", "style.css", "sort.js", "search.js", "favicon.svg"):
    shutil.copy(os.path.join(work, "demo-site", name), timing_folder)
generated = random.Random(19)
syllables = ["ab", "er", "na", "thy", "bel", "co", "dra", "fen", "gal", "hol", "ir", "jun", "kel",
             "lo", "mar", "nev", "os", "pen", "quin", "ros", "sal", "tor", "ul", "vey", "wil", "yor"]
word = lambda n: "".join(generated.choice(syllables) for _ in range(n)).capitalize()
labels = ["%s %s, %d" % (word(2), word(1), 2010 + s) for s in range(16) for _ in range(25)]
entries, words = [], []
for i in range(10000):
    surname, given = word(generated.randint(2, 3)), word(1)
    label = generated.randrange(len(labels))
    entries.append([1, surname + " " + given, label, "1B, CF", label // 25,
                    "%s-%s-%08x" % (surname.lower(), given.lower(), generated.getrandbits(32))])
    if i % 200 == 0:
        words.append(surname.lower())
with open(os.path.join(timing_folder, "search-index.js"), "w", encoding="utf-8") as f:
    f.write("window.dugoutwiseSearchIndex = " + json.dumps(
        {"format": 1, "folders": ["%d/players/" % (2010 + s) for s in range(16)],
         "labels": labels, "entries": entries}, ensure_ascii=False, separators=(",", ":")) + ";\n")
index_bytes = os.path.getsize(os.path.join(timing_folder, "search-index.js"))

axe_searching = ["demo-site/index.html", first_player("hostile-site"), "archive-site/players.html",
                 "archive-site/seasons/1988/teams/harborcity.html"]
search_plan = os.path.join(work, "search.json")
with open(search_plan, "w") as f:
    json.dump({"queries": queries, "axe": axe_searching,
               "timing": {"url": url("timing/index.html"), "words": words}}, f)
done = subprocess.run(["node", BROWSER_CHECKS, modules, CHROMIUM, work, search_plan] + kinds,
                      capture_output=True, timeout=600)
checks.check(done.returncode == 0, "browser checks: status %r: %s" % (
    done.returncode, done.stderr.decode(errors="replace")[-2000:]))
found = json.loads(done.stdout or b'{"pages": [], "scroll": [], "sticky": [], "phone": [], "failed": [], "search": [], "timing": null}')
views = found["pages"]
checks.check(len(views) == 3 * (len(kinds) + len(axe_searching)), "axe ran on %d views of %d pages" % (
    len(views), len(kinds) + len(axe_searching)))
violations = 0
for view in views:
    for v in view["violations"]:
        violations += v["count"]
        checks.check(False, "axe: %s at %d px, %s: %s (%s), %d nodes, such as %r" % (
            view["page"], view["width"], view["scheme"], v["id"], v["impact"], v["count"],
            v["targets"]))
for s in found["scroll"]:
    checks.check(s["scrollWidth"] <= s["innerWidth"], "%s scrolls sideways at 360 px: %d wide" % (
        s["page"], s["scrollWidth"]))
    # A month of the schedule fits a phone whole, its games wrapping.
    if s["page"].endswith("/schedule.html"):
        checks.check(s["boxes"] == [], "%s at 360 px: tables cut off: %r" % (s["page"], s["boxes"]))
wide = [s for s in found["sticky"] if "/teams/" in s["page"]]
checks.check(len(wide) >= 5, "a team page at 390 px has only %d wide tables" % len(wide))
for s in found["sticky"]:
    checks.check(s["header"] and s["caption"],
                 "%s: table %s scrolled %d px: row header in view %r, caption %r" % (
                     s["page"], s["table"], s["scrolled"], s["header"], s["caption"]))
for failure in found["failed"]:
    checks.check(False, "request failed: " + failure)

# ---- On a phone: the columns that matter in view, the tables before the rules ----------

# A page's tables, by their ids' start, and the columns each must show at
# 390 px before any scrolling; "cards" for a table that is a card a row.
KEY_COLUMNS = {
    "archive-site/index.html": {"seasons": "cards"},
    "archive-site/franchises.html": {"franchises": ["Franchise", "W", "L", "Pct"]},
    "archive-site/franchises/harborcity.html": {"record": ["Season", "W", "L", "Pct", "Place"]},
    "archive-site/leaders.html": {"career-": ["#", "Player", 2], "season-": ["#", "Player", 2]},
    "demo-site/leaders.html": {"leaders-": ["#", "Player", 2]},
}
phones = {p["page"]: p for p in found.get("phone", [])}
for page, wanted in KEY_COLUMNS.items():
    shown = phones.get(page)
    checks.check(shown is not None, "%s: not seen at 390 px" % page)
    if shown is None:
        continue
    for start, columns in wanted.items():
        matching = [t for t in shown["tables"] if t["id"].startswith(start)]
        checks.check(matching, "%s: no table %s*" % (page, start))
        for t in matching:
            if columns == "cards":
                checks.check(t["cards"] and t["cardsFit"], "%s: table %s at 390 px: %r" % (page, t["id"], t))
                continue
            # A number stands for the heading of that column, whatever it is.
            headings = [h for h in columns if isinstance(h, str)]
            counted = max([h for h in columns if isinstance(h, int)] + [len(headings) - 1]) + 1
            checks.check(not t["cards"] and all(h in t["inView"] for h in headings) and len(t["inView"]) >= counted,
                         "%s: table %s at 390 px shows only %r of %r" % (page, t["id"], t["inView"], columns))
    if page.endswith("leaders.html"):
        # The first table on the first screen; who qualifies said after the last.
        checks.check(shown["firstTable"] is not None and shown["firstTable"] < shown["height"] and
                     shown["rules"] is not None and shown["rules"] > shown["lastTable"],
                     "%s at 390 px: first table at %r of a %r px screen, the rules at %r, the last table at %r" % (
                         page, shown["firstTable"], shown["height"], shown["rules"], shown["lastTable"]))

# ---- The search box's answers ------------------------------------------------------------

answers = found["search"]
checks.check(len(answers) == len(queries), "the search box answered %d of %d" % (len(answers), len(queries)))


def expected(site, text, shown):
    """How many names hold the text, whatever the case and accents, and
    whether the matches shown are those, names that start with it first."""
    holding = [n for n, _ in names(site) if fold(text) in fold(n)]
    starting = [n for n in holding if fold(n).startswith(fold(text))]
    ranked = [n for n, _, _ in shown]
    ok = (all(fold(text) in fold(n) for n in ranked) and
          all(fold(n).startswith(fold(text)) for n in ranked[:len(starting)]))
    return len(holding), ok


def found_status(n):
    return "Nothing found." if n == 0 else "1 found." if n == 1 else (
        "%d found." % n if n <= 20 else "%d found; the first 20 are shown." % n)


for a in answers:
    what = "search %r on %s" % (a["type"], a["url"].replace("file://" + work + "/", ""))
    if "/archive-site/" in a["url"]:
        top = "file://" + work + "/archive-site/"
        targets = [t[len(top):] if t.startswith(top) else t for _, _, t in a["results"]]
        checks.check(a["markup"] == 0 and targets and all(os.path.exists(os.path.join(work, "archive-site", t))
                                                          for t in targets), "%s: %r" % (what, a["results"]))
        if a["type"] == "HARB":
            checks.check(a["results"][0] == ["Harbor City", "Team, all seasons, 1987\u20131989",
                                             top + "franchises/harborcity.html"] and
                         [t for t in targets if t.endswith("/teams/harborcity.html")] ==
                         ["seasons/%d/teams/harborcity.html" % y for y in (1989, 1987)],
                         "%s: the franchise, then its seasons, latest first (1988 named otherwise): %r" % (what, a["results"]))
        else:
            checks.check(a["status"] == "4 found." and targets[0] == career_path and len(targets) == 4 and
                         all(t.startswith("seasons/%d/players/" % y) for y, t in zip((1989, 1988, 1987), targets[1:]))
                         and a["results"][0][1].startswith("Career, 1987\u20131989, "),
                         "%s: his career, then his seasons, latest first: %r" % (what, a["results"]))
        continue
    site = "hostile-site" if "/hostile-site/" in a["url"] else "demo-site"
    count, ranked = expected(site, a["type"], a["results"])
    if "click:main h1" in a["keys"]:
        checks.check(a["value"] == "harb" and a["hidden"] and len(a["results"]) > 0,
                     "%s, a click elsewhere: the matches still open: %r" % (what, a))
        continue
    if "Escape" in a["keys"]:
        checks.check(a["value"] == "" and a["hidden"] and a["status"] == "" and a["focused"] == "box",
                     "%s, Escape: %r" % (what, a))
        continue
    checks.check(a["status"] == found_status(count), "%s: %r, want %r" % (what, a["status"], found_status(count)))
    checks.check(len(a["results"]) == min(count, 20) and a["hidden"] == (count == 0) and ranked,
                 "%s: %d shown of %d: %r" % (what, len(a["results"]), count, a["results"][:5]))
    checks.check(a["markup"] == 0, "%s: markup in the matches" % what)
    for name, about, target in a["results"]:
        checks.check(target.startswith("file://" + work + "/" + site + "/") and
                     os.path.exists(target[len("file://"):]), "%s: %r links %s" % (what, name, target))
    if a["type"] == "HARB":
        checks.check(a["results"][:1] == [["Harbor City", "Team, Atlantic League", url("demo-site/teams/harborcity.html")]],
                     "%s: the team first: %r" % (what, a["results"][:2]))
    if "ArrowDown" in a["keys"]:
        checks.check(a["focused"] == "first match", "%s, ArrowDown: focus on %s" % (what, a["focused"]))
    if a["type"] == "cmd|":
        checks.check([r[0] for r in a["results"]] == ["<b>=cmd|'x \u263a\u263b\",q"], "%s: %r" % (what, a["results"]))
    if a["type"] in ("jose", "JOS\u00c9"):
        checks.check(any(r[0].startswith("Jos\u00e9") for r in a["results"]), "%s: %r" % (what, a["results"]))

# ---- The search box's answer time ---------------------------------------------------------

timed = found["timing"] or {"times": [], "loaded": 0, "matches": 0}
times = sorted(timed["times"])
letters = sum(len(w) for w in words)
checks.check(len(times) == letters and timed["matches"] > 0, "timing: %d of %d letters timed, %d matches" % (
    len(times), letters, timed["matches"]))
median = times[len(times) // 2] if times else 0
worst = times[-1] if times else 0
checks.check(median <= 100, "search answers in %.1f ms (median) over 10,000 players" % median)
print("search over 10,000 players (an index of %d bytes): %d letters typed, %.2f ms median, %.2f ms "
      "worst from a letter to its matches laid out; the index loaded and prepared in %d ms" % (
          index_bytes, len(times), median, worst, timed["loaded"]))
browsed = time.monotonic()

# ---- The Nu checker's findings ---------------------------------------------------------

_, report = vnu.communicate(timeout=600)
try:
    messages = json.loads(report or b"{}").get("messages", [])
except ValueError:
    messages = [{"type": "error", "message": "the checker's output is no JSON: %r" % report[:300]}]
errors = [m for m in messages if m.get("type") == "error" or m.get("subType") == "fatal"]
for m in errors[:20]:
    checks.check(False, "vnu: %s:%s: %s [%s]" % (m.get("url", "?").replace("file:" + work, ""),
                                                 m.get("lastLine", "?"), m.get("message"),
                                                 m.get("extract", "").strip()[:80]))
checks.check(vnu.returncode in (0, 1) and messages is not None, "vnu: status %r" % vnu.returncode)
checks.check(not errors, "vnu: %d errors in %d pages" % (len(errors), len(pages)))
checked = time.monotonic()

print("validators: %d pages, %d Nu checker errors; %d page views under axe, %d violations; "
      "install %.1f s, sites, browser and Nu checker %.1f s" % (
          len(pages), len(errors), len(views), violations, installed - started,
          checked - installed))
shutil.rmtree(work)
sys.exit(checks.finish())
