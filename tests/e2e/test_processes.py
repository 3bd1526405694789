"""Every program as a process: -h as --help, started without standard
input, output or error, and ended by Ctrl-C or SIGTERM wherever it waits
(on a FIFO no one opens, a printer that takes nothing, a keyboard that
sends nothing: a wait that would otherwise last for ever), unless it was
started with Ctrl-C ignored; dugoutwise's
output on a pipe the same whether the answers come all at once or one at a
time."""

import atexit
import fcntl
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Checks, run_cases, seconds, wait_waiting  # noqa: E402

# dugoutwise, dugoutwise-demo, dugoutwise-site, prn2pdf, dugoutwise-archive;
# "-" for one not built.
NAMES = ["dugoutwise", "dugoutwise-demo", "dugoutwise-site", "prn2pdf", "dugoutwise-archive"]
PROGRAMS = {name: os.path.abspath(path) for name, path in zip(NAMES, sys.argv[1:6]) if path != "-"}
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


def case_short_help():
    for name, path in PROGRAMS.items():
        long, short = run([path, "--help"]), run([path, "-h"])
        checks.check(short.returncode == 0 and short.stderr == b"" and short.stdout == long.stdout
                     and b"-h, --help" in short.stdout,
                     "%s -h: %r %r %r" % (name, short.returncode, short.stdout[:80], short.stderr))


def case_without_standard_descriptors():
    """Closed input reads as the end of input; closed output never takes the
    spool's place, and a screen that had nowhere to go is a failure."""
    for redirections in ["<&-", "<&- >&-", "<&- >&- 2>&-", ">&-"]:
        directory = league("closed" + str(len(os.listdir(work))))
        done = run(["sh", "-c", 'exec "$0" ' + redirections, DUGOUTWISE], cwd=directory, input=b"\ne\n")
        prn = prn_of(directory)
        lost = ">&-" in redirections
        checks.check(done.returncode == (1 if lost else 0) and prn == b"\x1bg\x1bP",
                     "dugoutwise %s: status %r, prn %r" % (redirections, done.returncode, prn and prn[:40]))
        if not lost:
            checks.check(b"Dugoutwise Softworks, 27 Bullpen Lane" in done.stdout,
                         "dugoutwise %s: no credits on standard output" % redirections)
        elif "2>&-" not in redirections:
            checks.check(done.stderr == b"dugoutwise: write error: Bad file descriptor\n",
                         "dugoutwise %s: stderr %r" % (redirections, done.stderr))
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


def case_lost_output():
    """Output that standard output does not take (closed, or a full disk)
    is a failure, as coreutils give it: the reason on standard error and
    status 1, never 0 with nothing said."""
    directory = league("lost-output")
    with open(os.path.join(directory, "prn"), "wb") as f:
        f.write(b"\x1bgline\r\n\f\x1bP")
    commands = [(name, [path, option], None) for name, path in PROGRAMS.items() for option in ("--help", "--version")]
    commands.append(("dugoutwise", [DUGOUTWISE], b"\nc\ne\n"))
    if "prn2pdf" in PROGRAMS:
        for options in (["-o", "-"], ["--text"]):
            commands.append(("prn2pdf", [PROGRAMS["prn2pdf"]] + options, None))
    if "dugoutwise-archive" in PROGRAMS:
        archive = os.path.join(work, "lost-output.dwa")
        subprocess.run([PROGRAMS["dugoutwise-archive"], archive, "add", "1990", directory], check=True)
        commands.append(("dugoutwise-archive", [PROGRAMS["dugoutwise-archive"], archive, "list"], None))
    for name, command, typed in commands:
        for redirection, reason in ((">&-", "Bad file descriptor"), (">/dev/full", "No space left on device")):
            done = run(["sh", "-c", 'exec "$0" "$@" ' + redirection] + command, cwd=directory, input=typed or b"")
            said = done.stderr.decode()
            checks.check(done.returncode == 1 and said.startswith(name + ": ") and said.endswith(": " + reason + "\n")
                         and len(said.splitlines()) == 1,
                         "%s %s: status %r, stderr %r" % (" ".join(command[1:]), redirection, done.returncode, said))


F_SETPIPE_SZ = 1031


def fifo(path, reader=False):
    """A FIFO at `path`; with `reader`, held open by a reader that takes
    nothing and leaves room for one page."""
    os.mkfifo(path)
    if reader:
        fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
        fcntl.fcntl(fd, F_SETPIPE_SZ, 4096)
        atexit.register(os.close, fd)


def waits(tag=""):
    """(what, the command, its folder, the bytes it is given) of each
    program where it waits: on a FIFO that nobody opens or reads, or on a
    keyboard that sends nothing. `tag` begins the names of the folders made."""
    cases = []
    directory = league(tag + "wait-open")
    fifo(os.path.join(directory, "prn"))
    cases.append(("dugoutwise: the printer's open", [DUGOUTWISE], directory, None))
    directory = league(tag + "wait-write")
    fifo(os.path.join(directory, "prn"), reader=True)
    cases.append(("dugoutwise: a printer that takes nothing", [DUGOUTWISE], directory, b"\ns\n1\ne\n"))
    cases.append(("dugoutwise: a keyboard that sends nothing", [DUGOUTWISE], league(tag + "wait-keys"), b""))
    # (dugoutwise-demo waits nowhere: a FIFO in a file's place is replaced,
    # never opened.)
    if "dugoutwise-site" in PROGRAMS:
        directory = league(tag + "wait-site")
        os.remove(os.path.join(directory, "dh.lgu"))
        fifo(os.path.join(directory, "dh.lgu"))
        cases.append(("dugoutwise-site: a league file's open", [PROGRAMS["dugoutwise-site"]], directory, None))
    if "prn2pdf" in PROGRAMS:
        directory = os.path.join(work, tag + "wait-prn2pdf")
        os.mkdir(directory)
        fifo(os.path.join(directory, "prn"))
        cases.append(("prn2pdf: the spool's open", [PROGRAMS["prn2pdf"]], directory, None))
    return cases


def wait_or_kill(process, limit=30):
    """Waits for `process` to end, and kills it if it has not within the
    limit, a guard against a program that the signal did not end: it waits
    on something that never comes."""
    try:
        process.wait(timeout=limit)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def case_ended_by_signals():
    """Each program, started without its standard descriptors (they are
    /dev/null while it waits) or with a keyboard that sends nothing, ends
    by the signal once it waits. A program that no longer waits there (it
    refuses a FIFO) must end on its own, with status 1."""
    for what, command, directory, typed in waits():
        for number in (signal.SIGINT, signal.SIGTERM):
            if typed is None:
                process = subprocess.Popen(["sh", "-c", 'exec "$@" <&- >&- 2>&-', "sh"] + command, cwd=directory)
            else:
                process = subprocess.Popen(command, cwd=directory, stdin=subprocess.PIPE,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                process.stdin.write(typed)
                process.stdin.flush()
            if wait_waiting(process, command[0]) is None:
                checks.check(process.returncode == 1, "%s: ended by itself with %r" % (what, process.returncode))
                continue
            if typed is None:
                shown = [os.readlink(link) if os.path.lexists(link) else None
                         for link in ("/proc/%d/fd/%d" % (process.pid, fd) for fd in range(3))]
                checks.check(shown == ["/dev/null"] * 3, "%s: standard descriptors %r" % (what, shown))
            process.send_signal(number)
            wait_or_kill(process)
            checks.check(process.returncode == -number, "%s: %s gives %r" % (
                what, signal.Signals(number).name, process.returncode))
            if process.stdin:
                process.stdin.close()


def case_ignored_interrupt_stays_ignored():
    """A program started with Ctrl-C ignored (a shell's background job, as
    `cmd &` in a script starts it) keeps ignoring it wherever it waits;
    SIGTERM still ends it. SIGTERM is sent once SIGINT has been, and a
    signal the program answers is taken before a later one, so the program
    ending by SIGTERM shows that SIGINT did nothing."""
    for what, command, directory, typed in waits("ignoring-"):
        process = subprocess.Popen(command, cwd=directory, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL,
                                   preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_IGN))
        process.stdin.write(typed or b"")
        process.stdin.flush()
        if wait_waiting(process, command[0]) is None:
            checks.check(process.returncode == 1, "%s: ended by itself with %r" % (what, process.returncode))
        else:
            process.send_signal(signal.SIGINT)
            checks.check(wait_waiting(process, command[0]) is not None, "%s: an ignored SIGINT ended it with %r" % (
                what, process.returncode))
            process.send_signal(signal.SIGTERM)
            wait_or_kill(process)
            checks.check(process.returncode == -signal.SIGTERM, "%s: SIGTERM after an ignored SIGINT gives %r" % (
                what, process.returncode))
        process.stdin.close()


def case_answers_at_once_or_one_at_a_time():
    """Answers piped in all at once get the screen's updates sent together,
    the same bytes as a session that is given each answer only once it has
    taken the one before (so that it holds none when it asks), the
    printer's too."""
    answers = [b"", b"c", b"g", b"F", b"5", b"s", b"3", b"p", b"20", b"i", b"b", b"30", b"e"]
    at_once = league("at-once")
    whole = run([DUGOUTWISE], cwd=at_once, input=b"".join(a + b"\n" for a in answers))
    one_by_one = league("one-by-one")
    process = subprocess.Popen([DUGOUTWISE], cwd=one_by_one, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    shown = []
    reader = threading.Thread(target=lambda: shown.append(process.stdout.read()))
    reader.start()
    for answer in answers:
        process.stdin.write(answer + b"\n")
        process.stdin.flush()
        deadline = time.monotonic() + seconds(10)
        while unread(process.stdin) and time.monotonic() < deadline:
            time.sleep(0.001)
    process.stdin.close()
    reader.join(timeout=seconds(10))
    process.wait(timeout=10)
    checks.check(whole.returncode == 0 and process.returncode == 0,
                 "answers: status %r and %r" % (whole.returncode, process.returncode))
    checks.check(len(whole.stdout) > 10000 and [whole.stdout] == shown,
                 "answers at once: %d bytes on standard output, one at a time %r" % (
                     len(whole.stdout), [len(part) for part in shown]))
    checks.check(prn_of(at_once) == prn_of(one_by_one), "answers at once: the printer's bytes differ")


def unread(pipe):
    """The bytes in a pipe not yet read from it."""
    return struct.unpack("i", fcntl.ioctl(pipe.fileno(), termios.FIONREAD, b"\0\0\0\0"))[0]


sys.exit(run_cases(globals(), checks))
