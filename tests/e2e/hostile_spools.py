"""Spools made to hurt prn2pdf, each of which took an old version of it
gigabytes of memory (or a line of standard error for every one of a
million ESC sequences): what the prn2pdf test runs it on, and what
bench/prn2pdf_hostile.py times."""

import random

MIB = 1 << 20


def hostile_spools(report_pages):
    """Name to bytes, made from `report_pages` (the pages of a real
    spool, without their form feeds) and a seeded noise."""
    noise = random.Random(17)
    return {
        "form-feeds": b"\f" * 100000,
        "random": noise.randbytes(5 * MIB),
        "random-10": noise.randbytes(10 * MIB),
        "reports": b"\x1bg" + b"".join(report_pages[k % len(report_pages)] + b"\f" for k in range(3000)),
        "escapes": b"\x1bX" * (MIB // 2),
        "overprinted": b"A\r" * MIB,
        "one-page": report_pages[0] + b"\f",
    }


# (spool, the options it is rendered with, the pages its PDF must have)
HOSTILE_RUNS = [
    ("form-feeds", ["-o", "hostile.pdf"], 100000),
    ("random", ["-o", "hostile.pdf"], None),
    ("reports", ["-o", "hostile.pdf"], 3000),
    ("escapes", ["-o", "hostile.pdf"], 1),
    ("overprinted", ["-o", "hostile.pdf"], 1),
    ("random-10", ["--text", "-o", "hostile.txt"], None),
    ("one-page", ["--png", "hostile-pages", "--dpi", "1200"], None),
]
