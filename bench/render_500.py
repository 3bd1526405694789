#!/usr/bin/env python3
"""Renders a 500-page spool with prn2pdf and, in the same run, the same text
through enscript piped into ps2pdf; prints wall times and output sizes and,
side by side, their ratios (below 1: prn2pdf is faster, or smaller).

    bench/render_500.py [BUILD_DIR]    (default: build)

It needs enscript and ps2pdf, the Debian packages enscript and ghostscript,
which neither the build nor the tests need.
"""

import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
DEMO_COMMAND = os.path.join(build, "dugoutwise-demo")
PROGRAM = os.path.join(build, "dugoutwise")
PRN2PDF = os.path.join(build, "prn2pdf")
work = tempfile.mkdtemp(prefix="dw-bench-")
subprocess.run([DEMO_COMMAND, work], check=True)
session = b"\nc\ns\n1\nh\n4\nb\n15\np\n4\ni\ng\n4\ng\nH\n3\ng\nF\n1\ne\n"
subprocess.run([PROGRAM], cwd=work, input=session, capture_output=True, check=True)
one = open(os.path.join(work, "prn"), "rb").read()

# Whole report pages of the session, repeated until there are 500.
pages = one.split(b"\f")[:-1]
spool = b"\x1bg" + b"".join(pages[i % len(pages)] + b"\f" for i in range(500))
open(os.path.join(work, "big.prn"), "wb").write(spool)
text = re.sub(rb"\x1b.", b"", spool).replace(b"\r\n", b"\n")
open(os.path.join(work, "big.txt"), "wb").write(text)


def timed(command, runs=3):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, shell=True, cwd=work, check=True, capture_output=True)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


prn2pdf = timed("%s big.prn -o prn2pdf.pdf" % PRN2PDF)
enscript = timed("enscript -q -B -f Courier7 --margins=18:18:18:18 -p - big.txt | ps2pdf - enscript.pdf")
size_ours = os.path.getsize(os.path.join(work, "prn2pdf.pdf"))
size_theirs = os.path.getsize(os.path.join(work, "enscript.pdf"))
print("500 pages: prn2pdf %.2f s, %d bytes; enscript | ps2pdf %.2f s, %d bytes" % (
    prn2pdf, size_ours, enscript, size_theirs))
print("prn2pdf / enscript|ps2pdf: time ratio %.3f, size ratio %.3f" % (
    prn2pdf / enscript, size_ours / size_theirs))
subprocess.run(["rm", "-rf", work])
