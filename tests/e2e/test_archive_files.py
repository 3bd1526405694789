"""Archives that are not what they seem, against every command. Each kind of
file in turn (another program's database, a newer schema, one cut short, a
damaged page, a huge sparse file, rows out of range, a trigger, a view in a
table's place, write-ahead log mode and a log beside the file, a stale
journal, a journal that is a link, a folder, a FIFO, devices, links and hard
links) goes to add, add --replace, list, remove, check and dugoutwise-site
--archive: each refuses what it must, with a message that says what is
wrong, and no byte of the file or beside it changes. Then an archive of the
version before is brought up to date by its first open, killed at chosen
moments: each time it is as it was or whole at the new version, and opens.

    test_archive_files.py ARCHIVE DEMO SCHEMA SITE    (SITE: - where not built)
"""

import atexit
import hashlib
import json
import os
import re
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Checks, call_counts, killed_at  # noqa: E402

ARCHIVE, DEMO, SCHEMA = (os.path.abspath(p) for p in sys.argv[1:4])
with open(SCHEMA) as schema_file:
    LATEST = max(int(v) for v in re.findall(r"^-- version ([0-9]+)$", schema_file.read(), re.M))
SITE = None if sys.argv[4] == "-" else os.path.abspath(sys.argv[4])
# The schema's latest version, as its file numbers its parts.
with open(SCHEMA) as f:
    LATEST = max(int(n) for n in re.findall(r"^-- version (\d+)$", f.read(), re.M))
checks = Checks()
work = tempfile.mkdtemp(prefix="dw-archive-files-")
atexit.register(shutil.rmtree, work, True)


def path(*names):
    return os.path.join(work, *names)


def run(program, *args, cwd=work):
    # The timeout only guards against a hang.
    done = subprocess.run([program, *args], cwd=cwd, capture_output=True, timeout=60)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def league(k, through=None):
    """Season k's folder, at its end or as it stood after day `through`."""
    folder = path("season-%d" % k + ("-%s" % through if through else ""))
    if not os.path.exists(folder):
        days = ["--through", through] if through else []
        subprocess.run([DEMO, "--season", str(k), *days, folder], check=True, capture_output=True)
    return folder


def sql(archive, statements):
    """Runs `statements` on `archive` as another program would."""
    db = sqlite3.connect(archive, isolation_level=None)
    try:
        db.executescript(statements)
    finally:
        db.close()


def state(folder):
    """Every entry under `folder`, a file by its size, time and bytes (the
    first 64 MiB of a larger one), a link by where it leads."""
    found = {}
    for root, dirs, names in os.walk(folder):
        for name in dirs + names:
            entry = os.path.join(root, name)
            info = os.lstat(entry)
            if os.path.islink(entry):
                found[entry] = ("link", os.readlink(entry))
            elif os.path.isfile(entry):
                with open(entry, "rb") as f:
                    digest = hashlib.sha256(f.read(64 << 20)).hexdigest()
                found[entry] = ("file", info.st_size, info.st_mtime_ns, digest)
            else:
                found[entry] = ("other", info.st_mode)
    return found


for k in (1, 2, 3):
    league(k)
base = path("base.db")
for k in (1, 2):
    status, _, err = run(ARCHIVE, base, "add", str(1986 + k), league(k))
    checks.check(status == 0, "add %d: %r" % (k, err))
page_size = 4096
with sqlite3.connect(base) as db:
    page_size = db.execute("PRAGMA page_size").fetchone()[0]


def copy_of_base(folder):
    target = os.path.join(folder, "league.db")
    shutil.copy(base, target)
    return target


def smashed_schema(folder):
    # The schema's page, past the file's header: every command reads it.
    target = copy_of_base(folder)
    with open(target, "r+b") as f:
        f.seek(100)
        f.write(b"\xfe\xef" * 40)
    return target


def with_sql(statements):
    def make(folder):
        target = copy_of_base(folder)
        sql(target, statements)
        return target
    return make


def other_program(folder):
    target = os.path.join(folder, "notes.db")
    sql(target, "CREATE TABLE notes (line TEXT); INSERT INTO notes VALUES ('mine');")
    return target


def our_mark_other_schema(folder):
    target = os.path.join(folder, "marked.db")
    sql(target, "PRAGMA application_id = 1148544887; PRAGMA user_version = %d; CREATE TABLE notes (line TEXT);"
        % LATEST)
    return target


def cut_short(folder):
    target = copy_of_base(folder)
    os.truncate(target, os.path.getsize(target) // 2 // page_size * page_size)
    return target


def sparse(folder):
    target = copy_of_base(folder)
    os.truncate(target, 100 << 30)  # 100 GiB, nearly all of it holes
    return target


def wal_mode(folder):
    target = copy_of_base(folder)
    db = sqlite3.connect(target)
    db.execute("PRAGMA journal_mode = WAL")
    db.close()
    return target


def wal_beside(folder):
    # A log another database wrote, left where SQLite would read it.
    other = os.path.join(folder, "other", "w.db")
    os.mkdir(os.path.dirname(other))
    db = sqlite3.connect(other, isolation_level=None)
    db.execute("PRAGMA journal_mode = WAL")
    db.execute("CREATE TABLE t (x)")
    db.execute("INSERT INTO t VALUES (1)")
    target = copy_of_base(folder)
    shutil.copy(other + "-wal", target + "-wal")
    db.close()
    shutil.rmtree(os.path.dirname(other))
    return target


def journal_of(first_page, pages, page_size):
    """A rollback journal as SQLite writes it: a header of a sector, then
    the first page as it was, between its number and its checksum."""
    nonce = 0x2468ACE0
    header = bytes.fromhex("d9d505f920a163d7") + struct.pack(">IIIII", 1, nonce, pages, 512, page_size)
    checksum = (nonce + sum(first_page[i] for i in range(page_size - 200, 0, -200))) & 0xFFFFFFFF
    return header.ljust(512, b"\0") + struct.pack(">I", 1) + first_page + struct.pack(">I", checksum)


def stale_journal(folder):
    # The first page as it was two changes ago, as a writer stopped then
    # would have left it.
    target = copy_of_base(folder)
    with open(target, "rb") as f:
        first_page = f.read(page_size)
    pages = os.path.getsize(target) // page_size
    for args in (("add", "1989", league(3)), ("remove", "1989")):
        status, _, err = run(ARCHIVE, target, *args)
        checks.check(status == 0, "stale journal: %s: %r" % (args[0], err))
    with open(target + "-journal", "wb") as f:
        f.write(journal_of(first_page, pages, page_size))
    return target


outside = path("outside")
os.mkdir(outside)
victim = os.path.join(outside, "victim.txt")
with open(victim, "w") as f:
    f.write("not yours\n")
outside_archive = os.path.join(outside, "history.db")
shutil.copy(base, outside_archive)


def journal_link(folder):
    target = copy_of_base(folder)
    os.symlink(victim, target + "-journal")
    return target


def folder_itself(folder):
    target = os.path.join(folder, "league.db")
    os.mkdir(target)
    return target


def fifo(folder):
    target = os.path.join(folder, "league.db")
    os.mkfifo(target)
    return target


def link_to(where):
    def make(folder):
        target = os.path.join(folder, "league.db")
        os.symlink(where, target)
        return target
    return make


def hard_link(folder):
    target = copy_of_base(folder)
    os.link(target, os.path.join(folder, "another-name.db"))
    return target


COMMANDS = ["add", "replace", "update", "list", "remove", "check", "site"]
WRITERS = {"add", "replace", "update", "remove"}
# Each kind: how to make it in a folder, what the refusal says after the
# file's name, and the commands that go through (those that do not read what
# is wrong); a writer that goes through may write.
KINDS = [
    ("another program's", other_program, "not a Dugoutwise archive (another program's)", set()),
    ("our mark, another schema", our_mark_other_schema,
     "its schema is not one dugoutwise-archive made (version %d): a table 'notes' that it has not" % LATEST, set()),
    ("a newer schema", with_sql("PRAGMA user_version = %d" % (LATEST + 1)),
     "made by a newer dugoutwise-archive (schema version %d;" % (LATEST + 1), set()),
    ("cut short", cut_short, "damaged: ", set()),
    ("a damaged page", smashed_schema, "damaged: ", set()),
    ("a huge sparse file", sparse, "damaged: %d bytes, where its header counts" % (100 << 30), set()),
    ("rows out of range", with_sql("UPDATE player SET hist_runs = 1000 WHERE season_id = 2"), "damaged: ", {"list"}),
    ("a trigger", with_sql("CREATE TRIGGER t AFTER INSERT ON season BEGIN "
                           "DELETE FROM season WHERE season_id <> new.season_id; END"),
     "its schema is not one dugoutwise-archive made (version %d): a trigger 't' that it has not" % LATEST, set()),
    ("a view in a table's place",
     with_sql("ALTER TABLE season RENAME TO season_was; CREATE VIEW season AS WITH RECURSIVE r(i) AS "
              "(SELECT 1 UNION ALL SELECT i + 1 FROM r) SELECT i AS season_id, '' AS label, '' AS added, "
              "'' AS sort_key FROM r"),
     "its schema is not one dugoutwise-archive made (version %d): " % LATEST, set()),
    ("write-ahead log mode", wal_mode, "in write-ahead log mode", set()),
    ("a log beside it", wal_beside, "a write-ahead log ", set()),
    ("a stale journal", stale_journal, "its journal ", set()),
    ("a journal that is a link", journal_link, "its journal ", set()),
    ("a folder", folder_itself, "Is a directory", set()),
    ("a FIFO", fifo, "not a Dugoutwise archive (a FIFO)", set()),
    ("a link to an archive", link_to(outside_archive), "a symbolic link; ", set()),
    ("a link that leads nowhere", link_to(os.path.join(outside, "not-there.db")), "a symbolic link; ", set()),
    ("a hard link", hard_link, "it has other names (hard links)", {"list", "check", "site"}),
]


def command_line(command, archive, out):
    if command == "site":
        return [SITE, "--archive", archive, "-o", out], "dugoutwise-site"
    args = {"add": ["add", "1989", league(3)], "replace": ["add", "--replace", "1987", league(1)],
            "update": ["update", "1988", league(2, "200")],
            "list": ["list"], "remove": ["remove", "1987"], "check": ["check"]}[command]
    return [ARCHIVE, archive, *args], "dugoutwise-archive"


def refused(kind, command, archive, reason, folder, out):
    line, program = command_line(command, archive, out)
    status, stdout, stderr = run(*line)
    expected = "%s: %s: %s" % (program, archive, reason)
    # check tells what a damaged page is in SQLite's words.
    if command == "check" and reason.startswith("damaged"):
        expected = "%s: %s: " % (program, archive)
    checks.check(status == 1 and stdout == "" and stderr.startswith(expected),
                 "%s, %s: %r %r %r" % (kind, command, status, stdout, stderr))
    checks.check(not os.path.exists(out), "%s, %s: a site was made" % (kind, command))


number = 0
for kind, make, reason, go_through in KINDS:
    for command in COMMANDS:
        if command == "site" and SITE is None:
            continue
        number += 1
        folder = path("case-%d" % number)
        os.mkdir(folder)
        archive = make(folder)
        out = path("site-%d" % number)
        before, outside_before = state(folder), state(outside)
        if command in go_through:
            line, _ = command_line(command, archive, out)
            status, _, err = run(*line)
            checks.check(status == 0, "%s, %s: %r" % (kind, command, err))
            if command in WRITERS:
                continue
        else:
            refused(kind, command, archive, reason, folder, out)
        checks.check(state(folder) == before, "%s, %s: the folder changed" % (kind, command))
        checks.check(state(outside) == outside_before, "%s, %s: a file outside changed" % (kind, command))
        shutil.rmtree(folder)
        shutil.rmtree(out, True)

# Devices are never opened as archives, nor written.
for device in ("/dev/null", "/dev/zero"):
    for command in COMMANDS:
        if command == "site" and SITE is None:
            continue
        refused(device, command, device, "not a Dugoutwise archive (a character device)", None, path("site-device"))

# ---- An archive of the version before, brought up to date ----------------------------


def sections(schema):
    """The schema file's part for each version, by its number."""
    parts = re.split(r"\n-- version (\d+)\n", schema)
    return {int(parts[i]): parts[i + 1] for i in range(1, len(parts), 2)}


def version_3_archive(target, source):
    """`source`'s seasons as the version before careers kept them."""
    with open(SCHEMA) as f:
        parts = sections(f.read())
    db = sqlite3.connect(target, isolation_level=None)
    for v in (1, 2, 3):
        db.executescript(parts[v])
    db.execute("ATTACH ? AS now", (source,))
    for table in ("season", "league", "league_slot", "division", "game", "team", "player", "pitcher", "lineup"):
        columns = [c[1] for c in db.execute("PRAGMA main.table_info(%s)" % table)]
        taken = ["coalesce(team_slot, -1)" if c == "team_slot" else c for c in columns]
        db.execute("INSERT INTO main.%s (%s) SELECT %s FROM now.%s" % (table, ", ".join(columns), ", ".join(taken),
                                                                    table))
    db.execute("DETACH now")
    db.close()


def content(archive):
    """Every row of every table, the times of adding left out, and the
    schema's version; None when SQLite finds the file unsound."""
    db = sqlite3.connect("file:%s?mode=rw" % archive, uri=True)
    try:
        if db.execute("PRAGMA integrity_check").fetchall() != [("ok",)]:
            return None
        rows = {}
        for (table,) in db.execute("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name").fetchall():
            columns = [c[1] for c in db.execute("PRAGMA table_info(%s)" % table) if c[1] != "added"]
            rows[table] = sorted(db.execute("SELECT %s FROM %s" % (", ".join(columns), table)).fetchall(), key=repr)
        rows["version"] = db.execute("PRAGMA user_version").fetchone()
        return rows
    finally:
        db.close()


three = path("three.db")
for k in (1, 2, 3):
    run(ARCHIVE, three, "add", str(1986 + k), league(k))
old = path("old.db")
version_3_archive(old, three)
was = content(old)
migrated = path("migrated.db")
shutil.copy(old, migrated)
status, out, err = run(ARCHIVE, migrated, "list")
now = content(migrated)
checks.check(status == 0 and [line.split("\t")[0] for line in out.splitlines()] == ["1987", "1988", "1989"]
             and now["version"] == (LATEST,) and was["version"] == (3,), "migration: %r %r" % (out, err))
# The program's own archive of the same seasons has the same rows.
checks.check(now == content(three), "a migrated archive differs from one made at the new version")


def migrated_again():
    """A fresh copy of the archive of the version before."""
    again = path("counted.db")
    shutil.copy(old, again)
    return again
# Its site is the same too, built from the careers the migration gave.
if SITE is not None:
    built = {}
    for name in (migrated, three):
        out_dir = path("site-of-" + os.path.basename(name))
        status, _, err = run(SITE, "--archive", name, "-o", out_dir)
        checks.check(status == 0, "site of %s: %r" % (name, err))
        built[name] = {os.path.relpath(e, out_dir): v[3] for e, v in state(out_dir).items() if v[0] == "file"}
        # Datasette's metadata names the database as Datasette does, by
        # the archive's file name.
        stem = os.path.splitext(os.path.basename(name))[0]
        metadata = json.loads(open(os.path.join(out_dir, "metadata.json"), "rb").read())
        metadata["databases"] = {"": metadata["databases"].pop(stem, None)}
        built[name]["metadata.json"] = metadata
        # So does the writer's record of what the site was made from, whose
        # key covers that metadata.
        built[name].pop(".dugoutwise-site-parts", None)
    checks.check(built[migrated] == built[three], "the migrated archive's site differs: %r" % sorted(
        p for p in built[three] if built[migrated].get(p) != built[three][p])[:5])

# kill -9 of the migration right before chosen calls, the same at every
# run: each of its syncs, its journal's removal (its commit), its first
# write and one halfway. The archive is as it was or whole; the program's
# next open rolls back what was left and brings the archive up to date.
counts, done = call_counts([ARCHIVE, migrated_again(), "list"], cwd=work)
outcomes = {"as it was": 0, "part way": 0, "whole": 0}
# Each version is brought in a transaction of its own: stopped between two,
# the archive is whole at the one before: version 4 has no figures yet, and
# version 5 no states.
part_way = [dict({table: rows for table, rows in now.items() if table not in later}, version=(version,))
            for version, later in ((4, {"batting_figures", "pitching_figures", "state"}), (5, {"state"}))]
victim_db = path("victim.db")
moments = [("sync", k) for k in range(1, counts["sync"] + 1)] + [
    ("unlink", 1), ("write", 1), ("write", max(1, counts["write"] // 2))]
for kind, n in moments:
    what = "kill -9 before %s %d of the migration" % (kind, n)
    for leftover in os.listdir(work):
        if leftover.startswith("victim"):
            os.remove(path(leftover))
    shutil.copy(old, victim_db)
    killed = subprocess.run([ARCHIVE, victim_db, "list"], cwd=work, capture_output=True, timeout=60,
                            env=killed_at(kind, n))
    checks.check(killed.returncode == -signal.SIGKILL, "%s: status %r" % (what, killed.returncode))
    found = content(victim_db)
    checks.check(found in (was, *part_way, now), "%s: %s" % (what, "unsound" if found is None else
                                                              "neither as it was, nor whole at a version"))
    outcomes["as it was" if found == was else "part way" if found in part_way else "whole"] += 1
    status, out, err = run(ARCHIVE, victim_db, "list")
    checks.check(status == 0 and out.count("\n") == 3 and content(victim_db) == now, "%s, the next open: %r" % (what, err))
checks.check(outcomes["as it was"] > 0, "kill -9 during a migration: %r" % outcomes)
print("kill -9 during a migration: %d as it was, %d part way, %d whole" % (
    outcomes["as it was"], outcomes["part way"], outcomes["whole"]))

sys.exit(checks.finish())
