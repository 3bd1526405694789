"""dugoutwise-demo as a user runs it: the files it writes, the files it will
not write over without --force (in any letter case), and its answers to a
wrong command line and to a file it cannot write."""

import atexit
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Checks  # noqa: E402
from league_files import read_league  # noqa: E402

DEMO = os.path.abspath(sys.argv[1])
TRY = b"Try 'dugoutwise-demo --help' for more information.\n"
DAYS = b"a date from APR 1 to OCT 31, such as 'JUN 14', or a day number from 1 to 214"
checks = Checks()
work = tempfile.mkdtemp(prefix="dw-demo-")
atexit.register(shutil.rmtree, work, True)


def run(*args):
    r = subprocess.run([DEMO, *args], cwd=work, capture_output=True, timeout=30)
    return r.returncode, r.stdout, r.stderr


def contents(directory):
    return {name: open(os.path.join(directory, name), "rb").read()
            for name in os.listdir(directory) if os.path.isfile(os.path.join(directory, name))}


def folder(name, files=()):
    """A folder of `work` holding `files` (name, bytes)."""
    path = os.path.join(work, name)
    os.makedirs(path)
    for file_name, data in files:
        open(os.path.join(path, file_name), "wb").write(data)
    return path


# Help and version: on standard output, status 0.
status, out, err = run("--help")
checks.check(status == 0 and err == b"" and out.startswith(b"Usage: dugoutwise-demo [OPTION]... DIR\n")
             and all(word in out for word in (b"dh.lgu", b"nondh.lgu", b".tms", b"--force", b"--through")),
             "--help: %r %r %r" % (status, out[:80], err))
status, out, err = run("--version")
checks.check(status == 0 and err == b"" and re.fullmatch(rb"dugoutwise-demo \(Dugoutwise\) \d+\.\d+\n", out) is not None,
             "--version: %r %r %r" % (status, out, err))

# A wrong command line: what is wrong, then where to read more; status 2 and
# nothing made.
for args, what in [((), b"missing directory operand"),
                   (("--bogus", "d"), b"unrecognized option '--bogus'"),
                   (("-x", "d"), b"invalid option -- 'x'"),
                   (("--force=yes", "d"), b"option '--force' doesn't allow an argument"),
                   (("d", "e"), b"extra operand 'e'"),
                   (("--through", "JUN 31", "d"), b"invalid day 'JUN 31': " + DAYS),
                   (("--through=0", "d"), b"invalid day '0': " + DAYS),
                   (("--through", "215", "d"), b"invalid day '215': " + DAYS),
                   (("--through", "", "d"), b"invalid day '': " + DAYS),
                   (("--through", "JULY 4", "d"), b"invalid day 'JULY 4': " + DAYS),
                   (("-f", "d", "e"), b"extra operand 'e'")]:
    status, out, err = run(*args)
    checks.check(status == 2 and out == b"" and err == b"dugoutwise-demo: " + what + b"\n" + TRY
                 and os.listdir(work) == [], "%r: %r %r %r" % (args, status, out, err))

# A folder that is not there yet, parents and all: every league and team file.
status, out, err = run("new/demo/league")
fresh = os.path.join(work, "new/demo/league")
written = contents(fresh) if os.path.isdir(fresh) else {}
teams = [name.decode() + ".tms" for league in ("dh.lgu", "nondh.lgu") if league in written
         for name in read_league(os.path.join(fresh, league))["team_file"] if name]
checks.check(status == 0 and out == b"" and err == b"", "fresh folder: %r %r %r" % (status, out, err))
checks.check(len(teams) == 26 and sorted(written) == sorted(["dh.lgu", "nondh.lgu"] + teams),
             "the files the leagues name: %r" % sorted(written))
checks.check(all(len(data) == (2816 if name.endswith(".lgu") else 4624) for name, data in written.items()),
             "file sizes")

# Files already there, under any letter case: each is named, nothing is
# written, status 1.
team = teams[0] if teams else "x.tms"
for case, files in [("the whole league", list(written.items())),
                    ("a league file in capitals", [("DH.LGU", b"mine"), ("notes.txt", b"keep")]),
                    ("one team file, mixed case", [(team.capitalize(), b"mine")])]:
    path = folder("in-the-way-%d" % len(os.listdir(work)), files)
    before = contents(path)
    status, out, err = run(path)
    lines = err.decode().splitlines()
    named = sorted(re.fullmatch(r"dugoutwise-demo: '(.*)' already exists", line).group(1)
                   for line in lines[:-1] if re.fullmatch(r"dugoutwise-demo: '.*' already exists", line))
    expected = sorted(os.path.join(path, name) for name, _ in files if name != "notes.txt")
    checks.check(status == 1 and out == b"" and named == expected and len(lines) == len(expected) + 1
                 and lines[-1] == "dugoutwise-demo: nothing written; --force overwrites",
                 "%s: %r %r" % (case, status, lines[:3]))
    checks.check(contents(path) == before, "%s: the folder is as it was" % case)
    # With --force (either spelling, before or after the folder) the demo
    # replaces them; a namesake under another letter case goes, other files stay.
    status, out, err = run(*(("-f", path) if "capitals" in case else (path, "--force")))
    after = contents(path)
    expected_files = dict(written, **({"notes.txt": b"keep"} if "capitals" in case else {}))
    checks.check(status == 0 and out == b"" and err == b"" and after == expected_files,
                 "%s, forced: %r %r %r" % (case, status, err, sorted(set(after) ^ set(expected_files))))

# A folder name that begins with a dash, after "--".
status, out, err = run("--", "-dashed")
checks.check(status == 0 and contents(os.path.join(work, "-dashed")) == written, "-- -dashed: %r %r" % (status, err))

# What cannot be written: one line saying so, status 1.
path = folder("blocked")
os.makedirs(os.path.join(path, "nondh.lgu"))
open(os.path.join(work, "plain-file"), "wb").write(b"")
for args, what in [(("--force", path), "cannot write '%s/nondh.lgu': Is a directory" % path),
                   (("plain-file",), "cannot make directory 'plain-file': Not a directory"),
                   (("plain-file/sub",), "cannot make directory 'plain-file/sub': Not a directory")]:
    status, out, err = run(*args)
    checks.check(status == 1 and out == b"" and err.decode() == "dugoutwise-demo: %s\n" % what,
                 "%r: %r %r" % (args, status, err))

sys.exit(checks.finish())
