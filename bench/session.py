#!/usr/bin/env python3
"""Times a scripted session that prints every report against `cat` of the
same league and team files, side by side in one run, and reports the
session's peak resident memory.

    bench/session.py [BUILD_DIR] [RUNS]    (default: build, 60)

Both commands get standard input and standard output as pipes, the session's
answers on its input; the runs alternate so both see the same machine.
"""

import atexit
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 60


def program(name):
    """A program of the build, at its top."""
    if not os.path.exists(os.path.join(build, name)):
        sys.exit("no %s in %s" % (name, build))
    return os.path.join(build, name)


work = tempfile.mkdtemp(prefix="dw-bench-")
atexit.register(shutil.rmtree, work, True)
subprocess.run([program("dugoutwise-demo"), work], check=True)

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
DUGOUTWISE = [program("dugoutwise")]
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
# One run to check the session does what it should before timing it.
_, screen_bytes, status = run_once(DUGOUTWISE, SESSION)
if status != 0:
    sys.exit("the session ended with status %d" % status)
prn = os.path.getsize("prn")
if prn < 50000:
    sys.exit("the session printed only %d bytes" % prn)

ours, theirs = [], []
for _ in range(runs):
    ours.append(run_once(DUGOUTWISE, SESSION)[0])
    theirs.append(run_once(CAT, b"")[0])

session_ms = statistics.median(ours) * 1000
cat_ms = statistics.median(theirs) * 1000
print("session: %d answers, %d bytes printed, %d bytes on standard output" % (
    len(answers), prn, screen_bytes))
print("median of %d runs: session %.3f ms, cat of %d files %.3f ms, ratio %.2f" % (
    runs, session_ms, len(files), cat_ms, session_ms / cat_ms))
peak = peak_memory(DUGOUTWISE, SESSION)
print("session peak resident memory: " + ("%.2f MiB" % (peak / 1024) if peak else "not measured (no /usr/bin/time)"))
