"""The league and team files must be regular files inside the league folder:
what stands in a data file's place (a link inside or out of the folder, a
FIFO, a folder, a device), through both programs that read the files. What
is refused is refused as a file that cannot be opened, with the reason on
standard error, and status 1; nothing waits on a FIFO."""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Checks  # noqa: E402

PROGRAM, SITE, DEMO_COMMAND = sys.argv[1:4]
checks = Checks()
work = tempfile.mkdtemp(prefix="dw-data-files-")
outside = os.path.join(work, "outside.tms")

OUT = "a link out of the league folder"
CASES = [
    # what stands in the file's place, how to make it, why it is refused (None: it is read)
    ("a link inside the folder", lambda p: os.symlink("kept/" + os.path.basename(p), p), None),
    ("a link out through ..", lambda p: os.symlink("../outside.tms", p), OUT),
    ("an absolute link out", lambda p: os.symlink(outside, p), OUT),
    ("a link to /dev/null", lambda p: os.symlink("/dev/null", p), "a link to a character device"),
    # Standard input is the pipe the answers come through.
    ("a link to /dev/stdin", lambda p: os.symlink("/dev/stdin", p), "a link to a FIFO"),
    ("a dangling link", lambda p: os.symlink("gone.tms", p), "a dangling link"),
    ("a FIFO", lambda p: os.mkfifo(p), "not a regular file"),
    ("a folder", lambda p: os.mkdir(p), "not a regular file"),
]


def league(name):
    folder = os.path.join(work, name)
    subprocess.run([DEMO_COMMAND, folder], check=True, capture_output=True)
    os.mkdir(os.path.join(folder, "kept"))
    return folder


def replace(folder, file_name, make):
    path = os.path.join(folder, file_name)
    os.rename(path, os.path.join(folder, "kept", file_name))
    make(path)


seed = league("seed")
shutil.copy(os.path.join(seed, "harborcity.tms"), outside)

for what, make, why in CASES:
    for file_name, typed, shown in (("harborcity.tms", b"\ns\n1\ne\n", b"Cannot open file harborcity.tms\n"),
                                    ("dh.lgu", b"\ne\n", b"Cannot open file")):
        name = "%s as %s" % (what, file_name)
        folder = league("case-%d" % len(os.listdir(work)))
        replace(folder, file_name, make)
        try:
            done = subprocess.run([PROGRAM], cwd=folder, input=typed, capture_output=True, timeout=20)
        except subprocess.TimeoutExpired:
            checks.check(False, "dugoutwise, %s: still running after 20 s" % name)
            continue
        if why is None:
            checks.check(done.returncode == 0 and done.stderr == b"",
                         "dugoutwise, %s: status %r, %r" % (name, done.returncode, done.stderr))
        else:
            line = b"dugoutwise: cannot open %s in %s: %s\n" % (
                file_name.encode(), os.path.realpath(folder).encode(), why.encode())
            checks.check(done.returncode == 1 and shown in done.stdout and done.stderr == line,
                         "dugoutwise, %s: status %r, stdout %r, stderr %r" % (
                             name, done.returncode, done.stdout[-80:], done.stderr))

        site = os.path.join(work, "site-%d" % len(os.listdir(work)))
        try:
            done = subprocess.run([SITE, folder, "-o", site], input=b"", capture_output=True, timeout=20)
        except subprocess.TimeoutExpired:
            checks.check(False, "dugoutwise-site, %s: still running after 20 s" % name)
            continue
        if why is None:
            checks.check(done.returncode == 0 and os.path.exists(os.path.join(site, "index.html")),
                         "dugoutwise-site, %s: status %r, %r" % (name, done.returncode, done.stderr))
        else:
            line = b"dugoutwise-site: cannot open %s in %s: %s\n" % (
                file_name.encode(), folder.encode(), why.encode())
            checks.check(done.returncode == 1 and done.stderr == line and not os.path.exists(site),
                         "dugoutwise-site, %s: status %r, stderr %r" % (name, done.returncode, done.stderr))
        shutil.rmtree(folder)

shutil.rmtree(work)
sys.exit(checks.finish())
