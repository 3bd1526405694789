"""Ten seasons of the demo league, kept in an archive by dugoutwise-archive
and read back with SQL, add up as seasons of baseball do: each team's
pitchers have its wins, losses and starts, the batters of a league have the
hits, home runs, walks and strikeouts its pitchers allowed and the runs they
were charged with, every figure is within its field, and a player who
returns has last season's history grown by last season's figures. The
figures against the league the archive keeps hold in every league-season
what they are made to hold: its FIP is its ERA, its wOBA its on-base
percentage, its wRC+ 100 and its WAR the pool of wins above replacement.
The site of the ten seasons gives each career's most similar careers in
careers.json, the scores the same both ways and as its totals give them.

Each query lists what breaks a rule, one row each: it must list nothing.

    test_demo_seasons.py ARCHIVE DEMO SITE    (SITE: - where not built)"""

import atexit
import json
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Checks  # noqa: E402

ARCHIVE, DEMO = (os.path.abspath(p) for p in sys.argv[1:3])
SITE = None if len(sys.argv) < 4 or sys.argv[3] == "-" else os.path.abspath(sys.argv[3])
SEASONS = 10
checks = Checks()
work = tempfile.mkdtemp(prefix="dw-demo-seasons-")
atexit.register(shutil.rmtree, work, True)

archive = os.path.join(work, "demo.db")
for k in range(1, SEASONS + 1):
    folder = os.path.join(work, "season-%d" % k)
    subprocess.run([DEMO, "--season", str(k), folder], check=True, capture_output=True, timeout=120)
    done = subprocess.run([ARCHIVE, archive, "add", str(1986 + k), folder], capture_output=True, timeout=120)
    checks.check(done.returncode == 0, "add season %d: %r" % (k, done.stderr))
db = sqlite3.connect("file:%s?mode=ro" % archive, uri=True)


def none(what, query):
    rows = db.execute(query).fetchall()
    checks.check(rows == [], "%s: %d rows, such as %r" % (what, len(rows), rows[:4]))


def one(query):
    return db.execute(query).fetchone()


# The seasons in the order they were played, and every team of each.
checks.check(db.execute("SELECT label FROM season ORDER BY season_id").fetchall()
             == [(str(1986 + k),) for k in range(1, SEASONS + 1)]
             and one("SELECT max(season_id) - min(season_id) + 1 FROM season") == (SEASONS,),
             "the seasons in order")
checks.check(one("SELECT count(*) FROM league_slot WHERE team_file <> ''") == (26 * SEASONS,)
             and one("SELECT count(*) FROM pitcher") == (26 * 12 * SEASONS,), "every team archived")

# A pair of halves as the reports add them.
PAIR = "(%(t)s.%(f)s_0 + %(t)s.%(f)s_1)"


def pair(table, field):
    return PAIR % {"t": table, "f": field}


# ---- Each team: its pitchers' decisions and starts are its games -----------------

none("a team's pitchers against its record", """
WITH staff AS (
  SELECT season_id, number, sum(season_w) AS w, sum(season_l) AS l, sum(season_g) AS g,
         sum(season_gs) AS gs, sum(season_cg) AS cg, sum(season_sho) AS sho, sum(season_sv) AS sv,
         sum(season_er) AS er
  FROM pitcher GROUP BY season_id, number),
hitters AS (SELECT season_id, number, sum(season_runs) AS runs FROM player GROUP BY season_id, number)
SELECT s.label, t.team_name, t.wins, t.losses, staff.w, staff.l, staff.gs, staff.cg, staff.sho, staff.sv,
       staff.er, hitters.runs
FROM league_slot t JOIN season s USING (season_id) JOIN staff USING (season_id, number)
     JOIN hitters USING (season_id, number)
WHERE t.team_file <> '' AND (
  t.wins + t.losses <> 162 OR staff.w <> t.wins OR staff.l <> t.losses OR staff.gs <> t.wins + t.losses
  OR staff.g < staff.gs OR staff.cg > staff.gs OR staff.sho > staff.cg
  -- a save is a win another pitcher of the team got; a shutout a complete game won
  OR staff.sv + staff.sho > t.wins
  -- a game lost is a run allowed at least, a game won a run scored
  OR staff.er < t.losses OR hitters.runs < t.wins)""")

# ---- Each league: what its batters did, its pitchers allowed ------------------------

checks.check(one("SELECT count(*) FROM league") == (2 * SEASONS,), "two leagues a season")
none("a league's batters against its pitchers", """
WITH batting AS (
  SELECT season_id, number > 16 AS second, sum(%s) AS h, sum(%s) AS hr, sum(%s) AS bb, sum(%s) AS k,
         sum(season_runs) AS runs, sum(season_rbi) AS rbi
  FROM player p GROUP BY season_id, second),
pitching AS (
  SELECT season_id, number > 16 AS second, sum(%s) AS h, sum(%s) AS hr, sum(%s) AS bb, sum(%s) AS k,
         sum(season_er) AS er
  FROM pitcher q GROUP BY season_id, second),
records AS (
  SELECT season_id, number > 16 AS second, sum(wins) AS w, sum(losses) AS l FROM league_slot GROUP BY 1, 2)
SELECT b.season_id, b.second, b.h, p.h, b.hr, p.hr, b.bb, p.bb, b.k, p.k, b.runs, p.er, b.rbi, r.w, r.l
FROM batting b JOIN pitching p USING (season_id, second) JOIN records r USING (season_id, second)
WHERE b.h <> p.h OR b.hr <> p.hr OR b.bb <> p.bb OR b.k <> p.k
   OR b.runs <> p.er  -- every run earned
   OR b.rbi > b.runs OR r.w <> r.l""" % (
    pair("p", "season_h"), pair("p", "season_hr"), pair("p", "season_bb"), pair("p", "season_k"),
    pair("q", "season_h"), pair("q", "season_hr"), pair("q", "season_bb"), pair("q", "season_k")))

# ---- Every figure within its field ---------------------------------------------------

HALVES = ["season_%s_%d" % (f, i) for f in ("ab", "h", "2b", "3b", "hr", "bb", "k") for i in (0, 1)] + [
    "hist_%s_vs_%s" % (f, s) for f in ("ab", "h", "2b", "3b", "hr", "bb", "k") for s in ("lhp", "rhp")]
none("a batter's figure out of its field's range", """
SELECT s.label, number, roster_slot, name1 FROM player p JOIN season s USING (season_id)
WHERE season_runs NOT BETWEEN 0 AND 127 OR season_rbi NOT BETWEEN 0 AND 127
   OR season_sb NOT BETWEEN 0 AND 127 OR season_cs NOT BETWEEN 0 AND 127
   OR hist_runs NOT BETWEEN 0 AND 255 OR hist_rbi NOT BETWEEN 0 AND 255
   OR hist_sb NOT BETWEEN 0 AND 127 OR hist_cs NOT BETWEEN 0 AND 127
   OR dl_days NOT BETWEEN 0 AND 127 OR min(%s) < 0
   OR %s > %s OR %s + %s + %s > %s""" % (
    ", ".join(HALVES), pair("p", "season_h"), pair("p", "season_ab"), pair("p", "season_2b"),
    pair("p", "season_3b"), pair("p", "season_hr"), pair("p", "season_h")))

none("a pitcher's figure out of its field's range", """
SELECT s.label, number, roster_slot FROM pitcher q JOIN season s USING (season_id)
WHERE season_gs > season_g OR season_cg > season_gs OR season_sho > season_cg OR season_sho > season_w
   OR season_w + season_l + season_sv > season_g
   OR season_ip_tenths %% 10 NOT IN (0, 3, 7) OR hist_ip_tenths %% 10 NOT IN (0, 3, 7)
   OR min(%s) < 0""" % (", ".join(
    "%s_%s_%d" % (when, f, i) for when in ("season", "hist") for f in ("h", "bb", "k", "hr") for i in (0, 1))))

# ---- History carried season to season --------------------------------------------------

# A player of one season and the next whom name, hands and roster slot tell
# apart from everyone else of both seasons; the rest are left out.
PAIRS = """
WITH key AS (SELECT season_id, number, roster_slot, name1_raw || x'00' || name2_raw AS name, bats >> 4 AS side,
                    throws <> 0 AS arm FROM player),
lone AS (SELECT season_id, name, side, arm, roster_slot FROM key
         GROUP BY season_id, name, side, arm, roster_slot HAVING count(*) = 1),
pairs AS (
  SELECT a.season_id AS was_season, a.number AS was_team, b.season_id, b.number, a.roster_slot
  FROM lone x JOIN lone y ON y.season_id = x.season_id + 1 AND y.name = x.name AND y.side = x.side
       AND y.arm = x.arm AND y.roster_slot = x.roster_slot
  JOIN key a ON a.season_id = x.season_id AND a.name = x.name AND a.side = x.side AND a.arm = x.arm
       AND a.roster_slot = x.roster_slot
  JOIN key b ON b.season_id = y.season_id AND b.name = y.name AND b.side = y.side AND b.arm = y.arm
       AND b.roster_slot = y.roster_slot)
"""


def grown(field_pairs, most):
    return " AND ".join("b.%s = min(%d, a.%s + a.%s)" % (later, most, history, season)
                        for later, history, season in field_pairs)


BATTING = grown([("hist_%s" % f, "hist_%s" % f, "season_%s" % f) for f in ("runs", "rbi")], 255) + " AND " + \
    grown([("hist_%s" % f, "hist_%s" % f, "season_%s" % f) for f in ("sb", "cs")], 127) + " AND " + \
    grown([("hist_%s_vs_%s" % (f, s), "hist_%s_vs_%s" % (f, s), "season_%s_%d" % (f, i))
           for f in ("ab", "h", "2b", "3b", "hr", "bb", "k") for i, s in ((0, "lhp"), (1, "rhp"))], 32767)
OUTS = "(%(t)s.%(f)s / 10 * 3 + CASE %(t)s.%(f)s %% 10 WHEN 3 THEN 1 WHEN 7 THEN 2 ELSE 0 END)"
PITCHING = grown([("hist_%s" % f, "hist_%s" % f, "season_%s" % f)
                  for f in ("w", "l", "g", "cg", "gs", "sho", "sv")], 255) + " AND " + \
    grown([("hist_%s_%d" % (f, i), "hist_%s_%d" % (f, i), "season_%s_%d" % (f, i))
           for f in ("h", "bb", "k", "hr") for i in (0, 1)], 32767) + " AND " + \
    "%s = %s + %s" % (OUTS % {"t": "b", "f": "hist_ip_tenths"}, OUTS % {"t": "a", "f": "hist_ip_tenths"},
                      OUTS % {"t": "a", "f": "season_ip_tenths"})
NO_HISTORY = "b.hist_runs = 0 AND b.hist_rbi = 0 AND b.hist_ab_vs_lhp = 0 AND b.hist_ab_vs_rhp = 0 " \
             "AND b.hist_bb_vs_lhp = 0 AND b.hist_bb_vs_rhp = 0"

counts = one(PAIRS + """
SELECT count(*), sum(went_on), sum(NOT went_on AND rookie), sum(NOT went_on AND NOT rookie) FROM (
  SELECT (%s) AND coalesce((SELECT %s FROM pitcher a JOIN pitcher b
                            ON b.season_id = pairs.season_id AND b.number = pairs.number
                            AND b.roster_slot = pairs.roster_slot
                            WHERE a.season_id = pairs.was_season AND a.number = pairs.was_team
                            AND a.roster_slot = pairs.roster_slot), 1) AS went_on,
         (%s) AS rookie
  FROM pairs JOIN player a ON a.season_id = was_season AND a.number = was_team AND a.roster_slot = pairs.roster_slot
       JOIN player b ON b.season_id = pairs.season_id AND b.number = pairs.number
       AND b.roster_slot = pairs.roster_slot)""" % (BATTING, PITCHING, NO_HISTORY))
total, went_on, rookies, neither = counts
# Each player of one season found in the next has either gone on, his history
# the last one grown by the season, or is a rookie of the name.
checks.check(total > 6000 and neither == 0 and went_on > 0.95 * total,
             "players who return, %d found: %d went on, %d rookies, %d neither" % (total, went_on, rookies, neither))

# ---- The figures against the league, in every league-season -----------------------------

# Every roster slot of the demo league has a player, so the views' rows are
# every line the league's totals count.
checks.check(one("SELECT count(*) FROM batting") == one("SELECT count(*) FROM player")
             and one("SELECT count(*) FROM batting WHERE war IS NULL") == (0,), "a batting line a roster slot")
# A league of a season: its teams' numbers are 1 to 16, or 17 to 32.
LEAGUE = "season_id, team_number > 16 AS second"
none("a league-season whose FIP is not its ERA, whose wOBA is not its on-base percentage, whose wRC+ is not 100", """
WITH b AS (
  SELECT %(league)s, sum(ab + bb) AS pa, sum(h + bb) AS on_base, sum(woba * (ab + bb)) AS woba,
         sum(wrc_plus * (ab + bb)) AS wrc_plus
  FROM batting GROUP BY 1, 2),
p AS (
  SELECT %(league)s, sum(outs) AS outs, sum(er) AS er, sum(fip * outs) AS fip FROM pitching GROUP BY 1, 2)
SELECT season_id, second, woba / pa, on_base * 1.0 / pa, fip / outs, 27.0 * er / outs, wrc_plus * 1.0 / pa
FROM b JOIN p USING (season_id, second)
WHERE abs(woba / on_base - 1) > 1e-9 OR abs(fip / outs / (27.0 * er / outs) - 1) > 1e-9
   -- wRC+ is kept as a whole number: its mean is within a half of 100
   OR abs(wrc_plus * 1.0 / pa - 100) > 0.5""" % {"league": LEAGUE})
none("a league-season whose batters' and pitchers' WAR are not 57 and 43 per cent of its pool", """
WITH pool AS (
  SELECT season_id, number > 16 AS second, sum(wins + losses) * (0.500 - 0.294) AS wins
  FROM league_slot WHERE team_file <> '' GROUP BY 1, 2),
b AS (SELECT %(league)s, sum(war) AS war FROM batting GROUP BY 1, 2),
p AS (SELECT %(league)s, sum(war) AS war FROM pitching GROUP BY 1, 2)
SELECT season_id, second, pool.wins, b.war, p.war FROM pool JOIN b USING (season_id, second)
  JOIN p USING (season_id, second)
WHERE abs(b.war / (0.57 * pool.wins) - 1) > 1e-9 OR abs(p.war / (0.43 * pool.wins) - 1) > 1e-9""" % {"league": LEAGUE})
checks.check(one("SELECT count(DISTINCT season_id || '-' || (team_number > 16)) FROM pitching WHERE fip IS NOT NULL")
             == (2 * SEASONS,), "figures in every league-season")
# The whole numbers are the unrounded figures' nearest, as OPS+ is worked
# out from the view's own on-base percentage and slugging average.
none("an OPS+ that is not its line's against its league's", """
WITH lg AS (SELECT %(league)s, sum(h + bb) * 1.0 / sum(ab + bb) AS obp,
                   sum(h + doubles + 2 * triples + 3 * hr) * 1.0 / sum(ab) AS slg FROM batting GROUP BY 1, 2)
SELECT b.season, b.team, b.name1, b.ops_plus, 100 * (b.obp / lg.obp + coalesce(b.slg, 0) / lg.slg - 1)
FROM batting b JOIN lg ON lg.season_id = b.season_id AND lg.second = (b.team_number > 16)
WHERE b.ab + b.bb > 0 AND abs(b.ops_plus - 100 * (b.obp / lg.obp + coalesce(b.slg, 0) / lg.slg - 1)) > 0.5 + 1e-9
   OR b.ab + b.bb = 0 AND b.ops_plus IS NOT NULL""" % {"league": LEAGUE})

# ---- Similar careers, from the site's careers.json ---------------------------------------


def similarity(a, b, role):
    """Bill James' similarity score of two careers, from their totals."""
    if role == "pitcher":
        def figures(c):
            p = c["totals"]["pitching"]
            decisions = p["wins"] + p["losses"]
            innings = p["outs"] / 3
            return [(p["wins"], 1), (p["losses"], 2), (p["wins"] / decisions if decisions else 0, .002),
                    (9 * p["earned_runs"] / innings, .02), (p["games"], 10), (p["games_started"], 20),
                    (p["complete_games"], 20), (innings, 50), (p["hits"], 50), (p["strikeouts"], 30),
                    (p["walks"], 10), (p["shutouts"], 5), (p["saves"], 3)]
    else:
        def figures(c):
            t = c["totals"]["batting"]
            bases = t["hits"] + t["doubles"] + 2 * t["triples"] + 3 * t["home_runs"]
            return [(t["at_bats"], 75), (t["runs"], 10), (t["hits"], 15), (t["doubles"], 5), (t["triples"], 4),
                    (t["home_runs"], 2), (t["runs_batted_in"], 10), (t["walks"], 25), (t["strikeouts"], 150),
                    (t["stolen_bases"], 20), (t["hits"] / t["at_bats"], .001), (bases / t["at_bats"], .002)]
    return 1000 - sum(abs(x - y) / unit for (x, unit), (y, _) in zip(figures(a), figures(b)))


if SITE is not None:
    site = os.path.join(work, "site")
    done = subprocess.run([SITE, "--archive", archive, "-o", site], capture_output=True, timeout=300)
    checks.check(done.returncode == 0, "the site of the ten seasons: %r" % done.stderr)
    with open(os.path.join(site, "careers.json"), encoding="utf-8") as f:
        careers = json.load(f)["careers"]
    by_id = {c["career_id"]: c for c in careers}
    checks.check(len(by_id) == len(careers) == one("SELECT count(*) FROM career")[0],
                 "careers.json: %d careers, %d ids" % (len(careers), len(by_id)))
    # Symmetric: a career listed with a score higher than the other's tenth
    # lists him back, with the same score; none is listed against himself
    # or one of another role.
    pairs = []
    for c in careers:
        for other in c["similar"]:
            o = by_id[other["career_id"]]
            pairs.append((c, o, other["score"]))
            back = {s["career_id"]: s["score"] for s in o["similar"]}
            checks.check(o is not c and o["compared_as"] == c["compared_as"] is not None,
                         "careers.json: %r listed for %r" % (o["career_id"], c["career_id"]))
            if len(o["similar"]) == 10 and other["score"] > min(back.values()):
                checks.check(back.get(c["career_id"]) == other["score"],
                             "careers.json: %r lists %r at %r, the other way %r" % (
                                 c["career_id"], o["career_id"], other["score"], back.get(c["career_id"])))
        checks.check(c["similar"] == sorted(c["similar"], key=lambda s: -s["score"]) and len(c["similar"]) <= 10,
                     "careers.json: %r's list out of order" % c["career_id"])
    compared = [c for c in careers if c["compared_as"]]
    checks.check(len(pairs) > 1000 and all(len(c["similar"]) == 10 for c in compared),
                 "careers.json: %d pairs" % len(pairs))
    # Twenty pairs at random, worked out again from the totals; and each of
    # their careers' ten the highest of all of his role's.
    rng = random.Random(int(os.environ.get("DW_SIMILAR_SEED", "29")))
    for c, o, score in rng.sample(pairs, 20):
        role = c["compared_as"]
        want = similarity(c, o, role)
        checks.check(abs(want - score) <= 0.05 + 1e-9 and abs(similarity(o, c, role) - want) < 1e-9,
                     "careers.json: %r and %r score %r, worked out %.4f" % (c["career_id"], o["career_id"], score,
                                                                           want))
        everyone = sorted((similarity(c, x, role) for x in compared if x is not c and x["compared_as"] == role),
                          reverse=True)
        listed = [s["score"] for s in c["similar"]]
        checks.check(len(listed) == 10 and all(abs(v - w) <= 0.05 + 1e-9 for v, w in zip(everyone, listed)),
                     "careers.json: %r's ten %r are not the highest %r" % (c["career_id"], listed, everyone[:10]))

sys.exit(checks.finish())
