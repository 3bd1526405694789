#!/usr/bin/env python3
"""Ten seasons of the 26-team demo league (dugoutwise-demo --season K, K = 1
to 10) imported into one archive with dugoutwise-archive, then the whole
site built with dugoutwise-site --archive, timed side by side with cp -r of
the site it writes, turn about in one run; prints the import's time, the
build's pages a second and peak resident size, and the ratio of the build's
time to the copy's, against the targets (at most 3 times the copy, at most
256 MiB). The build writes every file to the disk before it puts the site
in place; the copy leaves that to the kernel, so `cp -r; sync` is shown
beside it too. A rebuild of the unchanged archive, which writes nothing, is
timed next. Last, where the site's validators are installed in the build
folder (its site-npm, with Debian's chromium), the search box is timed on
the site's own index, a letter at a time, from a season's page opened from
disk.

    bench/archive_site.py [BUILD_DIR] [RUNS]    (default: build, 5)
"""

import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
DEMO, ARCHIVE, SITE = (os.path.join(build, name) for name in ("dugoutwise-demo", "dugoutwise-archive",
                                                               "dugoutwise-site"))
work = tempfile.mkdtemp(prefix="dw-bench-archive-")
SEASONS = 10


def timed(command):
    """Wall time of `command` and its peak resident size in KiB."""
    os.sync()  # neither run pays for what an earlier one left to write
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed" % command[0])
    return elapsed, usage.ru_maxrss


archive = os.path.join(work, "league.db")
folders = []
for k in range(1, SEASONS + 1):
    folder = os.path.join(work, "season%d" % k)
    os.mkdir(folder)
    subprocess.run([DEMO, "--season", str(k), folder], check=True, stdout=subprocess.DEVNULL)
    folders.append(folder)
start = time.perf_counter()
for k, folder in enumerate(folders, 1):
    subprocess.run([ARCHIVE, archive, "add", str(1986 + k), folder], check=True)
imported = time.perf_counter() - start

site, copy = os.path.join(work, "site"), os.path.join(work, "copy")
builds, copies, synced, peaks = [], [], [], []
for _ in range(runs):
    shutil.rmtree(site, True)
    elapsed, peak = timed([SITE, "--archive", archive, "-o", site])
    builds.append(elapsed)
    peaks.append(peak)
    shutil.rmtree(copy, True)
    copies.append(timed(["cp", "-r", site, copy])[0])
    shutil.rmtree(copy, True)
    synced.append(timed(["sh", "-c", 'cp -r "$0" "$1" && sync', site, copy])[0])
again = [timed([SITE, "--archive", archive, "-o", site])[0] for _ in range(runs)]

pages = files = size = 0
for root, _, names in os.walk(site):
    for name in names:
        files += 1
        size += os.path.getsize(os.path.join(root, name))
        pages += name.endswith(".html")
build_time, copy_time, sync_time = (statistics.median(t) for t in (builds, copies, synced))
peak = max(peaks) / 1024
print("%d seasons, %d teams a season: imported in %.2f s (%.0f ms a season), archive %.1f MB" % (
    SEASONS, 26, imported, imported * 1000 / SEASONS, os.path.getsize(archive) / 1e6))
print("site: %d files, %d pages, %.1f MB" % (files, pages, size / 1e6))
print("median of %d runs, turn about:" % runs)
print("  dugoutwise-site --archive  %6.3f s   %6.0f pages/s  %6.0f files/s  peak %.1f MiB" % (
    build_time, pages / build_time, files / build_time, peak))
print("  cp -r                      %6.3f s   build / copy    %.2f  (target at most 3)" % (
    copy_time, build_time / copy_time))
print("  cp -r; sync                %6.3f s   build / copy    %.2f" % (sync_time, build_time / sync_time))
print("  rebuild, unchanged         %6.3f s   %.2f of a build" % (statistics.median(again),
                                                                 statistics.median(again) / build_time))
print("targets: time %s (%.2f of 3), peak %s (%.1f of 256 MiB)" % (
    "met" if build_time <= 3 * copy_time else "MISSED", build_time / copy_time,
    "met" if peak <= 256 else "MISSED", peak))


def search_timing():
    """The search box's answer time on the site's index: a surname of every
    200th entry typed a letter at a time into a season's page, by the
    validators' browser checks."""
    modules = os.path.join(build, "site-npm", "node_modules")
    chromium = shutil.which("chromium")
    if not os.path.isdir(modules) or chromium is None:
        return "search: not timed (no %s, or no chromium)" % modules
    # The index as a JavaScript engine reads it.
    done = subprocess.run(["node", "-e", "const vm = require('vm'); const window = {};"
                           "vm.runInNewContext(require('fs').readFileSync(0, 'utf8'), {window});"
                           "process.stdout.write(JSON.stringify(window.dugoutwiseSearchIndex));"],
                          stdin=open(os.path.join(site, "search-index.js"), "rb"), capture_output=True, check=True)
    entries = json.loads(done.stdout)["entries"]
    words = [e[1].split()[0].lower() for e in entries[::200] if e[0] == 1 and e[1].split()]
    search_plan = os.path.join(work, "search.json")
    latest = sorted(os.listdir(os.path.join(site, "seasons")))[-1]
    with open(search_plan, "w") as f:
        json.dump({"queries": [], "axe": [], "timing": {
            "url": "file://" + os.path.join(site, "seasons", latest, "index.html"), "words": words}}, f)
    checks = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "site", "browser_checks.js")
    done = subprocess.run(["node", checks, modules, chromium, site, search_plan], capture_output=True, check=True)
    times = sorted(json.loads(done.stdout)["timing"]["times"])
    return ("search: an index of %d entries, %d bytes: %d letters typed, %.2f ms median, %.2f ms worst "
            "(target at most 100 ms)" % (len(entries), os.path.getsize(os.path.join(site, "search-index.js")),
                                          len(times), times[len(times) // 2], times[-1]))


print(search_timing())
shutil.rmtree(work)
