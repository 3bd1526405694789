"""prn2pdf on the spool of a full demo session: the PDF's pages hold the
report pages (read back through poppler's pdftotext), pitch changes show in
the glyph positions, long lines wrap without loss, --text round-trips, and
the command line fails cleanly."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Checks  # noqa: E402

PRN2PDF, PROGRAM, DEMO_COMMAND = sys.argv[1], sys.argv[2], sys.argv[3]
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


def prn2pdf(*args, stdin=None):
    return subprocess.run([PRN2PDF, *args], cwd=work, capture_output=True, input=stdin)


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
# 10 per inch, two thirds of one at 15.
open(os.path.join(work, "pitch"), "wb").write(b"\x1bPABCDEFGHIJ\r\n\x1bgKLMNOPQRST\r\n\f")
prn2pdf("pitch", "-o", "pitch.pdf")
bbox = subprocess.run(["pdftotext", "-bbox", os.path.join(work, "pitch.pdf"), "-"],
                      capture_output=True, text=True).stdout
words = {m.group(3): float(m.group(2)) - float(m.group(1))
         for m in re.finditer(r'xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">(\w+)<', bbox)}
checks.check(abs(words.get("ABCDEFGHIJ", 0) - 72) < 3 and abs(words.get("KLMNOPQRST", 0) - 48) < 3,
             "word widths at 10 and 15 per inch: %r" % words)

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

# PNG pages, A4 paper.
done = prn2pdf("--png", "pages", "--paper", "a4", "--dpi", "50")
checks.check(done.returncode == 0 and len(os.listdir(os.path.join(work, "pages"))) == pages,
             "png pages: %r" % done.stderr)

# Command-line manners: nothing written on error.
for args, status in [(["--help"], 0), (["--version"], 0), (["--bogus"], 2), (["--paper", "b5"], 2),
                     (["-o"], 2), (["missing-spool"], 1), (["-o", "/nonexistent/out.pdf"], 1),
                     (["--png", "/nonexistent/pages"], 1)]:
    before = set(os.listdir(work))
    done = prn2pdf(*args)
    checks.check(done.returncode == status, "%r: status %r %r" % (args, done.returncode, done.stderr))
    checks.check(set(os.listdir(work)) == before, "%r wrote nothing" % (args,))
    if status:
        checks.check(done.stderr.startswith(b"prn2pdf: "), "%r message %r" % (args, done.stderr))

shutil.rmtree(work)
sys.exit(checks.finish())
