"""prn2pdf on the spool of a full demo session: the PDF's pages hold the
report pages (read back through poppler's pdftotext), pitch changes show in
the glyph positions, the printable area is centred on Letter and on A4, long
lines wrap without loss, --text round-trips, SOURCE_DATE_EPOCH makes the PDF
the same bytes every run, --png leaves only this spool's pages, the command
line keeps GNU manners, -o - writes to the standard output, hostile spools
take the memory of a page and a bounded standard error, SIGINT and SIGTERM
end a run wherever it waits without a partial file, and the installed
program runs from anywhere. How long the hostile spools take is
bench/prn2pdf_hostile.py's to measure.

    test_prn2pdf.py PRN2PDF DUGOUTWISE DUGOUTWISE_DEMO [CMAKE BUILD_DIR]"""

import fcntl
import os
import re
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

from harness import Checks, seconds, waiting_in  # noqa: E402
from hostile_spools import HOSTILE_RUNS, MIB, hostile_spools  # noqa: E402

PRN2PDF, PROGRAM, DEMO_COMMAND = sys.argv[1], sys.argv[2], sys.argv[3]
CMAKE, BUILD = (sys.argv[4], sys.argv[5]) if len(sys.argv) > 5 else (None, None)
checks = Checks()
work = tempfile.mkdtemp(prefix="dw-prn2pdf-")
subprocess.run([DEMO_COMMAND, work], check=True)
EVERY_REPORT = b"\nc\ns\n1\nh\n4\nb\n15\np\n4\ni\ng\n4\ng\nH\n3\ng\nF\n1\ne\n"
subprocess.run([PROGRAM], cwd=work, input=EVERY_REPORT, capture_output=True, check=True)
spool = open(os.path.join(work, "prn"), "rb").read()


def report_pages(spool_bytes):
    """The report text page by page, as the program wrote it."""
    text = re.sub(rb"\x1b.", b"", spool_bytes).replace(b"\r\n", b"\n").decode("cp437")
    pages = text.split("\f")
    return [p.expandtabs(8) for p in pages[:-1]] + ([pages[-1]] if pages[-1] else [])


def words_by_line(text):
    return [line.split() for line in text.split("\n") if line.strip()]


def prn2pdf(*args, stdin=None, env=None):
    return subprocess.run([PRN2PDF, *args], cwd=work, capture_output=True, input=stdin,
                          env=dict(os.environ, **(env or {})))


def unread(pipe):
    """The bytes in a pipe not yet read from it."""
    return struct.unpack("i", fcntl.ioctl(pipe.fileno(), termios.FIONREAD, b"\0\0\0\0"))[0]


def pdfinfo(path):
    """pdfinfo's fields, dates in UTC."""
    shown = subprocess.run(["pdfinfo", "-isodates", path], capture_output=True, text=True,
                           env=dict(os.environ, TZ="UTC")).stdout
    return dict(re.findall(r"^(\w[\w ]*?):\s+(.*)$", shown, re.M))


# The PDF: one page for each form feed, each page's text that page of the report.
done = prn2pdf()
checks.check(done.returncode == 0 and done.stderr == b"", "prn2pdf prn: %r" % done.stderr)
pdf = os.path.join(work, "prn.pdf")
info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
expected_pages = report_pages(spool)
checks.check(pages == spool.count(b"\f") == len(expected_pages),
             "pages %d, form feeds %d" % (pages, spool.count(b"\f")))
for n, expected in enumerate(expected_pages, 1):
    shown = subprocess.run(["pdftotext", "-layout", "-f", str(n), "-l", str(n), pdf, "-"],
                           capture_output=True, text=True).stdout.replace("\f", "")
    checks.check(words_by_line(shown) == words_by_line(expected), "page %d text" % n)

# --text round-trips the report text.
done = prn2pdf("--text")
checks.check(done.stdout.decode() == "\f".join(expected_pages) + "\f", "--text round trip")

# A pitch change shows in the glyph positions: ten characters take an inch at
# 10 per inch, two thirds of one at 15. The lines stand where the printable
# area, 8 inches wide and centred across the sheet, begins: a quarter inch in
# on Letter, 0.135 inch on A4, and as high on both.
open(os.path.join(work, "pitch"), "wb").write(b"\x1bPABCDEFGHIJ\r\n\x1bgKLMNOPQRST\r\n\f")
for paper, left in [("letter", 0.25 * 72), ("a4", 0.135 * 72)]:
    prn2pdf("pitch", "--paper", paper, "-o", "pitch.pdf")
    bbox = subprocess.run(["pdftotext", "-bbox", os.path.join(work, "pitch.pdf"), "-"],
                          capture_output=True, text=True).stdout
    words = {m.group(5): [float(m.group(k)) for k in (1, 2, 3, 4)] for m in re.finditer(
        r'xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(\w+)<', bbox)}
    ten, fifteen = words.get("ABCDEFGHIJ", [0] * 4), words.get("KLMNOPQRST", [0] * 4)
    checks.check(abs(ten[2] - ten[0] - 72) < 3 and abs(fifteen[2] - fifteen[0] - 48) < 3,
                 "%s: word widths at 10 and 15 per inch: %r" % (paper, words))
    checks.check(abs(ten[0] - left) < 1 and abs(fifteen[0] - left) < 1,
                 "%s: lines begin %.2f pt in: %r" % (paper, left, words))
    checks.check(abs(ten[1] - 18) < 3 and abs(fifteen[1] - ten[1] - 12) < 0.5,
                 "%s: lines from the top margin, 1/6 inch apart: %r" % (paper, words))

# An over-long schedule line (eight games: 129 characters) wraps and loses nothing.
line = b" SEP  9: " + b"".join(b"%-14s " % (b"Team%d" % k) for k in range(8))
open(os.path.join(work, "long"), "wb").write(b"\x1bg" + line + b"\r\n\f")
done = prn2pdf("long", "--text")
shown = done.stdout.decode()
checks.check(shown == line[:120].decode() + "\n" + line[120:].decode() + "\n\f", "wrapped: %r" % shown)
prn2pdf("long", "-o", "long.pdf")
text = subprocess.run(["pdftotext", os.path.join(work, "long.pdf"), "-"], capture_output=True, text=True).stdout
checks.check(text.split() == line.decode().split(), "the wrapped line in the PDF: %r" % text)

# An unknown ESC sequence: rendered, with one warning naming it and its offset.
open(os.path.join(work, "odd"), "wb").write(b"one\x1bEtwo\r\n\f")
done = prn2pdf("odd", "-o", "odd.pdf")
checks.check(done.returncode == 0 and done.stderr == b"prn2pdf: skipped ESC E at offset 3\n",
             "unknown ESC: %r" % done.stderr)

# With SOURCE_DATE_EPOCH the PDF is the same bytes run after run, a second
# apart, and is dated then; its title is the first report's heading.
os.mkdir(os.path.join(work, "season"))
shutil.copy(os.path.join(work, "prn"), os.path.join(work, "season", "week 1.prn"))
epoch = {"SOURCE_DATE_EPOCH": "1700000000"}
runs = []
for name in ("again-1.pdf", "again-2.pdf"):
    time.sleep(1.1 - time.time() % 1)  # the runs fall in different seconds
    done = prn2pdf(os.path.join("season", "week 1.prn"), "-o", name, env=epoch)
    checks.check(done.returncode == 0, "SOURCE_DATE_EPOCH run: %r" % done.stderr)
    runs.append(open(os.path.join(work, name), "rb").read())
checks.check(runs[0] == runs[1], "two runs with SOURCE_DATE_EPOCH differ")
info = pdfinfo(os.path.join(work, "again-1.pdf"))
checks.check((info.get("Title"), info.get("CreationDate"), info.get("ModDate")) ==
             ("Atlantic League Standings", "2023-11-14T22:13:20Z", "2023-11-14T22:13:20Z"), "PDF info: %r" % info)


def catalog_language(path):
    """The catalog's /Lang, read from the file's streams too, where the
    catalog may be packed."""
    import zlib
    data = open(path, "rb").read()
    texts = [data]
    for match in re.finditer(rb"stream\r?\n", data):
        try:
            texts.append(zlib.decompressobj().decompress(data[match.end():]))
        except zlib.error:
            pass
    found = {m for t in texts for m in re.findall(rb"/Type\s*/Catalog[^>]*/Lang\s*\(([^)]*)\)", t)}
    return sorted(found)


checks.check(catalog_language(os.path.join(work, "again-1.pdf")) == [b"en"], "PDF language: %r" %
             catalog_language(os.path.join(work, "again-1.pdf")))
# A spool whose pages hold no text, and one whose first page is blank: the
# file's name, then the heading found on a later page.
open(os.path.join(work, "season", "blank.prn"), "wb").write(b"\r\n\f\r\n\f")
open(os.path.join(work, "season", "later.prn"), "wb").write(b"\r\n\f\r\n   Team  Name:   Harbor City\r\nx\r\n\f")
for name, title in (("blank.prn", "blank.prn"), ("later.prn", "Team Name: Harbor City")):
    done = prn2pdf(os.path.join("season", name), "-o", name + ".pdf")
    got = pdfinfo(os.path.join(work, name + ".pdf")).get("Title")
    checks.check(done.returncode == 0 and got == title, "%s: title %r, want %r" % (name, got, title))

# PNG pages, A4 paper.
done = prn2pdf("--png", "pages", "--paper", "a4", "--dpi", "50")
png_dir = os.path.join(work, "pages")
checks.check(done.returncode == 0 and sorted(os.listdir(png_dir)) ==
             ["page-%03d.png" % n for n in range(1, pages + 1)], "png pages: %r" % done.stderr)
# A shorter spool into the same folder: the pages past its last go, and so
# does nothing else, not even names like this program's.
keep = ["notes.txt", "page-7.png", "page-0002.png"]
for name in keep:
    open(os.path.join(png_dir, name), "w").write("kept")
done = prn2pdf("pitch", "--png=pages/", "--dpi=50")
checks.check(done.returncode == 0 and sorted(os.listdir(png_dir)) == sorted(["page-001.png"] + keep),
             "png folder after a shorter spool: %r %r" % (sorted(os.listdir(png_dir)), done.stderr))
prn2pdf("pitch", "--png", "fresh", "--dpi", "50")
checks.check(open(os.path.join(png_dir, "page-001.png"), "rb").read() ==
             open(os.path.join(work, "fresh", "page-001.png"), "rb").read(), "page-001.png is the new page")

# Command-line manners. A bad command line says what is wrong in one line,
# then where to look, with status 2; a spool that cannot be read or an output
# that cannot be written, in one line with status 1; and nothing is written.
# A fontconfig that knows no fonts stands in for a machine without the font.
no_fonts = os.path.join(work, "no-fonts.conf")
open(no_fonts, "w").write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
                          "<fontconfig><cachedir>%s</cachedir></fontconfig>\n" % os.path.join(work, "fc-cache"))
TRY = b"Try 'prn2pdf --help' for more information."
for args, env, status, words in [
        (["--help"], {}, 0, b"Usage: prn2pdf [OPTION]... [SPOOL]"),
        (["-h"], {}, 0, b"--paper=SIZE"),
        (["--version"], {}, 0, b"prn2pdf (Dugoutwise) "),
        (["--bogus"], {}, 2, b"unrecognized option '--bogus'"),
        (["-x"], {}, 2, b"invalid option -- 'x'"),
        (["--paper", "b5"], {}, 2, b"--paper takes letter or a4, not 'b5'"),
        (["--paper=b5"], {}, 2, b"--paper takes letter or a4, not 'b5'"),
        (["--png=p", "--dpi=5"], {}, 2, b"--dpi takes a number from 10 to 1200, not '5'"),
        (["--dpi", "many"], {}, 2, b"--dpi takes a number"),
        (["--text=yes"], {}, 2, b"'--text' doesn't allow an argument"),
        (["-o"], {}, 2, b"requires an argument -- 'o'"),
        (["--png"], {}, 2, b"'--png' requires an argument"),
        (["prn", "pitch"], {}, 2, b"more than one spool: pitch"),
        (["--text", "--png", "p"], {}, 2, b"--text and --png exclude each other"),
        (["--png", "p", "-o", "x.pdf"], {}, 2, b"--png writes into its folder: -o is for the PDF or the text"),
        ([], {"SOURCE_DATE_EPOCH": "yesterday"}, 2, b"SOURCE_DATE_EPOCH is not a count of seconds"),
        (["missing-spool"], {}, 1, b"cannot read missing-spool: No such file or directory"),
        (["-o", "/nonexistent/out.pdf"], {}, 1, b"cannot write /nonexistent/out.pdf: No such file"),
        (["--png", "/nonexistent/pages"], {}, 1, b"cannot write /nonexistent/pages"),
        ([], {"FONTCONFIG_FILE": no_fonts}, 1, b"fontconfig finds no DejaVu Sans Mono"),
        ]:
    before = set(os.listdir(work))
    done = prn2pdf(*args, env=env)
    what = "%r %r" % (args, env)
    checks.check(done.returncode == status, "%s: status %r %r" % (what, done.returncode, done.stderr))
    checks.check(set(os.listdir(work)) - {"fc-cache"} == before, "%s wrote nothing" % what)
    if status == 0:
        checks.check(words in done.stdout and done.stderr == b"", "%s: %r %r" % (what, done.stdout, done.stderr))
        continue
    lines = done.stderr.splitlines()
    expected = 2 if status == 2 and "SOURCE_DATE_EPOCH" not in env else 1
    checks.check(done.stdout == b"" and len(lines) == expected and lines[0].startswith(b"prn2pdf: ") and
                 words in lines[0] and (expected == 1 or lines[1] == TRY), "%s: %r" % (what, done.stderr))
version = prn2pdf("--version").stdout
checks.check(re.fullmatch(rb"prn2pdf \(Dugoutwise\) \d+(\.\d+)+\n", version) is not None, "--version %r" % version)
done = prn2pdf("--output=eq.pdf", "--paper=a4", "pitch")
checks.check(done.returncode == 0 and pdfinfo(os.path.join(work, "eq.pdf")).get("Pages") == "1",
             "--output=FILE --paper=SIZE: %r" % done.stderr)

# -o - sends the PDF or the text to the standard output, and no file named
# "-" is made; a PDF is not written to a terminal.
for args in (["--text"], []):
    done = prn2pdf("pitch", "-o", "-", *args, env=epoch)
    to_file = prn2pdf("pitch", "-o", "to-file", *args, env=epoch)
    written = open(os.path.join(work, "to-file"), "rb").read()
    checks.check(done.returncode == 0 and done.stdout == written and done.stderr == b"" and
                 not os.path.exists(os.path.join(work, "-")), "-o - %r: %r" % (args, done.stderr))
checks.check(written.startswith(b"%PDF-"), "the PDF on standard output: %r" % written[:10])
done = prn2pdf("-", "-o", "-", "--text", stdin=open(os.path.join(work, "pitch"), "rb").read())
checks.check(done.stdout == b"ABCDEFGHIJ\nKLMNOPQRST\n\f", "- -o - --text: %r" % done.stdout)
leader, follower = os.openpty()
before = set(os.listdir(work))
refused = subprocess.run([PRN2PDF, "pitch", "-o", "-"], cwd=work, stdout=follower, stderr=subprocess.PIPE)
os.close(follower)
os.close(leader)
checks.check(refused.returncode == 1 and refused.stderr ==
             b"prn2pdf: a PDF is not written to a terminal: redirect the standard output, or name a file with -o\n"
             and set(os.listdir(work)) == before, "a PDF to a terminal: %r" % refused.stderr)

# Hostile spools, each of which took the old program gigabytes (or wrote a
# line for every one of a million ESC sequences): every run takes the
# memory of a page, well under 256 MiB, ends, and tells at most two lines
# for each kind of warning (the first, then the count of the rest),
# whatever it has to print. The PDFs hold every page.
SANITIZED = b"__asan_init" in open(PRN2PDF, "rb").read()


def measured(*args, spool):
    """Status, peak resident size and standard error of one run; a run
    that has not ended after a very long time (a hang) is killed."""
    with open(os.path.join(work, spool), "rb") as source, tempfile.TemporaryFile() as errors:
        child = subprocess.Popen([PRN2PDF, "-", *args], cwd=work, stdin=source, stdout=subprocess.DEVNULL,
                                 stderr=errors)
        guard = threading.Timer(seconds(300), child.kill)
        guard.start()
        _, status, usage = os.wait4(child.pid, 0)
        guard.cancel()
        child.returncode = os.waitstatus_to_exitcode(status)
        errors.seek(0)
        return child.returncode, usage.ru_maxrss * 1024, errors.read()


for name, data in hostile_spools(spool.split(b"\f")[:-1]).items():
    open(os.path.join(work, name), "wb").write(data)
for spool_name, args, pages in HOSTILE_RUNS:
    status, peak, errors = measured(*args, spool=spool_name)
    what = "%s %r" % (spool_name, args)
    # Sanitizers keep freed memory aside.
    checks.check(status == 0 and peak < (1024 if SANITIZED else 256) * MIB,
                 "%s: status %d, %.0f MiB" % (what, status, peak / MIB))
    lines = errors.splitlines()
    kinds = {re.sub(rb"( at offset \d+|: \d+ more times, the last at offset \d+)$", b"", line) for line in lines}
    checks.check(len(errors) < 40000 and len(lines) <= 2 * len(kinds) and
                 all(line.startswith(b"prn2pdf: ") for line in lines), "%s: %d lines on standard error" % (what, len(lines)))
    if pages:
        shown = subprocess.run(["pdfinfo", os.path.join(work, "hostile.pdf")], capture_output=True, text=True)
        checks.check("Pages:           %d\n" % pages in shown.stdout and shown.stderr == "",
                     "%s: %r %r" % (what, shown.stdout[-200:], shown.stderr[:200]))
warned = measured("--text", "-o", "hostile.txt", spool="escapes")[2]
checks.check(warned == b"prn2pdf: skipped ESC X at offset 0\n"
             b"prn2pdf: skipped ESC X: 524287 more times, the last at offset 1048574\n", "ESC X: %r" % warned)

# SIGINT and SIGTERM end a run wherever it waits, reading the spool or
# writing the output, and leave no partial file or folder. The signal comes
# once the run waits: for more of a spool whose pages so far it has read
# (none left in the FIFO), or for a reader of its output.
fifo = os.path.join(work, "slow-spool")
os.mkfifo(fifo)
for args, number, blocked in [
        (["-o", "signalled.pdf"], signal.SIGTERM, "reading"),
        (["--text", "-o", "signalled.txt"], signal.SIGINT, "reading"),
        (["--png", "signalled-pages", "--dpi", "20"], signal.SIGTERM, "reading"),
        (["-o", "-"], signal.SIGINT, "writing"),
        ]:
    before = set(os.listdir(work))
    with open(os.path.join(work, "reports"), "rb") as pages_source:
        writing = blocked == "writing"
        child = subprocess.Popen([PRN2PDF, "-" if writing else "slow-spool", *args], cwd=work,
                                 stdin=pages_source if writing else None, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE)
        feeder = None if writing else open(fifo, "wb")
        if feeder:
            feeder.write(spool)  # some pages, then the spool stays open
            feeder.flush()
        deadline = time.monotonic() + seconds(60)
        while time.monotonic() < deadline and child.poll() is None and not (
                waiting_in(child.pid) == ("write" if writing else "read") and (writing or unread(feeder) == 0)):
            time.sleep(0.01)
        partial = [name for name in set(os.listdir(work)) - before if ".new-" in name]
        child.send_signal(number)
        try:
            child.wait(timeout=30)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()
        if feeder:
            feeder.close()
        child.stdout.close()
        child.stderr.close()
    what = "%s while %s, %r" % (signal.Signals(number).name, blocked, args)
    checks.check(child.returncode == -number, "%s: status %r" % (what, child.returncode))
    checks.check(writing or len(partial) == 1, "%s: the partial output while running: %r" % (what, partial))
    checks.check(set(os.listdir(work)) == before, "%s left %r" % (what, set(os.listdir(work)) - before))

# Installed, the program needs nothing from the build tree: run from another
# folder with only the system's programs on its path, it finds its font and
# renders; its manual page is installed beside it.
if CMAKE:
    prefix = os.path.join(work, "installed")
    subprocess.run([CMAKE, "--install", BUILD, "--prefix", prefix], check=True, capture_output=True)
    elsewhere = os.path.join(work, "elsewhere")
    os.mkdir(elsewhere)
    shutil.copy(os.path.join(work, "pitch"), os.path.join(elsewhere, "prn"))
    done = subprocess.run(["prn2pdf"], cwd=elsewhere, capture_output=True,
                          env=dict(os.environ, PATH=os.path.join(prefix, "bin") + ":/usr/bin:/bin"))
    checks.check(done.returncode == 0 and os.path.exists(os.path.join(elsewhere, "prn.pdf")),
                 "installed prn2pdf: %r" % done.stderr)
    checks.check(os.path.exists(os.path.join(prefix, "share", "man", "man1", "prn2pdf.1.gz")),
                 "prn2pdf.1.gz installed")

shutil.rmtree(work)
sys.exit(checks.finish())
