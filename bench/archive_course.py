#!/usr/bin/env python3
"""A season kept day by day, against the same season kept once: the demo
league's second season (after the first, kept once) updated into one
archive after each of its 214 days (dugoutwise-demo --season 2 --through D,
then dugoutwise-archive update), and added at its end into another. Prints,
each as a ratio against its target:

- the space: the two archives' files, as written and after VACUUM (target:
  the season kept every day at most 20 times the season kept once);
- the site: dugoutwise-site --archive of each, median wall and processor
  time of RUNS builds, turn about (target: at most 3 times);
- the cost of an update against an add: an update of the season's last day
  into the archive kept to the day before, beside an add of the same folder
  under a new label into the same archive, each into a fresh copy, turn
  about; median wall and processor time (target: at most 2 times).

    bench/archive_course.py [BUILD_DIR] [RUNS]    (default: build, 5)
"""

import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
DEMO, ARCHIVE, SITE = (os.path.join(build, name) for name in ("dugoutwise-demo", "dugoutwise-archive", "dugoutwise-site"))
work = tempfile.mkdtemp(prefix="dw-bench-course-")
DAYS = 214


def timed(command):
    """Wall time and processor time (user plus system) of `command`."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed" % " ".join(command))
    return elapsed, usage.ru_utime + usage.ru_stime


def path(name):
    return os.path.join(work, name)


def vacuumed(archive):
    copy = archive + ".vacuumed"
    shutil.copy(archive, copy)
    db = sqlite3.connect(copy)
    db.execute("VACUUM")
    db.close()
    return os.path.getsize(copy)


def medians(times):
    return statistics.median(t[0] for t in times), statistics.median(t[1] for t in times)


try:
    first = path("season1")
    subprocess.run([DEMO, "--season", "1", first], check=True, stdout=subprocess.DEVNULL)
    once, daily = path("once.db"), path("daily.db")
    for archive in (once, daily):
        subprocess.run([ARCHIVE, archive, "add", "1987", first], check=True, stdout=subprocess.DEVNULL)
    day_before = path("day-before.db")
    for day in range(1, DAYS + 1):
        folder = path("day%d" % day)
        subprocess.run([DEMO, "--season", "2", "--through", str(day), folder], check=True, stdout=subprocess.DEVNULL)
        if day == DAYS:
            shutil.copy(daily, day_before)
            last = folder
        subprocess.run([ARCHIVE, daily, "update", "1988", folder], check=True, stdout=subprocess.DEVNULL)
        if day < DAYS:
            shutil.rmtree(folder)
    subprocess.run([ARCHIVE, once, "add", "1988", last], check=True, stdout=subprocess.DEVNULL)
    listed = subprocess.run([ARCHIVE, daily, "list"], check=True, capture_output=True, text=True).stdout
    states = listed.splitlines()[-1].split("\t")[3].split(":")[0]

    size = {a: os.path.getsize(a) for a in (once, daily)}
    packed = {a: vacuumed(a) for a in (once, daily)}
    print("space: kept once %.2f MiB (%.2f vacuumed), kept every day (%s) %.2f MiB (%.2f vacuumed)" % (
        size[once] / 2**20, packed[once] / 2**20, states, size[daily] / 2**20, packed[daily] / 2**20))
    print("  every day / once: %.2f as written, %.2f vacuumed (target: at most 20)" % (
        size[daily] / size[once], packed[daily] / packed[once]))

    built = {once: [], daily: []}
    for run in range(runs):
        for archive in (once, daily):
            out = path("site")
            built[archive].append(timed([SITE, "--archive", archive, "-o", out]))
            shutil.rmtree(out)
    wall, cpu = {}, {}
    for archive in built:
        wall[archive], cpu[archive] = medians(built[archive])
    print("site: kept once %.0f ms wall, %.0f ms processor; kept every day %.0f ms wall, %.0f ms processor" % (
        wall[once] * 1e3, cpu[once] * 1e3, wall[daily] * 1e3, cpu[daily] * 1e3))
    print("  every day / once: %.2f wall, %.2f processor (target: at most 3)" % (
        wall[daily] / wall[once], cpu[daily] / cpu[once]))

    costs = {"update": [], "add": []}
    for run in range(runs):
        for kind in costs:
            target = path("target.db")
            shutil.copy(day_before, target)
            os.sync()
            command = [ARCHIVE, target, "update", "1988", last] if kind == "update" else \
                [ARCHIVE, target, "add", "1989", last]
            costs[kind].append(timed(command))
            os.remove(target)
    (uw, uc), (aw, ac) = medians(costs["update"]), medians(costs["add"])
    print("update of the last day: %.1f ms wall, %.1f ms processor; add of the same folder: %.1f ms wall, "
          "%.1f ms processor" % (uw * 1e3, uc * 1e3, aw * 1e3, ac * 1e3))
    print("  update / add: %.2f wall, %.2f processor (target: at most 2)" % (uw / aw, uc / ac))
finally:
    shutil.rmtree(work, True)
