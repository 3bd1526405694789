#!/usr/bin/env python3
"""The cost of an add as the archive grows: 60 seasons of the 26-team demo
league (dugoutwise-demo --season K), and dugoutwise-archive's add of the 2nd
season into an archive of one, beside its add of the 60th into an archive
of 59, turn about, each into a fresh copy of the archive before it. Prints
each add's median wall time and processor time (user and system) and their
ratio, against the target: the 60th at most 1.5 times the 2nd. Then the
whole-file check on demand (dugoutwise-archive ARCHIVE check) of the 60
seasons, which reads every page, for scale.

    bench/archive_add.py [BUILD_DIR] [RUNS]    (default: build, 7)
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
DEMO, ARCHIVE = (os.path.join(build, name) for name in ("dugoutwise-demo", "dugoutwise-archive"))
work = tempfile.mkdtemp(prefix="dw-bench-add-")
SEASONS = 60


def timed(command):
    """Wall time and processor time (user plus system) of `command`."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed" % " ".join(command))
    return elapsed, usage.ru_utime + usage.ru_stime


try:
    folders = []
    for k in range(1, SEASONS + 1):
        folder = os.path.join(work, "season%d" % k)
        subprocess.run([DEMO, "--season", str(k), folder], check=True, stdout=subprocess.DEVNULL)
        folders.append(folder)
    archive = os.path.join(work, "league.db")
    before = {}  # the archive as it was before the add of season k
    for k, folder in enumerate(folders, 1):
        if k in (2, SEASONS):
            before[k] = os.path.join(work, "before-%d.db" % k)
            shutil.copy(archive, before[k])
        subprocess.run([ARCHIVE, archive, "add", str(1986 + k), folder], check=True, stdout=subprocess.DEVNULL)

    times = {k: [] for k in before}
    for run in range(runs):
        for k in before:
            target = os.path.join(work, "target.db")
            shutil.copy(before[k], target)
            os.sync()
            times[k].append(timed([ARCHIVE, target, "add", str(1986 + k), folders[k - 1]]))
            os.remove(target)
    wall = {k: statistics.median(t[0] for t in times[k]) for k in times}
    cpu = {k: statistics.median(t[1] for t in times[k]) for k in times}
    print("add of season %2d into %2d seasons: %6.1f ms wall, %6.1f ms processor" % (2, 1, wall[2] * 1e3, cpu[2] * 1e3))
    print("add of season %2d into %2d seasons: %6.1f ms wall, %6.1f ms processor" % (
        SEASONS, SEASONS - 1, wall[SEASONS] * 1e3, cpu[SEASONS] * 1e3))
    print("60th / 2nd: %.2f wall, %.2f processor (target: at most 1.5)" % (
        wall[SEASONS] / wall[2], cpu[SEASONS] / cpu[2]))
    checked, _ = timed([ARCHIVE, archive, "check"])
    print("check of %d seasons (%.1f MiB): %.2f s" % (SEASONS, os.path.getsize(archive) / 2**20, checked))
finally:
    shutil.rmtree(work, True)
