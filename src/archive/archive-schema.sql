-- The schema of a Dugoutwise archive: the seasons of a league, each as the
-- league and team files held it, in one SQLite file.
--
-- dugoutwise-archive applies each version's part below in a transaction of
-- its own, in order, to bring an archive up to date; the last statement of
-- each part sets PRAGMA user_version to that version. Run whole through
-- sqlite3, this file makes an empty archive of the latest version:
--
--   sqlite3 league-history.db < archive-schema.sql
--
-- Names are kept twice: a *_raw BLOB holds the field's bytes as the program
-- read them (code page 437, the trailing zero bytes of the field left off),
-- and the TEXT column beside it holds the name as shown, up to its first
-- zero byte, with each byte as its code page 437 glyph in UTF-8.
--
-- A pair of figures (a batter's historical counts against left- and
-- right-handed pitchers; the two halves the file keeps for his season and
-- for a pitcher, which no report tells apart) is two columns, and a third,
-- generated column holds their sum as the reports count it: 16 bits,
-- wrapping around.

-- version 1
PRAGMA application_id = 1148544887;  -- 0x44756777, "Dugw"

-- A season, under the label its commissioner gave it.
CREATE TABLE season (
  season_id INTEGER PRIMARY KEY,
  label TEXT NOT NULL UNIQUE,
  added TEXT NOT NULL  -- when it was last added, UTC: 'YYYY-MM-DD HH:MM:SS'
) STRICT;

-- The two leagues of a season: 'a' read from dh.lgu, which plays with a
-- designated hitter, 'b' from nondh.lgu.
CREATE TABLE league (
  season_id INTEGER NOT NULL REFERENCES season ON DELETE CASCADE,
  league TEXT NOT NULL CHECK (league IN ('a', 'b')),
  name TEXT NOT NULL,
  name_raw BLOB NOT NULL,
  PRIMARY KEY (season_id, league)
) STRICT;

-- The 16 team slots of each league. A slot's number is the team list's:
-- 1 to 16 the slots 0 to 15 of league 'a', 17 to 32 those of league 'b'.
-- An empty team_file marks a slot without a team.
CREATE TABLE league_slot (
  season_id INTEGER NOT NULL REFERENCES season ON DELETE CASCADE,
  number INTEGER NOT NULL CHECK (number BETWEEN 1 AND 32),
  league TEXT NOT NULL GENERATED ALWAYS AS (CASE WHEN number <= 16 THEN 'a' ELSE 'b' END) VIRTUAL,
  slot INTEGER NOT NULL GENERATED ALWAYS AS ((number - 1) % 16) VIRTUAL,
  team_file TEXT NOT NULL,
  team_file_raw BLOB NOT NULL,
  team_name TEXT NOT NULL,
  team_name_raw BLOB NOT NULL,
  wins INTEGER NOT NULL,
  losses INTEGER NOT NULL,
  PRIMARY KEY (season_id, number)
) STRICT;

-- Each division's standing order: the team slot (0 to 15) at each place,
-- 1 the leader; the file holds 8 places whatever the division's size.
CREATE TABLE division (
  season_id INTEGER NOT NULL,
  league TEXT NOT NULL,
  division TEXT NOT NULL CHECK (division IN ('east', 'west')),
  place INTEGER NOT NULL CHECK (place BETWEEN 1 AND 8),
  team_slot INTEGER NOT NULL,
  PRIMARY KEY (season_id, league, division, place),
  FOREIGN KEY (season_id, league) REFERENCES league ON DELETE CASCADE
) STRICT;

-- The schedule: every game of a league, by day (0 is April 1, 213 October
-- 31) and by its place among the day's 8 game slots. `game` is the file's
-- byte; its halves name the first and the second team's slot.
CREATE TABLE game (
  season_id INTEGER NOT NULL,
  league TEXT NOT NULL,
  day INTEGER NOT NULL CHECK (day BETWEEN 0 AND 213),
  game_slot INTEGER NOT NULL CHECK (game_slot BETWEEN 0 AND 7),
  game INTEGER NOT NULL CHECK (game BETWEEN 1 AND 255),
  first_team INTEGER NOT NULL GENERATED ALWAYS AS (game >> 4) VIRTUAL,
  second_team INTEGER NOT NULL GENERATED ALWAYS AS (game & 15) VIRTUAL,
  PRIMARY KEY (season_id, league, day, game_slot),
  FOREIGN KEY (season_id, league) REFERENCES league ON DELETE CASCADE
) STRICT;

-- A team, read from the team file its league slot names.
CREATE TABLE team (
  season_id INTEGER NOT NULL,
  number INTEGER NOT NULL,
  name TEXT NOT NULL,
  name_raw BLOB NOT NULL,  -- the field's bytes as read, up to its first zero
  PRIMARY KEY (season_id, number),
  FOREIGN KEY (season_id, number) REFERENCES league_slot ON DELETE CASCADE
) STRICT;

-- The 30 roster slots of a team, every field of the player record. The
-- packed ratings keep their bytes: power_speed (power in the high 4 bits,
-- speed in the low), bunt_hitrun (bunting low, hit-and-run high),
-- range_arm (range high, arm low), injury_streak (injury low, streak
-- high), clutch (low 4 bits); throws 0 is left-handed, else right; bats'
-- high 4 bits 0 left, 1 right, else switch; positions P1 low, P2 high.
CREATE TABLE player (
  season_id INTEGER NOT NULL,
  number INTEGER NOT NULL,
  roster_slot INTEGER NOT NULL CHECK (roster_slot BETWEEN 0 AND 29),
  name1 TEXT NOT NULL,
  name2 TEXT NOT NULL,
  name1_raw BLOB NOT NULL,
  name2_raw BLOB NOT NULL,
  dl_days INTEGER NOT NULL,
  hist_runs INTEGER NOT NULL,
  hist_rbi INTEGER NOT NULL,
  hist_sb INTEGER NOT NULL,
  hist_cs INTEGER NOT NULL,
  hist_ab_vs_lhp INTEGER NOT NULL, hist_ab_vs_rhp INTEGER NOT NULL,
  hist_h_vs_lhp INTEGER NOT NULL, hist_h_vs_rhp INTEGER NOT NULL,
  hist_2b_vs_lhp INTEGER NOT NULL, hist_2b_vs_rhp INTEGER NOT NULL,
  hist_3b_vs_lhp INTEGER NOT NULL, hist_3b_vs_rhp INTEGER NOT NULL,
  hist_hr_vs_lhp INTEGER NOT NULL, hist_hr_vs_rhp INTEGER NOT NULL,
  hist_bb_vs_lhp INTEGER NOT NULL, hist_bb_vs_rhp INTEGER NOT NULL,
  hist_k_vs_lhp INTEGER NOT NULL, hist_k_vs_rhp INTEGER NOT NULL,
  season_runs INTEGER NOT NULL,
  season_rbi INTEGER NOT NULL,
  season_sb INTEGER NOT NULL,
  season_cs INTEGER NOT NULL,
  season_ab_vs_lhp INTEGER NOT NULL, season_ab_vs_rhp INTEGER NOT NULL,
  season_h_vs_lhp INTEGER NOT NULL, season_h_vs_rhp INTEGER NOT NULL,
  season_2b_vs_lhp INTEGER NOT NULL, season_2b_vs_rhp INTEGER NOT NULL,
  season_3b_vs_lhp INTEGER NOT NULL, season_3b_vs_rhp INTEGER NOT NULL,
  season_hr_vs_lhp INTEGER NOT NULL, season_hr_vs_rhp INTEGER NOT NULL,
  season_bb_vs_lhp INTEGER NOT NULL, season_bb_vs_rhp INTEGER NOT NULL,
  season_k_vs_lhp INTEGER NOT NULL, season_k_vs_rhp INTEGER NOT NULL,
  power_speed INTEGER NOT NULL,
  bunt_hitrun INTEGER NOT NULL,
  range_arm INTEGER NOT NULL,
  injury_streak INTEGER NOT NULL,
  clutch INTEGER NOT NULL,
  throws INTEGER NOT NULL,
  bats INTEGER NOT NULL,
  positions INTEGER NOT NULL,
  hist_ab INTEGER GENERATED ALWAYS AS (((hist_ab_vs_lhp + hist_ab_vs_rhp + 32768) & 65535) - 32768) VIRTUAL,
  hist_h INTEGER GENERATED ALWAYS AS (((hist_h_vs_lhp + hist_h_vs_rhp + 32768) & 65535) - 32768) VIRTUAL,
  hist_2b INTEGER GENERATED ALWAYS AS (((hist_2b_vs_lhp + hist_2b_vs_rhp + 32768) & 65535) - 32768) VIRTUAL,
  hist_3b INTEGER GENERATED ALWAYS AS (((hist_3b_vs_lhp + hist_3b_vs_rhp + 32768) & 65535) - 32768) VIRTUAL,
  hist_hr INTEGER GENERATED ALWAYS AS (((hist_hr_vs_lhp + hist_hr_vs_rhp + 32768) & 65535) - 32768) VIRTUAL,
  hist_bb INTEGER GENERATED ALWAYS AS (((hist_bb_vs_lhp + hist_bb_vs_rhp + 32768) & 65535) - 32768) VIRTUAL,
  hist_k INTEGER GENERATED ALWAYS AS (((hist_k_vs_lhp + hist_k_vs_rhp + 32768) & 65535) - 32768) VIRTUAL,
  season_ab INTEGER GENERATED ALWAYS AS (((season_ab_vs_lhp + season_ab_vs_rhp + 32768) & 65535) - 32768) VIRTUAL,
  season_h INTEGER GENERATED ALWAYS AS (((season_h_vs_lhp + season_h_vs_rhp + 32768) & 65535) - 32768) VIRTUAL,
  season_2b INTEGER GENERATED ALWAYS AS (((season_2b_vs_lhp + season_2b_vs_rhp + 32768) & 65535) - 32768) VIRTUAL,
  season_3b INTEGER GENERATED ALWAYS AS (((season_3b_vs_lhp + season_3b_vs_rhp + 32768) & 65535) - 32768) VIRTUAL,
  season_hr INTEGER GENERATED ALWAYS AS (((season_hr_vs_lhp + season_hr_vs_rhp + 32768) & 65535) - 32768) VIRTUAL,
  season_bb INTEGER GENERATED ALWAYS AS (((season_bb_vs_lhp + season_bb_vs_rhp + 32768) & 65535) - 32768) VIRTUAL,
  season_k INTEGER GENERATED ALWAYS AS (((season_k_vs_lhp + season_k_vs_rhp + 32768) & 65535) - 32768) VIRTUAL,
  PRIMARY KEY (season_id, number, roster_slot),
  FOREIGN KEY (season_id, number) REFERENCES team ON DELETE CASCADE
) STRICT;

-- The 12 pitching records of a team; record i is that of roster slot i.
-- hist_ip_tenths and season_ip_tenths are innings times ten; endurance is
-- in the high 4 bits of its byte.
CREATE TABLE pitcher (
  season_id INTEGER NOT NULL,
  number INTEGER NOT NULL,
  roster_slot INTEGER NOT NULL CHECK (roster_slot BETWEEN 0 AND 11),
  hist_w INTEGER NOT NULL,
  hist_l INTEGER NOT NULL,
  hist_g INTEGER NOT NULL,
  hist_cg INTEGER NOT NULL,
  hist_gs INTEGER NOT NULL,
  hist_sho INTEGER NOT NULL,
  hist_sv INTEGER NOT NULL,
  hist_ip_tenths INTEGER NOT NULL,
  hist_era_x100 INTEGER NOT NULL,
  hist_h_0 INTEGER NOT NULL, hist_h_1 INTEGER NOT NULL,
  hist_bb_0 INTEGER NOT NULL, hist_bb_1 INTEGER NOT NULL,
  hist_k_0 INTEGER NOT NULL, hist_k_1 INTEGER NOT NULL,
  hist_hr_0 INTEGER NOT NULL, hist_hr_1 INTEGER NOT NULL,
  season_w INTEGER NOT NULL,
  season_l INTEGER NOT NULL,
  season_g INTEGER NOT NULL,
  season_cg INTEGER NOT NULL,
  season_gs INTEGER NOT NULL,
  season_sho INTEGER NOT NULL,
  season_sv INTEGER NOT NULL,
  season_ip_tenths INTEGER NOT NULL,
  season_er INTEGER NOT NULL,
  season_h_0 INTEGER NOT NULL, season_h_1 INTEGER NOT NULL,
  season_bb_0 INTEGER NOT NULL, season_bb_1 INTEGER NOT NULL,
  season_k_0 INTEGER NOT NULL, season_k_1 INTEGER NOT NULL,
  season_hr_0 INTEGER NOT NULL, season_hr_1 INTEGER NOT NULL,
  endurance INTEGER NOT NULL,
  hist_h INTEGER GENERATED ALWAYS AS (((hist_h_0 + hist_h_1 + 32768) & 65535) - 32768) VIRTUAL,
  hist_bb INTEGER GENERATED ALWAYS AS (((hist_bb_0 + hist_bb_1 + 32768) & 65535) - 32768) VIRTUAL,
  hist_k INTEGER GENERATED ALWAYS AS (((hist_k_0 + hist_k_1 + 32768) & 65535) - 32768) VIRTUAL,
  hist_hr INTEGER GENERATED ALWAYS AS (((hist_hr_0 + hist_hr_1 + 32768) & 65535) - 32768) VIRTUAL,
  season_h INTEGER GENERATED ALWAYS AS (((season_h_0 + season_h_1 + 32768) & 65535) - 32768) VIRTUAL,
  season_bb INTEGER GENERATED ALWAYS AS (((season_bb_0 + season_bb_1 + 32768) & 65535) - 32768) VIRTUAL,
  season_k INTEGER GENERATED ALWAYS AS (((season_k_0 + season_k_1 + 32768) & 65535) - 32768) VIRTUAL,
  season_hr INTEGER GENERATED ALWAYS AS (((season_hr_0 + season_hr_1 + 32768) & 65535) - 32768) VIRTUAL,
  PRIMARY KEY (season_id, number, roster_slot),
  FOREIGN KEY (season_id, number, roster_slot) REFERENCES player ON DELETE CASCADE
) STRICT;

-- The manager's tables of a team, an entry a row: `list` is one of
-- rotation (11 entries), lineup_nodh_vs_lhp, lineup_nodh_vs_rhp,
-- lineup_dh_vs_lhp, lineup_dh_vs_rhp, fieldpos_nodh_vs_lhp,
-- fieldpos_nodh_vs_rhp, fieldpos_dh_vs_lhp, fieldpos_dh_vs_rhp (9 each),
-- bench_nodh_vs_lhp, bench_nodh_vs_rhp, bench_dh_vs_lhp, bench_dh_vs_rhp
-- (7 each) and reserve (5); `value` is the entry's byte, a roster slot or
-- a position code (255 in the rotation: an empty starter slot).
CREATE TABLE lineup (
  season_id INTEGER NOT NULL,
  number INTEGER NOT NULL,
  list TEXT NOT NULL,
  entry INTEGER NOT NULL,
  value INTEGER NOT NULL CHECK (value BETWEEN 0 AND 255),
  PRIMARY KEY (season_id, number, list, entry),
  FOREIGN KEY (season_id, number) REFERENCES team ON DELETE CASCADE
) STRICT;

PRAGMA user_version = 1;

-- version 2
-- The season order: labels by their numbers, so that "Season 9" comes
-- before "Season 10" and "1999" before "2000". dugoutwise-archive keeps the
-- key: each run of digits as its count of significant digits, in three
-- digits, then those digits ("Season 10" is "Season 00210"); ORDER BY
-- sort_key, label lists the seasons in season order.
ALTER TABLE season ADD COLUMN sort_key TEXT NOT NULL DEFAULT '';
CREATE INDEX season_order ON season (sort_key, label);

-- Every player of every season with his team and his ratings unpacked.
CREATE VIEW roster AS
SELECT s.label, s.sort_key, p.season_id, p.number, t.name AS team, p.roster_slot,
       p.name1, p.name2,
       CASE p.bats >> 4 WHEN 0 THEN 'L' WHEN 1 THEN 'R' ELSE 'S' END AS bats,
       CASE p.throws WHEN 0 THEN 'L' ELSE 'R' END AS throws,
       p.positions & 15 AS p1, p.positions >> 4 AS p2,
       p.power_speed >> 4 AS power, p.power_speed & 15 AS speed,
       p.bunt_hitrun & 15 AS bunting, p.bunt_hitrun >> 4 AS hit_and_run,
       p.range_arm >> 4 AS range, p.range_arm & 15 AS arm,
       p.injury_streak & 15 AS injury, p.injury_streak >> 4 AS streak,
       p.clutch & 15 AS clutch
FROM player p JOIN team t USING (season_id, number) JOIN season s USING (season_id);

PRAGMA user_version = 2;

-- version 3
-- A batter's season counts are kept as two halves whose sum is the
-- season's figure; unlike his historical ones they are not split by the
-- pitcher's hand, so they are named as a pitcher's halves are.
ALTER TABLE player RENAME COLUMN season_ab_vs_lhp TO season_ab_0;
ALTER TABLE player RENAME COLUMN season_ab_vs_rhp TO season_ab_1;
ALTER TABLE player RENAME COLUMN season_h_vs_lhp TO season_h_0;
ALTER TABLE player RENAME COLUMN season_h_vs_rhp TO season_h_1;
ALTER TABLE player RENAME COLUMN season_2b_vs_lhp TO season_2b_0;
ALTER TABLE player RENAME COLUMN season_2b_vs_rhp TO season_2b_1;
ALTER TABLE player RENAME COLUMN season_3b_vs_lhp TO season_3b_0;
ALTER TABLE player RENAME COLUMN season_3b_vs_rhp TO season_3b_1;
ALTER TABLE player RENAME COLUMN season_hr_vs_lhp TO season_hr_0;
ALTER TABLE player RENAME COLUMN season_hr_vs_rhp TO season_hr_1;
ALTER TABLE player RENAME COLUMN season_bb_vs_lhp TO season_bb_0;
ALTER TABLE player RENAME COLUMN season_bb_vs_rhp TO season_bb_1;
ALTER TABLE player RENAME COLUMN season_k_vs_lhp TO season_k_0;
ALTER TABLE player RENAME COLUMN season_k_vs_rhp TO season_k_1;

PRAGMA user_version = 3;

-- version 4
-- Who is who across the seasons. A career is one player's seasons, a
-- franchise one team's: dugoutwise-archive gives every player with a name
-- his career_id and every team its franchise_id at each add, replace and
-- remove, in the same transaction, by the rules below.
--
-- Two records of different seasons are the same player when their names
-- (both parts), batting side and throwing hand are the same, the later one
-- has historical figures, and those are the earlier one's historical
-- figures plus its season's (each count summed as the files sum it: held at
-- the field's limits, or wrapped around); the earlier record is his latest
-- season before. Where one record would continue several namesakes' careers,
-- or several records one career, none is taken and each begins a career.
--
-- A team continues the franchise whose latest team has the same team file
-- base name, letter case ignored; failing that, the one whose latest team
-- had the same name; else it begins a franchise. A franchise has one team a
-- season.
CREATE TABLE career (
  career_id INTEGER PRIMARY KEY,
  name1 TEXT NOT NULL,
  name2 TEXT NOT NULL,
  bats TEXT NOT NULL CHECK (bats IN ('L', 'R', 'S')),
  throws TEXT NOT NULL CHECK (throws IN ('L', 'R')),
  -- why the career begins where it does: the first of his name and hands;
  -- a newcomer, whose historical figures are all zero; figures that follow
  -- from no namesake's; or figures that follow from more than one, or that
  -- another's follow from too
  began TEXT NOT NULL CHECK (began IN ('first', 'newcomer', 'history_breaks', 'tie'))
) STRICT;
CREATE INDEX career_identity ON career (name1, name2, bats, throws);

CREATE TABLE franchise (
  franchise_id INTEGER PRIMARY KEY,
  team_file TEXT NOT NULL,  -- the base name of its first team's file
  name TEXT NOT NULL  -- its latest team's name, as the league file has it
) STRICT;

ALTER TABLE player ADD COLUMN career_id INTEGER REFERENCES career;
CREATE INDEX player_career ON player (career_id, season_id);
ALTER TABLE team ADD COLUMN franchise_id INTEGER REFERENCES franchise;
CREATE INDEX team_franchise ON team (franchise_id);

-- Each division's standing order: the team slot (0 to 15) at each place, 1
-- the leader, and NULL for an empty place (the file's -1); the file holds 8
-- places whatever the division's size, and any other byte is kept as it is.
ALTER TABLE division RENAME TO division_3;
CREATE TABLE division (
  season_id INTEGER NOT NULL,
  league TEXT NOT NULL,
  division TEXT NOT NULL CHECK (division IN ('east', 'west')),
  place INTEGER NOT NULL CHECK (place BETWEEN 1 AND 8),
  team_slot INTEGER CHECK (team_slot BETWEEN -128 AND 127 AND team_slot <> -1),
  PRIMARY KEY (season_id, league, division, place),
  FOREIGN KEY (season_id, league) REFERENCES league ON DELETE CASCADE
) STRICT;
INSERT INTO division SELECT season_id, league, division, place, nullif(team_slot, -1) FROM division_3;
DROP TABLE division_3;

-- The views below read without the files' codes. Positions are named as the
-- reports name them (P, C, 1B, 2B, 3B, SS, LF, CF, RF, DH, OF, IF, O/I,
-- C/O, C/I, C/3), hands by their letters, season_order numbers the seasons
-- from 1 in season order, and a team is named as its league file names it.
DROP VIEW roster;
CREATE VIEW roster AS
SELECT s.label, s.sort_key, p.season_id, p.number, t.name AS team, p.roster_slot,
       p.name1, p.name2,
       CASE p.bats >> 4 WHEN 0 THEN 'L' WHEN 1 THEN 'R' ELSE 'S' END AS bats,
       CASE p.throws WHEN 0 THEN 'L' ELSE 'R' END AS throws,
       trim(substr(' P  C 1B 2B 3B SS LF CF RF DH OF IF O/IC/OC/IC/3', 3 * (p.positions & 15) + 1, 3)) AS p1,
       trim(substr(' P  C 1B 2B 3B SS LF CF RF DH OF IF O/IC/OC/IC/3', 3 * (p.positions >> 4) + 1, 3)) AS p2,
       p.power_speed >> 4 AS power, p.power_speed & 15 AS speed,
       p.bunt_hitrun & 15 AS bunting, p.bunt_hitrun >> 4 AS hit_and_run,
       p.range_arm >> 4 AS range, p.range_arm & 15 AS arm,
       p.injury_streak & 15 AS injury, p.injury_streak >> 4 AS streak,
       p.clutch & 15 AS clutch
FROM player p JOIN team t USING (season_id, number) JOIN season s USING (season_id);

-- A batter's season: one row for each player of each season. The averages
-- are NULL without an at-bat (obp without a plate appearance); obp is
-- (h + bb) / (ab + bb), as the files keep no hit batsmen or sacrifice flies.
CREATE VIEW batting AS
SELECT *, obp + slg AS ops FROM (
  SELECT p.career_id, t.franchise_id, s.label AS season, s.season_order, p.season_id,
         p.number AS team_number, l.team_name AS team, p.roster_slot, p.name1, p.name2,
         CASE p.bats >> 4 WHEN 0 THEN 'L' WHEN 1 THEN 'R' ELSE 'S' END AS bats,
         trim(substr(' P  C 1B 2B 3B SS LF CF RF DH OF IF O/IC/OC/IC/3', 3 * (p.positions & 15) + 1, 3)) AS p1,
         trim(substr(' P  C 1B 2B 3B SS LF CF RF DH OF IF O/IC/OC/IC/3', 3 * (p.positions >> 4) + 1, 3)) AS p2,
         p.season_ab AS ab, p.season_runs AS r, p.season_h AS h, p.season_2b AS doubles,
         p.season_3b AS triples, p.season_hr AS hr, p.season_rbi AS rbi, p.season_bb AS bb,
         p.season_k AS k, p.season_sb AS sb, p.season_cs AS cs,
         p.season_h * 1.0 / nullif(p.season_ab, 0) AS avg,
         (p.season_h + p.season_bb) * 1.0 / nullif(p.season_ab + p.season_bb, 0) AS obp,
         (p.season_h + p.season_2b + 2 * p.season_3b + 3 * p.season_hr) * 1.0 / nullif(p.season_ab, 0) AS slg
  FROM player p JOIN team t USING (season_id, number) JOIN league_slot l USING (season_id, number)
  JOIN (SELECT season_id, label, row_number() OVER (ORDER BY sort_key, label) AS season_order FROM season) s
    USING (season_id)
  WHERE p.name1 <> '' OR p.name2 <> ''
);

-- A pitcher's season: one row for each player with a pitching record (the
-- first 12 roster slots) who is listed as a pitcher or pitched. ip is the
-- innings as the reports print them (the digit after the point a tenth of
-- an inning); era, whip and k9 are NULL without an inning.
CREATE VIEW pitching AS
SELECT *, er * 9 / nullif(ip, 0) AS era, (h + bb) / nullif(ip, 0) AS whip, k * 9 / nullif(ip, 0) AS k9 FROM (
  SELECT p.career_id, t.franchise_id, s.label AS season, s.season_order, p.season_id,
         p.number AS team_number, l.team_name AS team, p.roster_slot, p.name1, p.name2,
         CASE p.throws WHEN 0 THEN 'L' ELSE 'R' END AS throws,
         q.season_w AS w, q.season_l AS l, q.season_g AS g, q.season_gs AS gs, q.season_cg AS cg,
         q.season_sho AS sho, q.season_sv AS sv, q.season_ip_tenths / 10.0 AS ip, q.season_h AS h,
         q.season_hr AS hr, q.season_bb AS bb, q.season_k AS k, q.season_er AS er
  FROM pitcher q JOIN player p USING (season_id, number, roster_slot) JOIN team t USING (season_id, number)
  JOIN league_slot l USING (season_id, number)
  JOIN (SELECT season_id, label, row_number() OVER (ORDER BY sort_key, label) AS season_order FROM season) s
    USING (season_id)
  WHERE (p.name1 <> '' OR p.name2 <> '') AND ((p.positions & 15) = 0 OR q.season_g > 0)
);

-- Every player's ratings, each of 0 to 15; endurance is that of his
-- pitching record, NULL past the first 12 roster slots.
CREATE VIEW ratings AS
SELECT p.career_id, t.franchise_id, s.label AS season, s.season_order, p.season_id,
       p.number AS team_number, l.team_name AS team, p.roster_slot, p.name1, p.name2,
       CASE p.bats >> 4 WHEN 0 THEN 'L' WHEN 1 THEN 'R' ELSE 'S' END AS bats,
       CASE p.throws WHEN 0 THEN 'L' ELSE 'R' END AS throws,
       trim(substr(' P  C 1B 2B 3B SS LF CF RF DH OF IF O/IC/OC/IC/3', 3 * (p.positions & 15) + 1, 3)) AS p1,
       trim(substr(' P  C 1B 2B 3B SS LF CF RF DH OF IF O/IC/OC/IC/3', 3 * (p.positions >> 4) + 1, 3)) AS p2,
       p.power_speed >> 4 AS power, p.power_speed & 15 AS speed,
       p.bunt_hitrun & 15 AS bunting, p.bunt_hitrun >> 4 AS hit_and_run,
       p.range_arm >> 4 AS range, p.range_arm & 15 AS arm,
       p.injury_streak & 15 AS injury, p.injury_streak >> 4 AS streak,
       p.clutch & 15 AS clutch, q.endurance >> 4 AS endurance
FROM player p JOIN team t USING (season_id, number) JOIN league_slot l USING (season_id, number)
JOIN (SELECT season_id, label, row_number() OVER (ORDER BY sort_key, label) AS season_order FROM season) s
  USING (season_id)
LEFT JOIN pitcher q USING (season_id, number, roster_slot)
WHERE p.name1 <> '' OR p.name2 <> '';

PRAGMA user_version = 4;

-- version 5
-- Each season's figures against its league, the league whose file names
-- the player's team: worked out by dugoutwise-archive when the season is
-- added or replaced, from that season's files alone, as dugoutwise-site
-- works them out (its data page writes out each formula). OPS+, wRC+ and
-- ERA+ are whole numbers, halves away from zero; wOBA, FIP and WAR are kept
-- unrounded. Each is NULL where the figure has no divisor (no plate
-- appearance; no out; an ERA of 0 for ERA+) or the league has none of the
-- constants that set it (one without at-bats, outs or runs, or whose runs
-- BaseRuns cannot reach). They are estimates: the files hold no
-- hit-by-pitch, sacrifice flies, batters faced, unearned runs or park data.
CREATE TABLE batting_figures (
  season_id INTEGER NOT NULL,
  number INTEGER NOT NULL,
  roster_slot INTEGER NOT NULL,
  ops_plus INTEGER,
  woba REAL,
  wrc_plus INTEGER,
  war REAL,  -- at the plate: 0 without a plate appearance
  PRIMARY KEY (season_id, number, roster_slot),
  FOREIGN KEY (season_id, number, roster_slot) REFERENCES player ON DELETE CASCADE
) STRICT;

-- A pitching record's, where it is a pitcher's this season: listed as a
-- pitcher, or with games. outs are his innings as whole outs, as the
-- figures take them (IP = outs / 3).
CREATE TABLE pitching_figures (
  season_id INTEGER NOT NULL,
  number INTEGER NOT NULL,
  roster_slot INTEGER NOT NULL,
  outs INTEGER NOT NULL,
  era_plus INTEGER,
  fip REAL,
  war REAL,  -- on the mound
  PRIMARY KEY (season_id, number, roster_slot),
  FOREIGN KEY (season_id, number, roster_slot) REFERENCES pitcher ON DELETE CASCADE
) STRICT;

-- The views gain the figures, after the columns they had: batting its
-- ops_plus, woba, wrc_plus and war, pitching its outs, era_plus, fip and war.
DROP VIEW batting;
CREATE VIEW batting AS
SELECT b.*, b.obp + b.slg AS ops, f.ops_plus, f.woba, f.wrc_plus, f.war FROM (
  SELECT p.career_id, t.franchise_id, s.label AS season, s.season_order, p.season_id,
         p.number AS team_number, l.team_name AS team, p.roster_slot, p.name1, p.name2,
         CASE p.bats >> 4 WHEN 0 THEN 'L' WHEN 1 THEN 'R' ELSE 'S' END AS bats,
         trim(substr(' P  C 1B 2B 3B SS LF CF RF DH OF IF O/IC/OC/IC/3', 3 * (p.positions & 15) + 1, 3)) AS p1,
         trim(substr(' P  C 1B 2B 3B SS LF CF RF DH OF IF O/IC/OC/IC/3', 3 * (p.positions >> 4) + 1, 3)) AS p2,
         p.season_ab AS ab, p.season_runs AS r, p.season_h AS h, p.season_2b AS doubles,
         p.season_3b AS triples, p.season_hr AS hr, p.season_rbi AS rbi, p.season_bb AS bb,
         p.season_k AS k, p.season_sb AS sb, p.season_cs AS cs,
         p.season_h * 1.0 / nullif(p.season_ab, 0) AS avg,
         (p.season_h + p.season_bb) * 1.0 / nullif(p.season_ab + p.season_bb, 0) AS obp,
         (p.season_h + p.season_2b + 2 * p.season_3b + 3 * p.season_hr) * 1.0 / nullif(p.season_ab, 0) AS slg
  FROM player p JOIN team t USING (season_id, number) JOIN league_slot l USING (season_id, number)
  JOIN (SELECT season_id, label, row_number() OVER (ORDER BY sort_key, label) AS season_order FROM season) s
    USING (season_id)
  WHERE p.name1 <> '' OR p.name2 <> ''
) b LEFT JOIN batting_figures f
  ON f.season_id = b.season_id AND f.number = b.team_number AND f.roster_slot = b.roster_slot;

DROP VIEW pitching;
CREATE VIEW pitching AS
SELECT q.*, q.er * 9 / nullif(q.ip, 0) AS era, (q.h + q.bb) / nullif(q.ip, 0) AS whip, q.k * 9 / nullif(q.ip, 0) AS k9,
       f.outs, f.era_plus, f.fip, f.war FROM (
  SELECT p.career_id, t.franchise_id, s.label AS season, s.season_order, p.season_id,
         p.number AS team_number, l.team_name AS team, p.roster_slot, p.name1, p.name2,
         CASE p.throws WHEN 0 THEN 'L' ELSE 'R' END AS throws,
         q.season_w AS w, q.season_l AS l, q.season_g AS g, q.season_gs AS gs, q.season_cg AS cg,
         q.season_sho AS sho, q.season_sv AS sv, q.season_ip_tenths / 10.0 AS ip, q.season_h AS h,
         q.season_hr AS hr, q.season_bb AS bb, q.season_k AS k, q.season_er AS er
  FROM pitcher q JOIN player p USING (season_id, number, roster_slot) JOIN team t USING (season_id, number)
  JOIN league_slot l USING (season_id, number)
  JOIN (SELECT season_id, label, row_number() OVER (ORDER BY sort_key, label) AS season_order FROM season) s
    USING (season_id)
  WHERE (p.name1 <> '' OR p.name2 <> '') AND ((p.positions & 15) = 0 OR q.season_g > 0)
) q LEFT JOIN pitching_figures f
  ON f.season_id = q.season_id AND f.number = q.team_number AND f.roster_slot = q.roster_slot;

PRAGMA user_version = 5;

-- version 6
-- The states of each season as they were kept, one after the other:
-- dugoutwise-archive update keeps the season's folder as it stands after a
-- day. The season's rows above always hold its newest state, and the views,
-- the careers and the franchises mean that one. Each earlier state is kept
-- as `back`, what changes the state after it back into it, so that a season
-- kept every day takes little more room than its days' changes; the newest
-- state's `back` is NULL. `day` is the schedule day (0 April 1, 213 October
-- 31) through which every team's scheduled games are its wins and losses,
-- the first such day; NULL where the teams' won and lost fit no one day. A
-- season added at once has one state.
--
-- `back` is dugoutwise-archive's own: an image of a state is its teams'
-- count and numbers, then every field of the league and team files in the
-- files' order, numbers little-endian and texts with all their field's
-- bytes; a change is 'R' and runs of bytes, each a count of bytes alike, a
-- length and the bytes (counts as 7-bit groups, the low group first), or
-- 'W' and the image whole.
CREATE TABLE state (
  season_id INTEGER NOT NULL REFERENCES season ON DELETE CASCADE,
  seq INTEGER NOT NULL CHECK (seq >= 1),  -- 1 the first kept, in the order kept
  day INTEGER CHECK (day BETWEEN 0 AND 213),
  added TEXT NOT NULL,  -- when it was kept, UTC: 'YYYY-MM-DD HH:MM:SS'
  back BLOB,
  PRIMARY KEY (season_id, seq)
) STRICT;
INSERT INTO state (season_id, seq, day, added, back) SELECT season_id, 1, NULL, added, NULL FROM season;

PRAGMA user_version = 6;
