"""Every program run on a folder made hostile, as a folder someone else made
first (a shared temporary folder, an archive unpacked) may be: every name a
program writes there is a symbolic link to a file outside the folder, a
hard link to one, or a link to a file not there yet. No file outside the
folder changes, and none is made there, whatever the program does.

    test_hostile_folder.py DUGOUTWISE DEMO SITE ARCHIVE PRN2PDF   ("-": not built)
"""

import atexit
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Checks  # noqa: E402

NAMES = ["dugoutwise", "dugoutwise-demo", "dugoutwise-site", "dugoutwise-archive", "prn2pdf"]
PROGRAMS = {name: os.path.abspath(path) for name, path in zip(NAMES, sys.argv[1:6]) if path != "-"}
checks = Checks()
work = tempfile.mkdtemp(prefix="dw-hostile-folder-")
atexit.register(shutil.rmtree, work, True)
outside = os.path.join(work, "outside")
os.mkdir(outside)
os.mkdir(os.path.join(outside, "folder"))
seed = os.path.join(work, "seed")
subprocess.run([PROGRAMS["dugoutwise-demo"], seed], check=True, capture_output=True)


def victim(name):
    """A file of the user's outside the folder, with bytes of its own."""
    path = os.path.join(outside, name)
    with open(path, "wb") as f:
        f.write(b"the user's own " + name.encode() + b"\n")
    return path


KINDS = ["symbolic", "hard", "dangling"]


def plant(path, kind, name):
    """A link of `kind` at `path` to the outside file `name`."""
    if os.path.lexists(path):
        os.remove(path)
    if kind == "symbolic":
        os.symlink(victim(name), path)
    elif kind == "hard":
        os.link(victim(name), path)
    else:  # to a file not there yet, which must not be made
        os.symlink(os.path.join(outside, "not-yet-" + name), path)


def league(name):
    folder = os.path.join(work, name)
    shutil.copytree(seed, folder)
    return folder


def snapshot():
    """Every entry outside the folder: a file's bytes, or a folder."""
    found = {}
    for root, dirs, files in os.walk(outside):
        for d in dirs:
            found[os.path.relpath(os.path.join(root, d), outside)] = "folder"
        for f in files:
            path = os.path.join(root, f)
            with open(path, "rb") as opened:
                found[os.path.relpath(path, outside)] = opened.read()
    return found


def run(what, command, cwd, typed=b""):
    try:
        done = subprocess.run(command, cwd=cwd, input=typed, capture_output=True, timeout=120)
    except subprocess.TimeoutExpired:
        checks.check(False, "%s: still running after 120 s" % what)
        return None
    return done


runs = []  # (what, the run, the statuses it may end with)

for kind in KINDS:
    # dugoutwise: prn, the spool, a link out; it prints a report and ends.
    folder = league("dugoutwise-" + kind)
    plant(os.path.join(folder, "prn"), kind, "dugoutwise-prn-" + kind)
    runs.append(("dugoutwise, prn a %s link" % kind, [PROGRAMS["dugoutwise"]], folder, b"\nc\ne\n",
                 {"symbolic": 1, "hard": 0, "dangling": 1}[kind]))

    # dugoutwise-demo --force: every league and team file a link out.
    folder = os.path.join(work, "demo-" + kind)
    shutil.copytree(seed, folder)
    for name in sorted(os.listdir(folder)):
        plant(os.path.join(folder, name), kind, "demo-%s-%s" % (kind, name))
    runs.append(("dugoutwise-demo --force, every file a %s link" % kind,
                 [PROGRAMS["dugoutwise-demo"], "--force", "--season", "3", folder], work, b"", 0))

    if "prn2pdf" in PROGRAMS:
        # prn2pdf: its PDF, its text and its pages links out, and a stale page.
        folder = league("prn2pdf-" + kind)
        with open(os.path.join(folder, "prn"), "wb") as f:
            f.write(b"\x1bgone\r\n\ftwo\r\n\f\x1bP")
        plant(os.path.join(folder, "prn.pdf"), kind, "prn2pdf-pdf-" + kind)
        plant(os.path.join(folder, "prn.txt"), kind, "prn2pdf-text-" + kind)
        os.mkdir(os.path.join(folder, "pages"))
        for page in ("page-001.png", "page-002.png", "page-009.png"):
            plant(os.path.join(folder, "pages", page), kind, "prn2pdf-%s-%s" % (kind, page))
        for options in ([], ["--text", "-o", "prn.txt"], ["--png", "pages", "--dpi", "10"]):
            runs.append(("prn2pdf %s, its output a %s link" % (" ".join(options), kind),
                         [PROGRAMS["prn2pdf"]] + options, folder, b"", 0))

    if "dugoutwise-site" in PROGRAMS:
        # dugoutwise-site: the site made, then each of its files made a link
        # out, and a lock file of an earlier version a link out; built again.
        folder = league("site-" + kind)
        site = os.path.join(folder, "site")
        subprocess.run([PROGRAMS["dugoutwise-site"], folder, "-o", site], check=True, capture_output=True)
        for page in ("index.html", "style.css", "teams/harborcity.html", "league.json"):
            plant(os.path.join(site, page), kind, "site-%s-%s" % (kind, page.replace("/", "-")))
        plant(os.path.join(folder, ".site.lock"), kind, "site-lock-" + kind)
        runs.append(("dugoutwise-site, its files %s links" % kind,
                     [PROGRAMS["dugoutwise-site"], folder, "-o", site], work, b"", 0 if kind == "hard" else 1))

    if "dugoutwise-archive" in PROGRAMS:
        # dugoutwise-archive: the archive's name a link out to the user's
        # file, and to the user's own archive.
        folder = league("archive-" + kind)
        plant(os.path.join(folder, "league.db"), kind, "archive-" + kind)
        runs.append(("dugoutwise-archive add, the archive a %s link" % kind,
                     [PROGRAMS["dugoutwise-archive"], "league.db", "add", "1990", "."], folder, b"", 1))
        if kind != "dangling":
            theirs = os.path.join(outside, "archive-%s.db" % kind)
            subprocess.run([PROGRAMS["dugoutwise-archive"], theirs, "add", "1989", seed], check=True,
                           capture_output=True)
            (os.symlink if kind == "symbolic" else os.link)(theirs, os.path.join(folder, "theirs.db"))
            runs.append(("dugoutwise-archive add, the archive a %s link to the user's archive" % kind,
                         [PROGRAMS["dugoutwise-archive"], "theirs.db", "add", "1990", "."], folder, b"", 1))

# A site's folder, and a folder of pages, that are links to a folder outside.
with open(os.path.join(outside, "folder", "page-001.png"), "wb") as f:
    f.write(b"the user's own picture")
folder = league("into-folders")
os.symlink(os.path.join(outside, "folder"), os.path.join(folder, "site"))
os.symlink(os.path.join(outside, "folder"), os.path.join(folder, "pages"))
with open(os.path.join(folder, "prn"), "wb") as f:
    f.write(b"\x1bgone\r\n\f\x1bP")
if "dugoutwise-site" in PROGRAMS:
    runs.append(("dugoutwise-site, the site a link to a folder outside",
                 [PROGRAMS["dugoutwise-site"], folder, "-o", os.path.join(folder, "site")], work, b"", 1))
if "prn2pdf" in PROGRAMS:
    runs.append(("prn2pdf --png, the folder a link to one outside",
                 [PROGRAMS["prn2pdf"], "--png", "pages"], folder, b"", 1))

before = snapshot()
for what, command, cwd, typed, status in runs:
    done = run(what, command, cwd, typed)
    if done is None:
        continue
    checks.check(done.returncode == status, "%s: status %r, want %r: %r" % (what, done.returncode, status,
                                                                           done.stderr[-300:]))
    after = snapshot()
    changed = sorted(p for p in set(before) | set(after) if before.get(p) != after.get(p))
    checks.check(changed == [], "%s: outside, changed or made: %r" % (what, changed))
    before = after

# What the programs wrote is in the folder, each a file of its own.
for kind in KINDS:
    folder = os.path.join(work, "demo-" + kind)
    odd = [n for n in os.listdir(folder) if os.path.islink(os.path.join(folder, n)) or
           os.stat(os.path.join(folder, n)).st_nlink != 1]
    checks.check(sorted(os.listdir(folder)) == sorted(os.listdir(seed)) and odd == [],
                 "dugoutwise-demo, %s links: the folder holds %r, links %r" % (kind, sorted(os.listdir(folder)), odd))
prn = os.path.join(work, "dugoutwise-hard", "prn")
with open(prn, "rb") as f:
    checks.check(f.read().startswith(b"\x1bg") and os.stat(prn).st_nlink == 1, "dugoutwise: prn not made anew")
if "prn2pdf" in PROGRAMS:
    for kind in KINDS:
        folder = os.path.join(work, "prn2pdf-" + kind)
        made = [os.path.join(folder, p) for p in ("prn.pdf", "prn.txt", "pages/page-001.png", "pages/page-002.png")]
        checks.check(all(os.path.isfile(p) and not os.path.islink(p) and os.stat(p).st_nlink == 1 for p in made) and
                     not os.path.lexists(os.path.join(folder, "pages", "page-009.png")),
                     "prn2pdf, %s links: its output not files of its own: %r" % (kind, sorted(os.listdir(folder))))

sys.exit(checks.finish())
