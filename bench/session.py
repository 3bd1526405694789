#!/usr/bin/env python3
"""Times a scripted session that prints every report against `cat` of the
same league and team files, side by side in one run, and reports each
session's peak resident memory.

    bench/session.py [--runs N] [PROGRAM ...]

PROGRAM is a dugoutwise program, such as the installed /usr/bin/dugoutwise,
or a build folder that holds one (default: build). Several are timed side by
side, for one linking against another; the league is written by the
dugoutwise-demo beside the first. Every command gets standard input and
standard output as pipes, the session's answers on its input; the runs
alternate (60 of each by default) so all see the same machine. Each round's
session is set against that round's cat, and the middle half of those
ratios is shown beside their median: on a loaded machine the spread says
how far to trust it.
"""

import argparse
import atexit
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

arguments = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
arguments.add_argument("--runs", type=int, default=60)
arguments.add_argument("programs", nargs="*", default=["build"], metavar="PROGRAM")
options = arguments.parse_args()
runs = options.runs


def program(path):
    """The dugoutwise that a path names, itself or in the folder it names."""
    path = os.path.abspath(path)
    if os.path.isdir(path):
        path = os.path.join(path, "dugoutwise")
    if not os.access(path, os.X_OK):
        sys.exit("no program %s" % path)
    return path


PROGRAMS = [program(path) for path in options.programs]
DEMO = os.path.join(os.path.dirname(PROGRAMS[0]), "dugoutwise-demo")
if not os.access(DEMO, os.X_OK):
    sys.exit("no %s beside %s" % (os.path.basename(DEMO), PROGRAMS[0]))

work = tempfile.mkdtemp(prefix="dw-bench-")
atexit.register(shutil.rmtree, work, True)
subprocess.run([DEMO, work], check=True, stdout=subprocess.DEVNULL)

# ENTER at the title; C; G, F, 5; I; S, H, B and P for four teams each;
# G, 4; E.
TEAMS = ["1", "7", "17", "28"]
answers = ["", "c", "g", "F", "5", "i"]
for key in "SHBP":
    for team in TEAMS:
        answers += [key, team]
answers += ["g", "4", "e"]
SESSION = ("\n".join(answers) + "\n").encode()

files = ["dh.lgu", "nondh.lgu"] + sorted(n for n in os.listdir(work) if n.endswith(".tms"))
CAT = ["/bin/cat"] + files


def run_once(command, typed):
    """(wall seconds, bytes on standard output, status)."""
    in_r, in_w = os.pipe()
    out_r, out_w = os.pipe()
    os.write(in_w, typed)  # far less than a pipe holds
    os.close(in_w)
    start = time.perf_counter()
    pid = os.posix_spawn(command[0], command, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, in_r, 0), (os.POSIX_SPAWN_DUP2, out_w, 1),
                                       (os.POSIX_SPAWN_CLOSE, in_r), (os.POSIX_SPAWN_CLOSE, out_w),
                                       (os.POSIX_SPAWN_CLOSE, out_r)])
    os.close(in_r)
    os.close(out_w)
    size = 0
    while True:
        chunk = os.read(out_r, 1 << 16)
        if not chunk:
            break
        size += len(chunk)
    os.close(out_r)
    _, status = os.waitpid(pid, 0)
    wall = time.perf_counter() - start
    return wall, size, os.waitstatus_to_exitcode(status)


def peak_memory(command, typed, runs=5):
    """The session's peak resident KiB, as /usr/bin/time measures it (the
    resident size a spawning parent reports includes its own before the
    exec); None without /usr/bin/time."""
    if not os.path.exists("/usr/bin/time"):
        return None
    peaks = []
    for _ in range(runs):
        done = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, input=typed,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
        peaks.append(int(done.stderr.split()[-1]))
    return max(peaks)


os.chdir(work)
# One run of each to check the session does what it should before timing it.
for command in PROGRAMS:
    _, screen_bytes, status = run_once([command], SESSION)
    if status != 0:
        sys.exit("%s: the session ended with status %d" % (command, status))
    prn = os.path.getsize("prn")
    if prn < 50000:
        sys.exit("%s: the session printed only %d bytes" % (command, prn))

times = {command: [] for command in PROGRAMS}
theirs = []
for _ in range(runs):
    for command in PROGRAMS:
        times[command].append(run_once([command], SESSION)[0])
    theirs.append(run_once(CAT, b"")[0])

cat_ms = statistics.median(theirs) * 1000
print("session: %d answers, %d bytes printed, %d bytes on standard output" % (
    len(answers), prn, screen_bytes))
print("median of %d runs: cat of %d files %.3f ms" % (runs, len(files), cat_ms))
for command in PROGRAMS:
    session_ms = statistics.median(times[command]) * 1000
    ratios = sorted(mine / cat for mine, cat in zip(times[command], theirs))
    peak = peak_memory([command], SESSION)
    print("%s: session %.3f ms, ratio to cat %.2f (a round's: median %.2f, middle half %.2f to %.2f), "
          "peak resident memory %s" % (
              command, session_ms, session_ms / cat_ms, statistics.median(ratios),
              ratios[len(ratios) // 4], ratios[min(len(ratios) - 1, 3 * len(ratios) // 4)],
              "%.2f MiB" % (peak / 1024) if peak else "not measured (no /usr/bin/time)"))
