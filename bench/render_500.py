#!/usr/bin/env python3
"""Renders two spools with prn2pdf and, in the same run, the same text
through enscript piped into ps2pdf; prints wall times and output sizes
and, side by side, their ratios (below 1: prn2pdf is
faster, or smaller):

- 500 pages: the report pages of one session of every report, repeated;
- 30 sessions: the spools of 30 sessions of the demo league, each printing
  every report for other teams, one after the other.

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
SESSION = "\nc\ns\n%d\nh\n%d\nb\n%d\np\n%d\ni\ng\n4\ng\nH\n3\ng\nF\n%d\ne\n"


def session(keys):
    """The spool of one session given `keys`."""
    subprocess.run([PROGRAM], cwd=work, input=keys, capture_output=True, check=True)
    return open(os.path.join(work, "prn"), "rb").read()


def every_report(teams):
    """The spool of a session printing every report, the one-team ones for
    `teams`."""
    keys = (SESSION % tuple(teams)).encode()
    done = subprocess.run([PROGRAM], cwd=work, input=keys, capture_output=True, check=True)
    if b"does not exist" in done.stdout:
        sys.exit("the demo league has no team among %r" % (teams,))
    return open(os.path.join(work, "prn"), "rb").read()


# The chooser's slots that hold a team of the demo league.
TEAMS = [slot for slot in range(1, 33) if b"does not exist" not in subprocess.run(
    [PROGRAM], cwd=work, input=b"\nh\n%d\ne\n" % slot, capture_output=True).stdout]

# Whole report pages of one session, repeated until there are 500 (the
# session of the first bench, whose slot 15 is empty in the demo league).
pages = session(b"\nc\ns\n1\nh\n4\nb\n15\np\n4\ni\ng\n4\ng\nH\n3\ng\nF\n1\ne\n").split(b"\f")[:-1]
spools = {
    "500 pages": b"\x1bg" + b"".join(pages[i % len(pages)] + b"\f" for i in range(500)),
    "30 sessions": b"".join(every_report([TEAMS[(5 * k + 7 * j) % len(TEAMS)] for j in range(4)] + [1 + k % 4])
                            for k in range(30)),
}


def timed(command, runs=3):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, shell=True, cwd=work, check=True, capture_output=True)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


for name, spool in spools.items():
    open(os.path.join(work, "spool.prn"), "wb").write(spool)
    text = re.sub(rb"\x1b.", b"", spool).replace(b"\r\n", b"\n")
    open(os.path.join(work, "spool.txt"), "wb").write(text)
    ours = timed("%s spool.prn -o prn2pdf.pdf" % PRN2PDF)
    theirs = timed("enscript -q -B -f Courier7 --margins=18:18:18:18 -p - spool.txt | ps2pdf - enscript.pdf")
    size_ours = os.path.getsize(os.path.join(work, "prn2pdf.pdf"))
    size_theirs = os.path.getsize(os.path.join(work, "enscript.pdf"))
    print("%s (%d form feeds): prn2pdf %.2f s, %d bytes; enscript | ps2pdf %.2f s, %d bytes" % (
        name, spool.count(b"\f"), ours, size_ours, theirs, size_theirs))
    print("  prn2pdf / enscript|ps2pdf: time ratio %.3f, size ratio %.3f" % (ours / theirs, size_ours / size_theirs))
subprocess.run(["rm", "-rf", work])
