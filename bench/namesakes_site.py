#!/usr/bin/env python3
"""The archive site of a league whose 780 players all share one name: the
26-team demo league's seasons (dugoutwise-demo --season K) with every
player's name made "Eckhart Eli" and his hands right and right, so that
each is every other's namesake, his figures as they were, kept
by dugoutwise-archive, and dugoutwise-site --archive built of the first 2, 8
and 12 seasons. Prints each build's wall time, peak resident size, the
site's size on disk and its largest page, then each against the 2 seasons'
as a ratio beside the ratio of the seasons: a site that grows with
seasons x players grows as the seasons do, where one whose pages list every
namesake grows with their square. The target: 12 seasons within 256 MiB.

    SEASONS="2 8 12" bench/namesakes_site.py [BUILD_DIR]    (default: build)
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
DEMO, ARCHIVE, SITE = (os.path.join(build, name) for name in ("dugoutwise-demo", "dugoutwise-archive",
                                                               "dugoutwise-site"))
work = tempfile.mkdtemp(prefix="dw-bench-namesakes-")
SIZES = tuple(int(n) for n in os.environ.get("SEASONS", "2 8 12").split())
# A player record's name fields, in a team file: 30 records of 120 bytes
# after the team's 20-byte name, each beginning with its two name parts.
FIRST, RECORD, PLAYERS = 20, 120, 30


def one_name(folder):
    for name in os.listdir(folder):
        if not name.endswith(".tms"):
            continue
        with open(os.path.join(folder, name), "r+b") as f:
            data = bytearray(f.read())
            for slot in range(PLAYERS):
                o = FIRST + RECORD * slot
                data[o:o + 12] = b"Eckhart".ljust(12, b"\0")
                data[o + 12:o + 23] = b"Eli".ljust(11, b"\0")
                # The same hands too: everyone is everyone's namesake.
                data[o + 116] = 1                                # throws right
                data[o + 118] = (data[o + 118] & 0x0F) | 0x10   # bats right
            f.seek(0)
            f.write(data)


def timed(command):
    """Wall time of `command` and its peak resident size in KiB."""
    os.sync()
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed" % " ".join(command))
    return elapsed, usage.ru_maxrss


def size_of(folder):
    """Bytes of every file, their count, and the largest page."""
    total, count, largest = 0, 0, (0, "")
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            size = os.path.getsize(path)
            total += size
            count += 1
            if name.endswith(".html") and size > largest[0]:
                largest = (size, os.path.relpath(path, folder))
    return total, count, largest


try:
    folders = []
    for k in range(1, max(SIZES) + 1):
        folder = os.path.join(work, "season%d" % k)
        subprocess.run([DEMO, "--season", str(k), folder], check=True, stdout=subprocess.DEVNULL)
        one_name(folder)
        folders.append(folder)
    results = {}
    for n in SIZES:
        archive = os.path.join(work, "league-%d.db" % n)
        for k, folder in enumerate(folders[:n], 1):
            subprocess.run([ARCHIVE, archive, "add", str(1986 + k), folder], check=True, stdout=subprocess.DEVNULL)
        site = os.path.join(work, "site-%d" % n)
        elapsed, peak = timed([SITE, "--archive", archive, "-o", site])
        results[n] = (elapsed, peak) + size_of(site)
        shutil.rmtree(site)
    first = SIZES[0]
    print("one name for all 780 players: the archive site of N seasons")
    print("%8s %9s %10s %10s %8s %11s  %s" % ("seasons", "time s", "peak MiB", "size MB", "files", "largest KB",
                                               "largest page"))
    for n in SIZES:
        elapsed, peak, total, count, (largest, page) = results[n]
        print("%8d %9.2f %10.1f %10.1f %8d %11.1f  %s" % (n, elapsed, peak / 1024, total / 1e6, count,
                                                            largest / 1e3, page))
    print("against %d seasons (the seasons' ratio beside each):" % first)
    for n in SIZES[1:]:
        e0, p0, t0, c0, (l0, _) = results[first]
        e, p, t, c, (l, _) = results[n]
        print("  %2d seasons (%.1fx): time %.2fx, peak %.2fx, size %.2fx, files %.2fx, largest page %.2fx" % (
            n, n / first, e / e0, p / p0, t / t0, c / c0, l / l0))
    peak12 = results[max(SIZES)][1] / 1024
    print("target: %d seasons within 256 MiB: %.1f MiB, %s" % (max(SIZES), peak12, "met" if peak12 <= 256 else "NOT met"))
finally:
    shutil.rmtree(work, ignore_errors=True)
