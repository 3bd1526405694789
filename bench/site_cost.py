#!/usr/bin/env python3
"""What an archive's site costs as the archive grows: the demo league's
seasons 1 to 100 (dugoutwise-demo --season K) added to one archive with
dugoutwise-archive, copies of it kept at 10, 59, 60 and 100 seasons, and
dugoutwise-site --archive timed on them, turn about with what it is set
against, each run after a sync so that none pays for another's writes:

  - the site of 10 seasons against that of 100: time and peak resident
    size (targets: 100 at most 12 times 10, within 256 MiB);
  - removing the 10-season site and building it again, against removing
    a copy of it and cp -r of it (target: at most 2 times);
  - a rebuild of the 60-season site with nothing changed, and one after the
    60th season was added to an archive of 59 whose site is there, against
    a build of it from nothing (target for the unchanged: at most 0.2).

    bench/site_cost.py [BUILD_DIR] [RUNS] [--keep FOLDER]

BUILD_DIR defaults to build, RUNS to 5. --keep FOLDER keeps the seasons and
the archives there, and takes them from there when a run finds them.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

arguments = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
arguments.add_argument("build", nargs="?", default="build")
arguments.add_argument("runs", nargs="?", type=int, default=5)
arguments.add_argument("--keep")
options = arguments.parse_args()
build = os.path.abspath(options.build)
DEMO, ARCHIVE, SITE = (os.path.join(build, name) for name in ("dugoutwise-demo", "dugoutwise-archive",
                                                               "dugoutwise-site"))
work = os.path.abspath(options.keep) if options.keep else tempfile.mkdtemp(prefix="dw-bench-cost-")
os.makedirs(work, exist_ok=True)
KEPT = (10, 59, 60, 100)


def archive_of(seasons):
    return os.path.join(work, "archive-%d.db" % seasons)


def timed(command):
    """Wall time of `command` (a list, or a shell line) and its peak
    resident size in MiB, after a sync."""
    os.sync()
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, shell=isinstance(command, str))
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed" % command)
    return elapsed, usage.ru_maxrss / 1024


if not all(os.path.exists(archive_of(n)) for n in KEPT):
    growing = os.path.join(work, "growing.db")
    if os.path.exists(growing):
        os.remove(growing)
    folder = os.path.join(work, "season")
    for k in range(1, max(KEPT) + 1):
        subprocess.run([DEMO, "-f", "--season", str(k), folder], check=True, stdout=subprocess.DEVNULL)
        subprocess.run([ARCHIVE, growing, "add", str(1900 + k), folder], check=True, stdout=subprocess.DEVNULL)
        if k in KEPT:
            shutil.copyfile(growing, archive_of(k))
    os.remove(growing)
    shutil.rmtree(folder)


def site_at(name):
    return os.path.join(work, name)


def build_site(seasons, out):
    return [SITE, "--archive", archive_of(seasons), "-o", out]


def remove(path):
    shutil.rmtree(path, True)


results = {key: [] for key in ("10", "100", "peak10", "peak100", "again", "copy", "full60", "unchanged60",
                               "added60")}
for _ in range(options.runs):
    for seasons in (10, 100):
        remove(site_at("site"))
        elapsed, peak = timed(build_site(seasons, site_at("site")))
        results[str(seasons)].append(elapsed)
        results["peak%d" % seasons].append(peak)
    # The site of 10 seasons built again where it was, against a copy of it.
    remove(site_at("site"))
    timed(build_site(10, site_at("site")))
    timed(["cp", "-r", site_at("site"), site_at("copy")])
    results["again"].append(timed('rm -rf "%s" && "%s" --archive "%s" -o "%s"' % (
        site_at("site"), SITE, archive_of(10), site_at("site")))[0])
    results["copy"].append(timed('rm -rf "%s" && cp -r "%s" "%s"' % (
        site_at("copy"), site_at("site"), site_at("copy")))[0])
    remove(site_at("copy"))
    # 60 seasons: from nothing, unchanged, and after the 60th was added.
    remove(site_at("site"))
    results["full60"].append(timed(build_site(60, site_at("site")))[0])
    results["unchanged60"].append(timed(build_site(60, site_at("site")))[0])
    timed(build_site(59, site_at("site")))
    results["added60"].append(timed(build_site(60, site_at("site")))[0])
    remove(site_at("site"))

median = {key: statistics.median(values) for key, values in results.items()}
peak = {seasons: max(results["peak%d" % seasons]) for seasons in (10, 100)}


def verdict(met):
    return "met" if met else "MISSED"


print("median of %d runs, turn about, each after a sync:" % options.runs)
print("  10 seasons   %7.3f s   peak %6.1f MiB" % (median["10"], peak[10]))
print("  100 seasons  %7.3f s   peak %6.1f MiB   %.2f times 10  (at most 12: %s; 256 MiB: %s)" % (
    median["100"], peak[100], median["100"] / median["10"], verdict(median["100"] <= 12 * median["10"]),
    verdict(peak[100] <= 256)))
print("  rm -rf; build of 10 seasons  %7.3f s" % median["again"])
print("  rm -rf; cp -r of its site    %7.3f s   build / copy %.2f  (at most 2: %s)" % (
    median["copy"], median["again"] / median["copy"], verdict(median["again"] <= 2 * median["copy"])))
print("  60 seasons from nothing      %7.3f s" % median["full60"])
print("  60 seasons, nothing changed  %7.3f s   %.2f of a build  (at most 0.2: %s)" % (
    median["unchanged60"], median["unchanged60"] / median["full60"],
    verdict(median["unchanged60"] <= 0.2 * median["full60"])))
print("  60th season added to 59      %7.3f s   %.2f of a build" % (
    median["added60"], median["added60"] / median["full60"]))
if not options.keep:
    shutil.rmtree(work)
