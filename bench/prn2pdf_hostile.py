#!/usr/bin/env python3
"""Times prn2pdf on the hostile spools its test renders (a hundred thousand
form feeds, noise, a million overprinted characters, half a million ESC
sequences, a page at 1200 dpi), each against the same program on 3000
ordinary report pages: the ratio says how far a hostile spool costs more
than ordinary work of the program, whatever the machine.

    bench/prn2pdf_hostile.py [BUILD_DIR]    (default: build)
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from hostile_spools import HOSTILE_RUNS, MIB, hostile_spools  # noqa: E402

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
PRN2PDF = os.path.join(build, "prn2pdf")
work = tempfile.mkdtemp(prefix="dw-bench-")
subprocess.run([os.path.join(build, "dugoutwise-demo"), work], check=True, capture_output=True)
subprocess.run([os.path.join(build, "dugoutwise")], cwd=work, capture_output=True, check=True,
               input=b"\nc\ns\n1\nh\n4\nb\n15\np\n4\ni\ng\n4\ng\nH\n3\ng\nF\n1\ne\n")
with open(os.path.join(work, "prn"), "rb") as f:
    spools = hostile_spools(f.read().split(b"\f")[:-1])
for name, data in spools.items():
    with open(os.path.join(work, name), "wb") as f:
        f.write(data)


def timed(spool, args, runs=3):
    times = []
    for _ in range(runs):
        with open(os.path.join(work, spool), "rb") as source:
            start = time.perf_counter()
            subprocess.run([PRN2PDF, "-", *args], cwd=work, stdin=source, check=True, capture_output=True)
            times.append(time.perf_counter() - start)
    return statistics.median(times)


baseline = timed("reports", ["-o", "hostile.pdf"])
print("3000 report pages (%.1f MiB): %.2f s" % (len(spools["reports"]) / MIB, baseline))
for spool, args, _ in HOSTILE_RUNS:
    if spool == "reports":
        continue
    took = timed(spool, args)
    print("%-12s %-40s %.2f s, %.3f of the 3000 pages" % (spool, " ".join(args), took, took / baseline))
shutil.rmtree(work)
