"""Every program as a process: -h as --help, and started without standard
input, output or error."""

import atexit
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Checks  # noqa: E402

# dugoutwise, dugoutwise-demo, dugoutwise-site, prn2pdf; "-" for one not built.
NAMES = ["dugoutwise", "dugoutwise-demo", "dugoutwise-site", "prn2pdf"]
PROGRAMS = {name: os.path.abspath(path) for name, path in zip(NAMES, sys.argv[1:5]) if path != "-"}
DUGOUTWISE, DEMO = PROGRAMS["dugoutwise"], PROGRAMS["dugoutwise-demo"]
checks = Checks()
work = tempfile.mkdtemp(prefix="dw-processes-")
atexit.register(shutil.rmtree, work, True)


def league(name):
    directory = os.path.join(work, name)
    subprocess.run([DEMO, directory], check=True)
    return directory


def prn_of(directory):
    try:
        with open(os.path.join(directory, "prn"), "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def run(command, timeout=10, **options):
    """subprocess.run, a run that does not end in time killed and given the status None."""
    try:
        return subprocess.run(command, timeout=timeout, capture_output=True, **options)
    except subprocess.TimeoutExpired:
        return subprocess.CompletedProcess(command, None, b"", b"")


def short_help():
    for name, path in PROGRAMS.items():
        long, short = run([path, "--help"]), run([path, "-h"])
        checks.check(short.returncode == 0 and short.stderr == b"" and short.stdout == long.stdout
                     and b"-h, --help" in short.stdout,
                     "%s -h: %r %r %r" % (name, short.returncode, short.stdout[:80], short.stderr))


def without_standard_descriptors():
    """Closed input reads as the end of input; closed output never takes the
    spool's place."""
    for redirections in ["<&-", "<&- >&-", "<&- >&- 2>&-", ">&-"]:
        directory = league("closed" + str(len(os.listdir(work))))
        done = run(["sh", "-c", 'exec "$0" ' + redirections, DUGOUTWISE], cwd=directory, input=b"\ne\n")
        checks.check(done.returncode == 0 and prn_of(directory) == b"\x1bg\x1bP",
                     "dugoutwise %s: status %r, prn %r" % (redirections, done.returncode, prn_of(directory)))
        if ">&-" not in redirections:
            checks.check(b"Dugoutwise Softworks, 27 Bullpen Lane" in done.stdout,
                         "dugoutwise %s: no credits on standard output" % redirections)
    # The others do their work as ever.
    directory = os.path.join(work, "demo-closed")
    done = run(["sh", "-c", 'exec "$0" "$1" <&- >&- 2>&-', DEMO, directory])
    checks.check(done.returncode == 0 and os.path.getsize(os.path.join(directory, "dh.lgu")) == 2816,
                 "dugoutwise-demo without descriptors: %r" % done.returncode)
    if "dugoutwise-site" in PROGRAMS:
        done = run(["sh", "-c", 'exec "$0" -o "$1" <&- >&- 2>&-', PROGRAMS["dugoutwise-site"],
                    os.path.join(work, "site")], cwd=directory)
        checks.check(done.returncode == 0 and os.path.exists(os.path.join(work, "site", "index.html")),
                     "dugoutwise-site without descriptors: %r" % done.returncode)
    if "prn2pdf" in PROGRAMS:
        with open(os.path.join(directory, "prn"), "wb") as f:
            f.write(b"\x1bgline\r\n\f\x1bP")
        done = run(["sh", "-c", 'exec "$0" <&- >&- 2>&-', PROGRAMS["prn2pdf"]], cwd=directory)
        checks.check(done.returncode == 0 and os.path.getsize(os.path.join(directory, "prn.pdf")) > 0,
                     "prn2pdf without descriptors: %r" % done.returncode)


short_help()
without_standard_descriptors()
sys.exit(checks.finish())
