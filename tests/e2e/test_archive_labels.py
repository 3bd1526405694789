"""Season labels are text wherever they come from: an archive that another
program wrote may hold any bytes in a label. Each season's site has a
folder of its own, whatever the labels; a label's controls never reach a
terminal, a pipe or a page as controls; a label longer than a file name
may be still has a folder.

    test_archive_labels.py SITE ARCHIVE DEMO
"""

import atexit
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Checks  # noqa: E402

SITE, ARCHIVE, DEMO = (os.path.abspath(p) for p in sys.argv[1:4])
checks = Checks()
work = tempfile.mkdtemp(prefix="dw-archive-labels-")
atexit.register(shutil.rmtree, work, True)
# Three seasons of the demo league, one after the other.
leagues = [os.path.join(work, "season%d" % k) for k in (1, 2, 3)]
for k, folder in enumerate(leagues, 1):
    subprocess.run([DEMO, "--season", str(k), folder], check=True, capture_output=True)


def run(*command):
    done = subprocess.run(command, cwd=work, capture_output=True, timeout=120)
    return done.returncode, done.stdout, done.stderr


def archive_of(name, labels):
    path = os.path.join(work, name)
    for label, league in zip(labels, leagues):
        status, _, err = run(ARCHIVE, path, "add", label, league)
        checks.check(status == 0, "add %r: %r" % (label, err))
    return path


def relabel(path, old, new):
    """What another program may write in a label: any text at all."""
    with sqlite3.connect(path) as db:
        db.execute("UPDATE season SET label = ? WHERE label = ?", (new, old))
    db.close()


def season_links(site):
    with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
        return sorted(set(re.findall(r'href="(seasons/[^"/]+/)index.html"', f.read())))


# Three labels whose names would meet: "a" after "A" takes the name and
# hash that "A-e40c292c" has as it is. Each season keeps a folder of its
# own, which the seasons' page links, and which holds its own pages.
archive = archive_of("meet.db", ["A", "a", "A-e40c292c"])
status, _, err = run(SITE, "--archive", archive, "-o", "meet")
site = os.path.join(work, "meet")
folders = sorted(os.listdir(os.path.join(site, "seasons")))
checks.check(status == 0 and len(folders) == 3, "three seasons: status %r, folders %r, %r" % (status, folders, err))
checks.check(season_links(site) == sorted("seasons/%s/" % f for f in folders),
             "the seasons' links: %r" % season_links(site))
titles = set()
for folder in folders:
    with open(os.path.join(site, "seasons", folder, "index.html"), encoding="utf-8") as f:
        titles.add(re.search(r"<title>(.*?)</title>", f.read()).group(1))
checks.check(len(titles) == 3, "each folder a season of its own: %r" % sorted(titles))

# Controls in labels, as a hostile archive holds them: OSC and CSI, a bell,
# NUL, and the C1 controls U+009B and U+0085.
HOSTILE = ["\x1b]0;PWNED\x07\x1b[2J", "nul\x00here", "\u009b2J \u0085x"]
archive = archive_of("controls.db", ["1", "2", "3"])
for old, new in zip(["1", "2", "3"], HOSTILE):
    relabel(archive, old, new)
status, out, err = run(ARCHIVE, archive, "list")
lines = out.decode("utf-8").splitlines()
checks.check(status == 0 and len(lines) == 3 and re.search(rb"[\x00-\x08\x0b-\x1f\x7f]|\xc2[\x80-\x9f]", out) is None,
             "list: a control reached the output: %r %r" % (out, err))
checks.check(any(line.startswith("←]0;PWNED•←[2J\t") for line in lines) and
             any(line.startswith("\ufffd2J \ufffdx\t") for line in lines), "list: the labels shown %r" % lines)
status, _, err = run(SITE, "--archive", archive, "-o", "controls")
checks.check(status == 0, "a site of labels with controls: %r %r" % (status, err))
carrying = []
for root, _, names in os.walk(os.path.join(work, "controls")):
    for name in names:
        with open(os.path.join(root, name), "rb") as f:
            if re.search(rb"[\x00-\x08\x0b\x0c\x0e-\x1f\x7f]|\xc2[\x80-\x9f]", f.read()):
                carrying.append(os.path.relpath(os.path.join(root, name), work))
checks.check(carrying == [], "files that hold a label's control: %r" % carrying[:5])
with open(os.path.join(work, "controls", "index.html"), encoding="utf-8") as f:
    checks.check("\ufffd]0;PWNED\ufffd\ufffd[2J" in f.read(), "the seasons' page: the label with its controls replaced")

# A label longer than a file name may be: its folder's name is cut, with
# the label's hash, and the site is made.
archive = archive_of("long.db", ["1", "2"])
relabel(archive, "1", "x" * 300)
relabel(archive, "2", "x" * 299 + "y")
status, _, err = run(SITE, "--archive", archive, "-o", "long")
folders = os.listdir(os.path.join(work, "long", "seasons")) if status == 0 else []
checks.check(status == 0 and len(folders) == 2 and all(len(f) <= 100 for f in folders),
             "labels of 300 bytes: status %r, %r, %r" % (status, [len(f) for f in folders], err))

sys.exit(checks.finish())
