"""dugoutwise-site's writer through the real program, against what a user's
folders hold: files a user put in the site, a league folder moved inside
it, a FIFO in a page's place, a site of a version that kept no manifest,
runs killed by SIGKILL at chosen calls (whose leftovers the next run
clears, the site whole throughout), runs ended by Ctrl-C or SIGTERM while
the new site is written, after the swap, or while waiting for another run's
lock (which leave nothing), first runs two at a time, a folder that cannot
be locked, and missing folders on the way to the site. The writer stopped
at every one of its calls is its own tests' to check, in process; the kills
here show that a real process stopped at those calls leaves what those
tests take it to leave.

    test_site_writer.py SITE DEMO [--case NAME]
"""

import fcntl
import functools
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import site_leagues  # noqa: E402
from harness import Checks, call_counts, killed_at, run_cases, wait_waiting  # noqa: E402

SITE, DEMO = (os.path.abspath(p) for p in sys.argv[1:3])
MANIFEST = ".dugoutwise-site-manifest"
checks = Checks()
work = tempfile.mkdtemp(prefix="dw-site-writer-")
out = os.path.join(work, "site")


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


@functools.cache
def leagues():
    """The demo league, and the demo league with hostile names."""
    league = site_leagues.demo_league(DEMO, os.path.join(work, "league"))
    other = site_leagues.make_hostile(site_leagues.demo_league(DEMO, os.path.join(work, "other")))
    return league, other


@functools.cache
def whole():
    """Each league's whole site, by the league's name."""
    sites = {}
    for folder, name in zip(leagues(), ("league", "other")):
        target = os.path.join(work, "whole-" + name)
        checks.check(run(folder, target).returncode == 0, "%s: no site" % name)
        sites[name] = snapshot(target)
        shutil.rmtree(target)
    return sites


def fresh_site(league):
    """`out` made anew as the site of `league`, nothing beside it."""
    for name in beside():
        path = os.path.join(work, name)
        shutil.rmtree(path) if os.path.isdir(path) and not os.path.islink(path) else os.remove(path)
    done = run(league)
    checks.check(done.returncode == 0, "the site before: %r" % done.stderr)


# ---- What a site holds besides the program's own files --------------------------------

def user_files():
    os.makedirs(os.path.join(out, "photos"))
    with open(os.path.join(out, "photos", "team.jpg"), "wb") as f:
        f.write(b"\xff\xd8 a photo")
    with open(os.path.join(out, ".htaccess"), "w") as f:
        f.write("Options -Indexes\n")
    return leagues()[0], ".htaccess, photos/"


def league_inside():
    moved = os.path.join(out, "league")
    shutil.copytree(leagues()[0], moved)
    return moved, "league/"


def fifo_index():
    os.remove(os.path.join(out, "index.html"))
    os.mkfifo(os.path.join(out, "index.html"))
    return leagues()[0], "index.html (a FIFO)"


def link_to_outside():
    os.symlink(leagues()[0], os.path.join(out, "teams", "league"))
    return leagues()[0], "teams/league (a symbolic link)"


def case_refused():
    """A site that holds what the program did not write is left as it is,
    the message naming what is in the way; a FIFO in it is not waited on
    (the run's time limit guards against that)."""
    for what, make in [("files a user put in the site", user_files),
                       ("a league folder moved inside the site", league_inside),
                       ("a FIFO named index.html", fifo_index),
                       ("a link out of the site", link_to_outside)]:
        fresh_site(leagues()[0])
        source, named = make()
        before = snapshot(out)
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


# A site of a version that kept no manifest: the names it gave its files.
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
    checks.check(run(leagues()[1]).returncode == 0, "the older site")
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


def case_earlier_version():
    """A site of a version that kept no manifest is replaced when each file
    in it is provably one that version wrote: the names it gave its files,
    and on its pages its generator's tag. A user's file under such a name
    keeps the site from being replaced, and loses nothing."""
    league = leagues()[0]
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
    checks.check(done.returncode == 0 and snapshot(out) == whole()["league"],
                 "a site without a manifest: %r %r" % (done.returncode, done.stderr))


# ---- Killed by SIGKILL at chosen calls -----------------------------------------------------

def case_killed():
    """The site is always one whole site, the old or the new; what a killed
    run leaves beside it the next run clears. Each run is killed right
    before a chosen call: its first file's write and one halfway, its first
    sync and one halfway, the swap, the sync after it, the first removal of
    the old site and one halfway; and a first run, where there was no site,
    before its swap and the sync after it."""
    league, other = leagues()
    sites = whole()
    shutil.rmtree(out, True)
    first, done = call_counts([SITE, other, "-o", out])
    checks.check(done.returncode == 0 and snapshot(out) == sites["other"], "the counted first run: %r" % done.stderr)
    fresh_site(league)
    counts, done = call_counts([SITE, other, "-o", out])
    checks.check(done.returncode == 0 and snapshot(out) == sites["other"], "the counted run: %r" % done.stderr)
    moments = [(league, "write", 1), (league, "write", counts["write"] // 2), (league, "sync", 1),
               (league, "sync", counts["sync"] // 2), (league, "rename", 1), (league, "sync", counts["sync"]),
               (league, "unlink", 1), (league, "unlink", counts["unlink"] // 2),
               (None, "rename", 1), (None, "sync", first["sync"])]
    left = 0
    for old, kind, n in moments:
        what = "killed before %s %d%s" % (kind, n, "" if old else " of a first run")
        if old:
            run(old)  # the old site in place, and whatever an earlier kill left beside it cleared
        else:
            shutil.rmtree(out, True)
        killed = subprocess.run([SITE, other, "-o", out], capture_output=True, timeout=60,
                                env=killed_at(kind, n))
        checks.check(killed.returncode == -signal.SIGKILL, "%s: status %r" % (what, killed.returncode))
        now = snapshot(out) if os.path.exists(out) else None
        checks.check(now in ((sites["league"] if old else None), sites["other"]),
                     "%s: the site is not whole (%s)" % (what, "none" if now is None else "%d entries" % len(now)))
        extra = [n for n in beside() if n != "site"]
        checks.check(all(n.startswith((".site.new-", ".site.old-")) for n in extra), "%s: left %r" % (what, extra))
        left += bool(extra)
    checks.check(left > 0, "no killed run left anything for the next to clear")
    done = run(league)
    checks.check(done.returncode == 0 and snapshot(out) == sites["league"], "after the kills: %r" % done.stderr)
    checks.check(beside() == ["site"], "after the kills, left: %r" % {
        n: sorted(snapshot(os.path.join(work, n)))[:8] for n in beside() if n.startswith(".site.")})
    print("killed runs: %d of %d left something behind, each cleared" % (left, len(moments)))


# ---- First runs two at a time -------------------------------------------------------------

def case_first_runs_at_once():
    """A second run waits for the first, then replaces its site."""
    league, other = leagues()
    sites = whole()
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
        checks.check(got in (sites["league"], sites["other"]), "pair %d: the site is not whole" % i)
        shutil.rmtree(target)
    checks.check(not failures, "first runs at once: %d of 20 pairs failed: %r" % (len(failures), failures[:2]))
    checks.check(not [n for n in beside() if "first-" in n], "after the pairs, left: %r" % beside())


# ---- Ended by a signal ---------------------------------------------------------------------

def case_signals():
    """Ctrl-C or SIGTERM while the new site is written removes it before
    the program ends by the signal, and once the new site is swapped in,
    removes the old: only SIGKILL leaves anything beside the site. The
    signal comes right before a chosen sync, the thread that was to make it
    held there: the first, while the files are flushed (the old site stays),
    and the last, the folder's once the swap is done (the new site stays)."""
    league, other = leagues()
    sites = whole()
    fresh_site(league)
    counts, done = call_counts([SITE, other, "-o", out])
    checks.check(done.returncode == 0, "the counted run: %r" % done.stderr)
    for signal_number in (signal.SIGINT, signal.SIGTERM):
        for n, expected in ((1, "league"), (counts["sync"], "other")):
            what = "%s before sync %d" % (signal.Signals(signal_number).name, n)
            run(league)
            ended = subprocess.run([SITE, other, "-o", out], capture_output=True, timeout=60,
                                   env=killed_at("sync", n, signal_number))
            checks.check(ended.returncode == -signal_number and not ended.stderr,
                         "%s: status %r, %r" % (what, ended.returncode, ended.stderr))
            checks.check(beside() == ["site"], "%s: left %r" % (what, beside()))
            checks.check(snapshot(out) == sites[expected], "%s: the site is not the %s" % (
                what, "old one as it was" if expected == "league" else "new one whole"))


def case_signals_while_waiting():
    """A run that waits for another's lock ends by the signal there too,
    leaving nothing; the lock is held throughout, so a run the signal did
    not end would wait for ever (its time limit guards against that)."""
    league, other = leagues()
    fresh_site(league)
    holder = os.open(work, os.O_RDONLY | os.O_DIRECTORY)
    fcntl.flock(holder, fcntl.LOCK_EX)
    for signal_number in (signal.SIGINT, signal.SIGTERM):
        process = subprocess.Popen([SITE, other, "-o", out], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        checks.check(wait_waiting(process, SITE) == "flock", "signal %d: the run did not wait for the lock" %
                     signal_number)
        process.send_signal(signal_number)
        status = process.wait(timeout=30)
        checks.check(status == -signal_number, "signal %d while waiting: status %r" % (signal_number, status))
    os.close(holder)
    checks.check(beside() == ["site"] and snapshot(out) == whole()["league"],
                 "after the signals while waiting: %r" % beside())


# ---- Where a folder cannot be locked -------------------------------------------------------

def case_unlockable_folder():
    """NFS emulates flock with a byte-range lock, which it takes only on a
    file open for writing, so a folder's lock fails there with EBADF. A shim
    gives a folder's flock that answer here; the run locks a file beside
    the site."""
    league, other = leagues()
    sites = whole()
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
    os.remove(shim_source)
    on_nfs = dict(os.environ, LD_PRELOAD=shim, ASAN_OPTIONS="verify_asan_link_order=0")
    nfs = os.path.join(work, "nfs")
    os.mkdir(nfs)
    nfs_site = os.path.join(nfs, "site")
    done = run(league, nfs_site, env=on_nfs)
    checks.check(done.returncode == 0 and snapshot(nfs_site) == sites["league"],
                 "a folder that cannot be locked: %r %r" % (done.returncode, done.stderr))
    checks.check(sorted(os.listdir(nfs)) == [".site.lock", "site"], "beside it: %r" % os.listdir(nfs))
    holder = os.open(os.path.join(nfs, ".site.lock"), os.O_RDWR)
    fcntl.flock(holder, fcntl.LOCK_EX)
    process = subprocess.Popen([SITE, other, "-o", nfs_site], stderr=subprocess.PIPE, env=on_nfs)
    checks.check(wait_waiting(process, SITE) == "flock", "a run did not wait for the lock file")
    os.close(holder)
    checks.check(process.wait(timeout=60) == 0 and snapshot(nfs_site) == sites["other"],
                 "the run after the lock file's holder: %r" % process.stderr.read())
    process.stderr.close()
    shutil.rmtree(nfs)
    os.remove(shim)


# ---- Missing folders on the way ------------------------------------------------------------

def case_missing_folders():
    """Made as mkdir -p makes them, with the mode the umask leaves."""
    league = leagues()[0]
    deep = os.path.join(work, "a", "missing", "site")
    done = subprocess.run([SITE, league, "-o", os.path.relpath(deep, work)], cwd=work, capture_output=True,
                          timeout=60, preexec_fn=lambda: os.umask(0o027))
    checks.check(done.returncode == 0 and snapshot(deep) == whole()["league"],
                 "-o a/missing/site: %r %r" % (done.returncode, done.stderr))
    for folder in ("a", "a/missing", "a/missing/site"):
        mode = os.stat(os.path.join(work, folder)).st_mode & 0o7777
        checks.check(mode == 0o750, "%s: mode %o" % (folder, mode))
    checks.check(os.listdir(os.path.join(work, "a", "missing")) == ["site"], "beside a/missing/site: %r" %
                 os.listdir(os.path.join(work, "a", "missing")))
    shutil.rmtree(os.path.join(work, "a"))


status = run_cases(globals(), checks)
shutil.rmtree(work)
sys.exit(status)
