"""The site under outside validators: the W3C Nu HTML checker over every
page of the demo league's site and of a site of hostile names, in one run of
the checker, with every page of the site of a three-season archive above its
seasons' own and the pages of one of those; axe-core's WCAG 2.0, 2.1 and 2.2
A and AA rules in headless Chromium on every kind of page of all three, at
1280 and 390 px wide and in both
colour schemes, in one browser; no page scrolling sideways at 360 px; a wide
table's row headers and caption in view once its box has scrolled; no
request of any page failing (a missing favicon shows as a 404).

The validators are npm packages pinned by tests/site/npm, installed into
the build folder when they are missing or their lock file has changed; Java
and Chromium are Debian's (scripts/packages-test.txt).

    test_site_validators.py SITE DEMO NPM_SOURCE NPM_FOLDER CHROMIUM ARCHIVE
"""

import filecmp
import json
import os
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

# An archive of three seasons, the second with the hostile names.
archive = os.path.join(work, "league.db")
for k in (1, 2, 3):
    folder = os.path.join(work, "season%d" % k)
    os.mkdir(folder)
    subprocess.run([DEMO, "--season", str(k), folder], check=True, capture_output=True)
    if k == 2:
        site_leagues.make_hostile(folder)
    subprocess.run([ARCHIVE, archive, "add", str(1986 + k), folder], check=True, capture_output=True)
done = subprocess.run([SITE, "--archive", archive, "-o", os.path.join(work, "archive-site")],
                      capture_output=True, timeout=120)
checks.check(done.returncode == 0, "archive site: %r" % done.stderr)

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

kinds = []
for site in sites.values():
    teams = sorted(p for p in pages if p.startswith(site + "/teams/"))
    kinds += [site + "/" + p for p in ("index.html", "schedule.html", "leaders.html",
                                       "injuries.html")]
    kinds.append(site + "/teams/harborcity.html" if site + "/teams/harborcity.html" in teams
                 else teams[0])
# The archive's pages: each kind once, a career with a namesake and one who
# pitched among them, and a season's pages in the archive's chrome.
history = sorted(p for p in pages if p.startswith("archive-site/") and "/seasons/" not in p)
careers = [p for p in history if "/players/" in p]
with_note = [p for p in careers if b"Not the same player as" in open(os.path.join(work, p), "rb").read()]
pitched = [p for p in careers if b'id="pitching"' in open(os.path.join(work, p), "rb").read()]
checks.check(with_note and pitched, "no career with a namesake, or none that pitched")
kinds += ["archive-site/" + p for p in ("index.html", "franchises.html", "franchises/harborcity.html",
                                        "players.html", "leaders.html", "namesakes.html",
                                        "seasons/1988/index.html", "seasons/1988/teams/harborcity.html")]
kinds += with_note[:1] + pitched[:1]
done = subprocess.run(["node", BROWSER_CHECKS, modules, CHROMIUM, work] + kinds,
                      capture_output=True, timeout=600)
checks.check(done.returncode == 0, "browser checks: status %r: %s" % (
    done.returncode, done.stderr.decode(errors="replace")[-2000:]))
found = json.loads(done.stdout or b'{"pages": [], "scroll": [], "sticky": [], "failed": []}')
views = found["pages"]
checks.check(len(views) == 3 * len(kinds), "axe ran on %d views of %d pages" % (len(views), len(kinds)))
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
