"""The command line: options and a league folder, as a shell user gives them.
No case that ends before the screen opens, creates or empties prn."""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Checks  # noqa: E402

PROGRAM, DEMO_COMMAND, VERSION = sys.argv[1], sys.argv[2], sys.argv[3]
checks = Checks()
work = tempfile.mkdtemp(prefix="dw-cli-")
league = os.path.join(work, "league")
subprocess.run([DEMO_COMMAND, league], check=True)
open(os.path.join(work, "a-file"), "w").close()
EARLIER = b"reports printed before\r\n\f"
TRY = "Try 'dugoutwise --help' for more information."

# (arguments, status, words on stdout, words on stderr)
CASES = [
    (["--help"], 0, ["Usage: dugoutwise [--printer=PATH] [DIR]", "dh.lgu", "nondh.lgu", "NAME.tms", "prn", "lp -o raw prn"], []),
    (["--help", "league"], 0, ["Usage: dugoutwise"], []),
    (["-h"], 0, ["Usage: dugoutwise [--printer=PATH] [DIR]", "-h, --help"], []),
    (["--version"], 0, ["dugoutwise (Dugoutwise) " + VERSION + "\n"], []),
    (["--bogus"], 2, [], ["dugoutwise: unrecognized option '--bogus'", TRY]),
    (["-x"], 2, [], ["dugoutwise: invalid option -- 'x'", TRY]),
    (["--help=yes"], 2, [], ["doesn't allow an argument", TRY]),
    (["league", "league"], 2, [], ["dugoutwise: one folder only: league", TRY]),
    (["--printer", ""], 2, [], ["dugoutwise: the printer's name is empty", TRY]),
    (["--printer"], 2, [], ["dugoutwise: option '--printer' requires an argument", TRY]),
    (["no-such-folder"], 1, [], ["dugoutwise: no-such-folder: No such file or directory"]),
    (["a-file"], 1, [], ["dugoutwise: a-file: Not a directory"]),
]

for args, status, out_words, err_words in CASES:
    for folder in (work, league):
        with open(os.path.join(folder, "prn"), "wb") as f:
            f.write(EARLIER)
    done = subprocess.run([PROGRAM] + args, cwd=work, input=b"e\n", capture_output=True, timeout=10)
    out, err = done.stdout.decode(), done.stderr.decode()
    what = "dugoutwise %s" % " ".join(args)
    checks.check(done.returncode == status, "%s: status %r, want %r" % (what, done.returncode, status))
    for word in out_words:
        checks.check(word in out, "%s: %r not on stdout: %r" % (what, word, out[:200]))
    for word in err_words:
        checks.check(word in err, "%s: %r not on stderr: %r" % (what, word, err[:200]))
    if status == 0:
        checks.check(err == "", "%s: stderr %r" % (what, err))
    else:
        checks.check(out == "" and len(err.splitlines()) == len(err_words),
                     "%s: one line each, nothing on stdout: %r %r" % (what, out, err))
        # Each line names the program by its short name, wherever it was run from.
        checks.check(all(line.startswith(("dugoutwise: ", "Try ")) for line in err.splitlines()),
                     "%s: not the short name: %r" % (what, err))
    checks.check("\x1b" not in out, "%s: the screen was drawn" % what)
    for folder in (work, league):
        with open(os.path.join(folder, "prn"), "rb") as f:
            checks.check(f.read() == EARLIER, "%s: prn in %s touched" % (what, folder))

# With a folder it runs there: the league files read there, prn written there.
SESSION = b"\nc\ns\n1\ni\ne\n"
for folder in (work, league):
    os.remove(os.path.join(folder, "prn"))
done = subprocess.run([PROGRAM, "league"], cwd=work, input=SESSION, capture_output=True, timeout=20)
checks.check(done.returncode == 0 and done.stderr == b"", "dugoutwise league: %r %r" % (
    done.returncode, done.stderr))
checks.check(not os.path.exists(os.path.join(work, "prn")), "prn written outside the folder")
with open(os.path.join(league, "prn"), "rb") as f:
    in_folder = f.read()
inside = subprocess.run([PROGRAM], cwd=league, input=SESSION, capture_output=True, timeout=20)
with open(os.path.join(league, "prn"), "rb") as f:
    checks.check(inside.returncode == 0 and f.read() == in_folder and inside.stdout == done.stdout,
                 "the folder argument differs from starting in the folder")

# --printer: the path as named, from the folder the user started in, through
# a link too; prn in the league folder is left alone.
os.remove(os.path.join(league, "prn"))
open(os.path.join(work, "thesis.txt"), "wb").write(b"thesis")
os.symlink("thesis.txt", os.path.join(work, "to-thesis"))
for named, lands in [("out.prn", "out.prn"), (os.path.join(work, "abs.prn"), "abs.prn"), ("to-thesis", "thesis.txt")]:
    done = subprocess.run([PROGRAM, "--printer", named, "league"], cwd=work, input=SESSION, capture_output=True,
                          timeout=20)
    with open(os.path.join(work, lands), "rb") as f:
        checks.check(done.returncode == 0 and f.read() == in_folder and done.stdout == inside.stdout,
                     "--printer %s: status %r, stderr %r" % (named, done.returncode, done.stderr))
    checks.check(not os.path.exists(os.path.join(league, "prn")), "--printer %s: prn made" % named)
done = subprocess.run([PROGRAM, "--printer", "no-such-folder/out.prn", "league"], cwd=work, input=SESSION,
                      capture_output=True, timeout=20)
checks.check(done.returncode == 1 and
             done.stdout == b"Cannot open printer no-such-folder/out.prn: No such file or directory\n" and
             done.stderr == b"dugoutwise: cannot open no-such-folder/out.prn: No such file or directory\n",
             "--printer in a missing folder: %r %r %r" % (done.returncode, done.stdout, done.stderr))

# Names from old disks, all in upper case, are found.
upper = os.path.join(work, "UPPER")
os.mkdir(upper)
for name in os.listdir(league):
    if name != "prn":
        shutil.copy(os.path.join(league, name), os.path.join(upper, name.upper()))
done = subprocess.run([PROGRAM, upper], input=SESSION, capture_output=True, timeout=20)
with open(os.path.join(upper, "prn"), "rb") as f:
    checks.check(done.returncode == 0 and f.read() == in_folder,
                 "upper-case names: status %r, stderr %r" % (done.returncode, done.stderr))

# A printer path that would make a league file (dh.lgu beside DH.LGU) is
# refused before anything is made: the folder reads as before.
upper_names = sorted(os.listdir(upper))
done = subprocess.run([PROGRAM, "--printer", os.path.join(upper, "dh.lgu"), upper], input=SESSION,
                      capture_output=True, timeout=20)
checks.check(done.returncode == 1 and b"it would make the league or team file dh.lgu" in done.stderr and
             sorted(os.listdir(upper)) == upper_names,
             "--printer making dh.lgu: %r %r %r" % (done.returncode, done.stderr, sorted(os.listdir(upper))))
done = subprocess.run([PROGRAM, upper], input=SESSION, capture_output=True, timeout=20)
checks.check(done.returncode == 0, "after a refused --printer: %r %r" % (done.returncode, done.stderr))

# Two names that match ignoring case: an error that names them both.
shutil.copy(os.path.join(upper, "DH.LGU"), os.path.join(upper, "Dh.Lgu"))
done = subprocess.run([PROGRAM, upper], input=SESSION, capture_output=True, timeout=20)
checks.check(done.returncode == 1 and b"DH.LGU, Dh.Lgu" in done.stderr,
             "ambiguous names: %r %r" % (done.returncode, done.stderr))

shutil.rmtree(work)
sys.exit(checks.finish())
