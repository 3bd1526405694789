"""dugoutwise-site's writer through the real program, against what a user's
folders hold: files a user put in the site, a league folder moved inside
it, a FIFO in a page's place, a site of a version that kept no manifest,
runs killed at any moment (whose leftovers the next run clears, the site
whole throughout), runs ended by Ctrl-C or SIGTERM (which leave nothing),
first runs two at a time, a folder that cannot be locked, and missing
folders on the way to the site.

    test_site_writer.py SITE DEMO
"""

import os
import fcntl
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import site_leagues  # noqa: E402
from harness import Checks  # noqa: E402

SITE, DEMO = (os.path.abspath(p) for p in sys.argv[1:3])
MANIFEST = ".dugoutwise-site-manifest"
checks = Checks()
work = tempfile.mkdtemp(prefix="dw-site-writer-")
out = os.path.join(work, "site")
random.seed(17)


def run(league, target=out, timeout=60, **options):
    return subprocess.run([SITE, league, "-o", target], capture_output=True, timeout=timeout, **options)


def snapshot(folder):
    """Every entry under `folder`: a file's bytes, or what else it is."""
    found = {}
    for root, dirs, names in os.walk(folder):
        for name in dirs + names:
            path = os.path.join(root, name)
            if os.path.islink(path) or not (os.path.isfile(path) or os.path.isdir(path)):
                found[os.path.relpath(path, folder)] = "special"
            elif os.path.isfile(path):
                with open(path, "rb") as f:
                    found[os.path.relpath(path, folder)] = f.read()
    return found


def beside():
    """What the folder that holds the site holds, but for the leagues."""
    return sorted(set(os.listdir(work)) - {"league", "other"})


league = site_leagues.demo_league(DEMO, os.path.join(work, "league"))
other = site_leagues.make_hostile(site_leagues.demo_league(DEMO, os.path.join(work, "other")))
for folder, name in ((league, "whole-league"), (other, "whole-other")):
    checks.check(run(folder, os.path.join(work, name)).returncode == 0, "%s: no site" % name)
whole = {name: snapshot(os.path.join(work, "whole-" + name)) for name in ("league", "other")}
for name in ("league", "other"):
    shutil.rmtree(os.path.join(work, "whole-" + name))


# ---- What a site holds besides the program's own files --------------------------------

def user_files():
    os.makedirs(os.path.join(out, "photos"))
    with open(os.path.join(out, "photos", "team.jpg"), "wb") as f:
        f.write(b"\xff\xd8 a photo")
    with open(os.path.join(out, ".htaccess"), "w") as f:
        f.write("Options -Indexes\n")
    return league, ".htaccess, photos/"


def league_inside():
    moved = os.path.join(out, "league")
    shutil.copytree(league, moved)
    return moved, "league/"


def fifo_index():
    os.remove(os.path.join(out, "index.html"))
    os.mkfifo(os.path.join(out, "index.html"))
    return league, "index.html (a FIFO)"


def link_to_outside():
    os.symlink(league, os.path.join(out, "teams", "league"))
    return league, "teams/league (a symbolic link)"


REFUSED = [("files a user put in the site", user_files),
           ("a league folder moved inside the site", league_inside),
           ("a FIFO named index.html", fifo_index),
           ("a link out of the site", link_to_outside)]
for what, make in REFUSED:
    shutil.rmtree(out, True)
    checks.check(run(league).returncode == 0, "%s: the first site" % what)
    source, named = make()
    before = snapshot(out)
    started = time.monotonic()
    try:
        done = run(source, timeout=20)
    except subprocess.TimeoutExpired:
        checks.check(False, "%s: the run hangs" % what)
        continue
    err = done.stderr.decode()
    checks.check(done.returncode == 1 and err == "dugoutwise-site: cannot write the site: %s: holds "
                 "what dugoutwise-site did not write, so it is not replaced: %s\n" % (out, named),
                 "%s: status %r, %r" % (what, done.returncode, err))
    checks.check(snapshot(out) == before, "%s: the site changed" % what)
    checks.check(beside() == ["site"], "%s: left %r" % (what, beside()))
    checks.check(time.monotonic() - started < 10, "%s: took %.1f s" % (what, time.monotonic() - started))

# A site of a version that kept no manifest is replaced when each file in
# it is provably one that version wrote: the names it gave its files, and
# on its pages its generator's tag. A user's file under such a name keeps
# the site from being replaced, and loses nothing.
EARLIER = re.compile(r"(index|schedule|leaders|injuries)\.html|style\.css|sort\.js|league\.json|teams/[a-z0-9_-]+\.html|"
                     r"csv/(standings-[ab]-(east|west)|schedule-(april|may|june|july|august|september|october)|"
                     r"injuries|leaders-[ab]-(batting-average|home-runs|runs-batted-in|stolen-bases|"
                     r"earned-run-average|wins|saves|strikeouts))\.csv|"
                     r"csv/teams/[a-z0-9_-]+/(season-batting|season-pitching|historical-batting|historical-pitching|"
                     r"ratings|rotation|lineup-dh|lineup-no-dh|bench-dh|bench-no-dh|reserve|injuries)\.csv")


def earlier_site(earlier):
    """The site of `other` as a version that kept no manifest wrote it, in
    the folder `earlier`."""
    shutil.rmtree(out, True)
    checks.check(run(other).returncode == 0, "the older site")
    for root, dirs, names in os.walk(out, topdown=False):
        for name in names:
            if not EARLIER.fullmatch(os.path.relpath(os.path.join(root, name), out)):
                os.remove(os.path.join(root, name))
        for name in dirs:
            if not os.listdir(os.path.join(root, name)):
                os.rmdir(os.path.join(root, name))
    with open(os.path.join(out, "teams", "harborcity.html")) as f:
        page = f.read()
    with open(os.path.join(out, "teams", "gone.html"), "w") as f:
        f.write(page.replace("Harbor City", "a team no longer in the league"))
    os.rename(out, earlier)


earlier = os.path.join(work, "earlier")
earlier_site(earlier)
shutil.copytree(earlier, out, symlinks=True)
for name, text in [("csv/mydata.csv", "a,b\n1,2\n"), ("teams/myteam.html", "<html><title>Our team</title></html>")]:
    with open(os.path.join(out, name), "w") as f:
        f.write(text)
before = snapshot(out)
done = run(league)
checks.check(done.returncode == 1 and snapshot(out) == before and done.stderr.decode().endswith(
             "did not write, so it is not replaced: csv/mydata.csv, teams/myteam.html\n"),
             "a site without a manifest and the user's table and page: %r %r" % (done.returncode, done.stderr))
shutil.rmtree(out)
os.rename(earlier, out)
done = run(league)
checks.check(done.returncode == 0 and snapshot(out) == whole["league"],
             "a site without a manifest: %r %r" % (done.returncode, done.stderr))

# ---- Killed at any moment ------------------------------------------------------------------

# The site is always one whole site, the old or the new; what a killed run
# leaves beside it the next run clears.
# Each timed run writes the site anew: a run on the league the site is of
# already leaves it as it is, and takes next to no time.
timings = []
for source in (other, league, other):
    started = time.monotonic()
    run(source)
    timings.append(time.monotonic() - started)
span = sorted(timings)[1]


def killed_at(source, moment):
    """A run of the program killed at `moment`: a delay in seconds, or the
    number of entries its new folder must hold first."""
    process = subprocess.Popen([SITE, source, "-o", out], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    if isinstance(moment, float):
        time.sleep(moment)
    else:
        deadline = time.monotonic() + 30
        while process.poll() is None and time.monotonic() < deadline:
            fresh = [n for n in os.listdir(work) if n.startswith(".site.new-")]
            try:
                if fresh and len(os.listdir(os.path.join(work, fresh[0]))) >= moment:
                    break
            except OSError:
                pass
    process.send_signal(signal.SIGKILL)
    process.wait()


moments = [0, 1, 2, 4] + [random.uniform(0, span * 1.5) for _ in range(26)]
left = 0
for i, moment in enumerate(moments):
    source, expected = (league, "league") if i % 2 == 0 else (other, "other")
    killed_at(source, moment)
    now = snapshot(out)
    checks.check(now in (whole["league"], whole["other"]),
                 "killed at %r: the site is not whole (%d entries)" % (moment, len(now)))
    extra = [n for n in beside() if n != "site"]
    checks.check(all(n.startswith((".site.new-", ".site.old-")) for n in extra),
                 "killed at %r: left %r" % (moment, extra))
    left += bool(extra)
checks.check(left > 0, "no killed run left anything for the next to clear")
done = run(league)
checks.check(done.returncode == 0 and snapshot(out) == whole["league"], "after the kills: %r" % done.stderr)
checks.check(beside() == ["site"], "after the kills, left: %r" % {
    n: sorted(snapshot(os.path.join(work, n)))[:8] for n in beside() if n.startswith(".site.")})

# ---- First runs two at a time -------------------------------------------------------------

# A second run waits for the first, then replaces its site.
failures = []
for i in range(20):
    target = os.path.join(work, "first-%d" % i)
    pair = [subprocess.Popen([SITE, source, "-o", target], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE) for source in (league, other)]
    results = [(p.wait(timeout=60), p.stderr.read()) for p in pair]
    for p in pair:
        p.stdout.close()
        p.stderr.close()
    if any(status != 0 or err for status, err in results):
        failures.append(results)
    got = snapshot(target)
    checks.check(got in (whole["league"], whole["other"]), "pair %d: the site is not whole" % i)
    shutil.rmtree(target)
checks.check(not failures, "first runs at once: %d of 20 pairs failed: %r" % (len(failures), failures[:2]))
checks.check(beside() == ["site"], "after the pairs, left: %r" % beside())

# ---- Ended by a signal ---------------------------------------------------------------------

# Ctrl-C or SIGTERM while the new site is written removes it before the
# program ends by the signal: only SIGKILL leaves anything beside the site.
# The run is stopped the moment its new folder holds `entries` entries, so
# that the signal surely comes mid-write; the site's own folder tells
# whether the swap had come first.


def signalled_at(source, signal_number, entries):
    """A run stopped once its new folder holds `entries` entries, then sent
    the signal: its status, and whether the old site was still in place."""
    site_inode = os.stat(out).st_ino
    process = subprocess.Popen([SITE, source, "-o", out], stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    deadline = time.monotonic() + 30
    while process.poll() is None and time.monotonic() < deadline:
        fresh = [n for n in os.listdir(work) if n.startswith(".site.new-")]
        try:
            if fresh and len(os.listdir(os.path.join(work, fresh[0]))) >= entries:
                process.send_signal(signal.SIGSTOP)
                break
        except OSError:
            pass
    before_swap = os.stat(out).st_ino == site_inode
    process.send_signal(signal_number)
    process.send_signal(signal.SIGCONT)
    status = process.wait(timeout=30)
    err = process.stderr.read()
    process.stderr.close()
    checks.check(not err, "signal %d: said %r" % (signal_number, err))
    return status, before_swap


done = run(league)
checks.check(done.returncode == 0, "the site before the signals: %r" % done.stderr)
mid_write = 0
for signal_number in (signal.SIGINT, signal.SIGTERM):
    for entries in (0, 1, 4, 8):
        status, before_swap = signalled_at(other, signal_number, entries)
        what = "signal %d at %d entries" % (signal_number, entries)
        checks.check(status == -signal_number, "%s: status %r" % (what, status))
        checks.check(beside() == ["site"], "%s: left %r" % (what, beside()))
        now = snapshot(out)
        if before_swap:
            mid_write += 1
            checks.check(now == whole["league"], "%s: the old site is not as it was" % what)
        else:
            checks.check(now == whole["other"], "%s: the new site is not whole" % what)
            done = run(league)
            checks.check(done.returncode == 0, "%s: the old site back: %r" % (what, done.stderr))
checks.check(mid_write > 0, "no signal came while the new site was written")

# A run that waits for another's lock ends at once too, leaving nothing.
holder = os.open(work, os.O_RDONLY | os.O_DIRECTORY)
fcntl.flock(holder, fcntl.LOCK_EX)
for signal_number in (signal.SIGINT, signal.SIGTERM):
    process = subprocess.Popen([SITE, other, "-o", out], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    checks.check(process.poll() is None, "signal %d: the run did not wait for the lock" % signal_number)
    started = time.monotonic()
    process.send_signal(signal_number)
    status = process.wait(timeout=30)
    checks.check(status == -signal_number and time.monotonic() - started < 1,
                 "signal %d while waiting: status %r after %.2f s" % (signal_number, status,
                                                                     time.monotonic() - started))
os.close(holder)
checks.check(beside() == ["site"] and snapshot(out) == whole["league"],
             "after the signals while waiting: %r" % beside())

# ---- Where a folder cannot be locked -------------------------------------------------------

# NFS emulates flock with a byte-range lock, which it takes only on a file
# open for writing, so a folder's lock fails there with EBADF. A shim gives
# a folder's flock that answer here; the run locks a file beside the site.
shim_source = os.path.join(work, "nfs_flock.c")
with open(shim_source, "w") as f:
    f.write("""#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <sys/stat.h>
int flock(int fd, int operation) {
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) { errno = EBADF; return -1; }
  return ((int (*)(int, int))dlsym(RTLD_NEXT, "flock"))(fd, operation);
}
""")
shim = os.path.join(work, "nfs_flock.so")
subprocess.run(["cc", "-shared", "-fPIC", "-o", shim, shim_source, "-ldl"], check=True)
on_nfs = dict(os.environ, LD_PRELOAD=shim, ASAN_OPTIONS="verify_asan_link_order=0")
nfs = os.path.join(work, "nfs")
os.mkdir(nfs)
nfs_site = os.path.join(nfs, "site")
done = run(league, nfs_site, env=on_nfs)
checks.check(done.returncode == 0 and snapshot(nfs_site) == whole["league"],
             "a folder that cannot be locked: %r %r" % (done.returncode, done.stderr))
checks.check(sorted(os.listdir(nfs)) == [".site.lock", "site"], "beside it: %r" % os.listdir(nfs))
holder = os.open(os.path.join(nfs, ".site.lock"), os.O_RDWR)
fcntl.flock(holder, fcntl.LOCK_EX)
process = subprocess.Popen([SITE, other, "-o", nfs_site], stderr=subprocess.PIPE, env=on_nfs)
time.sleep(0.5)
checks.check(process.poll() is None, "a run did not wait for the lock file")
os.close(holder)
checks.check(process.wait(timeout=60) == 0 and snapshot(nfs_site) == whole["other"],
             "the run after the lock file's holder: %r" % process.stderr.read())
process.stderr.close()
shutil.rmtree(nfs)

# ---- Missing folders on the way ------------------------------------------------------------

# Made as mkdir -p makes them, with the mode the umask leaves.
deep = os.path.join(work, "a", "missing", "site")
done = subprocess.run([SITE, league, "-o", os.path.relpath(deep, work)], cwd=work, capture_output=True,
                      timeout=60, preexec_fn=lambda: os.umask(0o027))
checks.check(done.returncode == 0 and snapshot(deep) == whole["league"],
             "-o a/missing/site: %r %r" % (done.returncode, done.stderr))
for folder in ("a", "a/missing", "a/missing/site"):
    mode = os.stat(os.path.join(work, folder)).st_mode & 0o7777
    checks.check(mode == 0o750, "%s: mode %o" % (folder, mode))
checks.check(os.listdir(os.path.join(work, "a", "missing")) == ["site"], "beside a/missing/site: %r" %
             os.listdir(os.path.join(work, "a", "missing")))
shutil.rmtree(os.path.join(work, "a"))

print("killed runs: %d of %d left something behind, each cleared; a run takes %.2f s" % (
    left, len(moments), span))
shutil.rmtree(work)
sys.exit(checks.finish())
