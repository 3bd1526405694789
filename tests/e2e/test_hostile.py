"""The real program on hostile files and hostile input: cut and random data
files, input that ends at every prompt, huge answers, a printer that cannot
be opened or written. Every run must end with the status the failure rules
give, quickly, and with nothing on standard error but the program's own
lines about the data files (no sanitizer report)."""

import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Checks, run_cases, reachable_copy  # noqa: E402

PROGRAM, DEMO_COMMAND = sys.argv[1], sys.argv[2]
checks = Checks()
SEED = tempfile.mkdtemp(prefix="dw-seed-")
subprocess.run([DEMO_COMMAND, SEED], check=True)
EVERY_KEY = b"\nc\ng\n4\ng\nh\n2\ng\nF\n1\ni\ns\n1\nh\n1\nb\n1\np\n1\nB\n17\ne\n"

LEAGUE_FIELDS = [0, 2, 10, 17, 225, 449, 497, 499, 2211, 2768, 2776, 2784, 2800, 2816]
TEAM_FIELDS = ([0, 20] + [20 + 120 * k for k in range(1, 31)]
               + [3620 + 74 * k for k in range(1, 13)] + [4624])


def around(boundaries):
    return sorted({n + d for n in boundaries for d in (-1, 0, 1) if n + d >= 0})


def fresh_league():
    directory = tempfile.mkdtemp(prefix="dw-hostile-")
    for name in os.listdir(SEED):
        shutil.copy(os.path.join(SEED, name), directory)
    return directory


def run(directory, typed, timeout=20, user=None):
    command = [PROGRAM]
    if user is not None:
        command = ["setpriv", "--reuid=%d" % user, "--regid=%d" % user, "--clear-groups", reachable_copy(PROGRAM)]
    try:
        done = subprocess.run(command, cwd=directory, input=typed, capture_output=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return None, b"", b"timed out"
    return done.returncode, done.stdout, done.stderr


def own_lines_only(err):
    """Standard error holds only the program's own lines, one for each failure."""
    return all(line.startswith(b"dugoutwise: ") for line in err.splitlines())


def expect(directory, typed, status, what):
    got, out, err = run(directory, typed)
    checks.check(got == status and own_lines_only(err) and (status == 0) == (err == b""),
                 "%s: status %r (want %r), stderr %r" % (what, got, status, err[:300]))
    return out


def case_cut_files():
    for size in around(LEAGUE_FIELDS):
        for name in ("dh.lgu", "nondh.lgu"):
            directory = fresh_league()
            with open(os.path.join(directory, name), "r+b") as f:
                f.truncate(size)
            expect(directory, EVERY_KEY, 1 if size < 497 else 0, "%s cut to %d" % (name, size))
            shutil.rmtree(directory)
    for size in around(TEAM_FIELDS):
        directory = fresh_league()
        with open(os.path.join(directory, "harborcity.tms"), "r+b") as f:
            f.truncate(size)
        expect(directory, EVERY_KEY, 1 if size < 4508 else 0, "team file cut to %d" % size)
        shutil.rmtree(directory)


def case_random_files():
    rng = random.Random(1987)
    for trial in range(40):
        directory = fresh_league()
        victims = ["dh.lgu"] if trial % 4 == 0 else ["nondh.lgu"] if trial % 4 == 1 else []
        victims += rng.sample(sorted(n for n in os.listdir(directory) if n.endswith(".tms")), 3)
        for name in victims:
            size = rng.choice([rng.randrange(0, 600), rng.randrange(0, 6000), 2816, 4624])
            with open(os.path.join(directory, name), "wb") as f:
                f.write(bytes(rng.randrange(256) for _ in range(size)))
        got, out, err = run(directory, EVERY_KEY)
        checks.check(got in (0, 1) and own_lines_only(err), "random files %d: status %r, stderr %r" % (
            trial, got, err[:300]))
        shutil.rmtree(directory)


def prn_bytes(directory):
    with open(os.path.join(directory, "prn"), "rb") as f:
        return f.read()


def case_input_ends_at_every_prompt():
    prompts = {"title": b"", "menu": b"\n", "chooser": b"\ns\n", "chooser silent read": b"\ns\n99\n",
               "chooser message": b"\ns\n99\n\n", "schedule question": b"\ng\n",
               "schedule month": b"\ng\nH\n"}
    for name, typed in prompts.items():
        directory = fresh_league()
        out = expect(directory, typed, 0, "input ends at the " + name)
        checks.check(prn_bytes(directory).endswith(b"\x1bP"), "ESC P after the end at the " + name)
        checks.check(b"Dugoutwise Softworks, 27 Bullpen Lane" in out, "credits after the " + name)
        shutil.rmtree(directory)


def case_huge_answers():
    huge = b"7" * (1 << 20)
    scripts = {
        "title": b"x" + huge + b"\ne\n",
        "menu": b"\n" + b"c" * (1 << 20) + b"\ne\n",
        "chooser": b"\ns\n" + huge + b"\n\n\n0\n",
        "chooser silent read": b"\ns\n33\n" + huge + b"\n\n0\n",
        "chooser message": b"\ns\n33\n\n" + huge + b"\n\n\n0\n",
        "schedule question": b"\ng\n" + b"H" * (1 << 20) + b"\n" + b"1" * (1 << 20) + b"\ne\n",
        "number too large for an int": b"\ns\n99999999999999999999\n\n\n-2147483649\n\n\n0\n",
    }
    for name, typed in scripts.items():
        directory = fresh_league()
        expect(directory, typed, 0, "a huge answer at the " + name)
        shutil.rmtree(directory)
    # A long line is read in time linear in its length: read in a time
    # that grows with its square, 20 MB would take hours, far past the
    # run's limit.
    directory = fresh_league()
    got, out, err = run(directory, b"\n" + b"c" * (20 << 20) + b"\ne\n")
    checks.check(got == 0 and prn_bytes(directory).endswith(b"\x1bP"), "a 20 MB answer: status %r" % got)
    shutil.rmtree(directory)


def case_printer_failures():
    directory = fresh_league()
    os.mkdir(os.path.join(directory, "prn"))
    got, out, err = run(directory, b"\ne\n")
    checks.check(got == 1 and out == b"Cannot open printer prn: Is a directory\n" and
                 err == b"dugoutwise: cannot open prn in %s: Is a directory\n" % directory.encode(),
                 "prn a directory: %r %r %r" % (got, out, err))
    shutil.rmtree(directory)

    directory = fresh_league()
    os.chmod(directory, 0o555)
    nobody = 65534 if os.geteuid() == 0 else None
    if nobody is None or shutil.which("setpriv"):
        got, out, err = run(directory, b"\ne\n", user=nobody)
        checks.check(got == 1 and out == b"Cannot open printer prn: Permission denied\n" and
                     err.endswith(b"dugoutwise: --printer PATH prints elsewhere\n"),
                     "read-only folder: %r %r %r" % (got, out, err))
    os.chmod(directory, 0o755)
    shutil.rmtree(directory)
    # There, a prn of the user's that has no other name is written in place,
    # as the spool was before it was made anew beside its place.
    if nobody is not None and shutil.which("setpriv"):
        directory = fresh_league()
        prn = os.path.join(directory, "prn")
        with open(prn, "wb") as f:
            f.write(b"an earlier run's reports")
        os.chown(prn, nobody, nobody)
        os.chmod(directory, 0o555)
        got, out, err = run(directory, b"\nc\ne\n", user=nobody)
        checks.check(got == 0 and prn_bytes(directory).startswith(b"\x1bg") and prn_bytes(directory).endswith(b"\x1bP"),
                     "a prn of one's own in a read-only folder: %r %r %r" % (got, err, prn_bytes(directory)[:20]))
        os.chmod(directory, 0o755)
        shutil.rmtree(directory)

    # A prn that came with the folder as a link to someone's file, or to a
    # file not there yet: refused before anything is made, emptied or
    # written, even when the user quits at the title screen.
    refused = ", not to a character device or FIFO (--printer PATH prints to a file)"
    for target, make, kind in [("../thesis.txt", True, "a regular file"), ("../made.txt", False, "nothing"),
                               ("..", False, "a directory")]:
        directory = fresh_league()
        outside = os.path.normpath(os.path.join(directory, target))
        if make:
            with open(outside, "wb") as f:
                f.write(b"years of work")
        os.symlink(target, os.path.join(directory, "prn"))
        got, out, err = run(directory, b"")
        why = "a link to " + kind + refused
        checks.check(got == 1 and out == ("Cannot open printer prn: %s\n" % why).encode() and
                     err == ("dugoutwise: cannot open prn in %s: %s\n" % (directory, why)).encode(),
                     "prn a link to %s: %r %r %r" % (target, got, out, err))
        if make:
            checks.check(open(outside, "rb").read() == b"years of work", "the link's target was written")
            os.remove(outside)
        else:
            checks.check(kind == "a directory" or not os.path.exists(outside), "the link's target was made")
        shutil.rmtree(directory)

    # A printer that is one of the league's own files, by another name: a
    # prn hard-linked to a team file, a --printer that names the league file
    # or a link to it. Refused before it is emptied; the league stays whole.
    for what, printer, make in [
            ("prn a hard link to a team file", None,
             lambda d: os.link(os.path.join(d, "harborcity.tms"), os.path.join(d, "prn"))),
            ("--printer naming dh.lgu", "dh.lgu", lambda d: None),
            ("--printer a link to nondh.lgu", "to-nondh", lambda d: os.symlink("nondh.lgu", os.path.join(d, "to-nondh")))]:
        directory = fresh_league()
        make(directory)
        before = {n: open(os.path.join(directory, n), "rb").read() for n in os.listdir(directory)
                  if n.endswith((".lgu", ".tms"))}
        command = [PROGRAM] + (["--printer", printer] if printer else [])
        done = subprocess.run(command, cwd=directory, input=b"\nc\ne\n", capture_output=True, timeout=20)
        after = {n: open(os.path.join(directory, n), "rb").read() for n in before}
        checks.check(done.returncode == 1 and b"which the printer would empty" in done.stdout and
                     after == before, "%s: %r %r" % (what, done.returncode, done.stdout))
        shutil.rmtree(directory)

    directory = fresh_league()
    os.symlink("/dev/full", os.path.join(directory, "prn"))
    got, out, err = run(directory, b"\nc\ne\n")
    checks.check(got == 1 and out.endswith(b"Cannot write printer prn: No space left on device\n") and
                 err.endswith(b": cannot write prn in %s: No space left on device\n" % directory.encode()),
                 "prn on /dev/full: %r %r %r" % (got, out[-80:], err))
    shutil.rmtree(directory)


def case_file_name_with_controls():
    """A team file name that holds an escape sequence reaches standard output
    on a pipe as the terminal shows it: glyphs, no control."""
    directory = fresh_league()
    path = os.path.join(directory, "dh.lgu")
    with open(path, "r+b") as f:
        f.seek(17)  # the first team's file name, 13 bytes
        f.write(b"\x1b]0;PWNED\x07".ljust(13, b"\0"))
    got, out, err = run(directory, b"\ns\n1\n")
    checks.check(got == 1 and "H" "Cannot open file ←]0;PWNED•.tms\n".encode() in out and
                 b"\x07" not in out and b"\x1b]" not in out, "a file name's OSC on a pipe: %r %r" % (got, out[-60:]))
    shutil.rmtree(directory)


status = run_cases(globals(), checks)
shutil.rmtree(SEED)
sys.exit(status)
