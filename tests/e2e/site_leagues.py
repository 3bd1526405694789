"""Leagues the site's tests build their sites from: the demo league, and the
demo league with names that try to be markup, formulas and controls."""

import os
import subprocess


def demo_league(demo_command, folder):
    os.mkdir(folder)
    subprocess.run([demo_command, folder], check=True)
    return folder


def make_hostile(folder):
    """Names with markup, quotes, control bytes and formula starts, in the
    league's name, a team's name in the league file and in its own file, a
    team file's name and players' names; one of those players on the
    disabled list, so the hostile names reach the injuries page too."""
    with open(os.path.join(folder, "dh.lgu"), "r+b") as f:
        raw = bytearray(f.read())
        raw[2:10] = b"=cmd\x01\x1b<i"              # the league's name
        raw[225:239] = b"<script>x&\"'\x02\x00"    # slot 1's team name
        raw[17 + 13:17 + 26] = b"a b\0\0\0\0\0\0\0\0\0\0"  # slot 2's file name: no page name
        f.seek(0)
        f.write(raw)
    with open(os.path.join(folder, "nondh.lgu"), "r+b") as f:
        f.seek(2)
        f.write(b"=1+1\0\0\0\0")                # the other league's name: a formula
    os.rename(os.path.join(folder, "millbrook.tms"), os.path.join(folder, "a b.tms"))
    with open(os.path.join(folder, "harborcity.tms"), "r+b") as f:
        raw = bytearray(f.read())
        raw[0:20] = b"@evil&<i>\0" + b"\0" * 10
        raw[20:32] = b"<b>=cmd|'x\0\0"        # player 0, first name
        raw[32:43] = b"\x01\x02\",q\0\0\0\0\0\0"  # and second
        raw[140:163] = b"+SUM(1)\0\0\0\0\0Lou" + b"\0" * 8  # player 1
        raw[260:272] = b"Jos\x82\0\0\0\0\0\0\0\0"  # player 2: an accent (code page 437's \xe9)
        raw[20 + 23] = 5                        # player 0 on the disabled list
        f.seek(0)
        f.write(raw)
    return folder
