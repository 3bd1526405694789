// The archive on real SQLite files: what the readers read comes back from it
// exactly; replace keeps a season's place and remove leaves nothing behind;
// seasons come in season order; an older archive is brought up to date.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>

#include "archive/archive.h"
#include "archive/order.h"
#include "archive/schema.h"
#include "archive/season.h"
#include "archive/sqlite.h"
#include "fixture.h"
#include "writer.h"

namespace dw::archive {
namespace {

namespace fs = std::filesystem;

// The demo league's files, with the corners the format allows worked in:
// bytes after a name's zero byte (kept in memory by the league and team
// name reads), names that fill their fields, code page 437 letters, counts
// of every sign, and a team file that ends inside its lineup tables.
std::vector<SeasonFile> awkward_season() {
  std::vector<SeasonFile> files = season_files(make_demo_season());
  ByteBuilder dh(files[0].bytes);
  dh.text(2, 8, std::string("Atl\0junk", 8));        // league name, then bytes after its zero
  dh.text(225, 14, "Fourteen chars");               // a team name that fills its field
  dh.u8(2784, 0xF6).u8(2800, 0x80).u8(2768 + 7, 0xFF);  // -10 wins, -128 losses, place -1
  files[0].bytes = dh.bytes();
  ByteBuilder team(files[2].bytes);
  team.text(0, 20, std::string("Bears\0garbage-bytes!", 20));
  team.text(20, 12, "M\x81ller\xE1").text(32, 11, "Tenletters!");  // "Müllerß", and no zero byte
  team.pair(20 + 30, -2, 30000).u8(20 + 24, 255).u8(20 + 75, 200);
  team.i16(kPitchersOffset + 8, 65535);
  files[2].bytes = team.bytes();
  files[3].bytes.resize(kLineupOffset + 10);  // the rest of the lineup tables stay zero
  return files;
}

// Two leagues alike byte for byte: every number through the writer, which
// puts each field at its offset, and every text field's whole slot, since
// the writer stops at a zero byte and the readers keep what follows it.
void expect_same_league(const LeagueData& want, const LeagueData& got, const char* which) {
  SCOPED_TRACE(which);
  EXPECT_EQ(encode_league(want), encode_league(got));
  EXPECT_EQ(0, std::memcmp(want.name, got.name, sizeof want.name));
  EXPECT_EQ(0, std::memcmp(want.team_file, got.team_file, sizeof want.team_file));
  EXPECT_EQ(0, std::memcmp(want.team_name, got.team_name, sizeof want.team_name));
  for (int d = 0; d < kScheduleDays; ++d) {
    EXPECT_STREQ(want.schedule[d].month, got.schedule[d].month);
    EXPECT_EQ(want.schedule[d].day, got.schedule[d].day);
  }
}

void expect_same_team(const TeamData& want, const TeamData& got) {
  EXPECT_EQ(encode_team(want), encode_team(got));
  EXPECT_EQ(0, std::memcmp(want.team_name, got.team_name, sizeof want.team_name));
  for (int r = 0; r < kRosterSlots; ++r) {
    EXPECT_EQ(0, std::memcmp(want.players[r].name1, got.players[r].name1, sizeof want.players[r].name1)) << r;
    EXPECT_EQ(0, std::memcmp(want.players[r].name2, got.players[r].name2, sizeof want.players[r].name2)) << r;
  }
}

void expect_same_season(const Season& want, const Season& got) {
  expect_same_league(want.a, got.a, "league a");
  expect_same_league(want.b, got.b, "league b");
  ASSERT_EQ(want.teams.size(), got.teams.size());
  for (std::size_t t = 0; t < want.teams.size(); ++t) {
    SCOPED_TRACE("team " + std::to_string(want.teams[t].number));
    EXPECT_EQ(want.teams[t].number, got.teams[t].number);
    expect_same_team(want.teams[t].data, got.teams[t].data);
  }
}

std::vector<std::string> labels(Archive& archive) {
  std::vector<std::string> out;
  Result<std::vector<SeasonEntry>> seasons = archive.seasons();
  EXPECT_TRUE(seasons.ok()) << (seasons.ok() ? "" : seasons.failure().what);
  if (seasons)
    for (const SeasonEntry& entry : *seasons) out.push_back(entry.label);
  return out;
}

std::string text_query(Database& db, const std::string& sql) {
  Result<Statement> query = db.prepare(sql);
  EXPECT_TRUE(query.ok()) << sql;
  if (!query) return {};
  Result<bool> row = query->step();
  return row.ok() && *row ? query->text(0) : "(no row)";
}

TEST(Archive, GivesBackTheRecordsTheReadersRead) {
  TempFolder temp;
  write_season(temp / "league", awkward_season());
  Result<Season> read = load_season(temp / "league");
  ASSERT_TRUE(read.ok()) << read.failure().what;
  ASSERT_EQ(read->teams.size(), 26u);
  ASSERT_TRUE(add_season(temp / "history.db", "1987", *read, false).ok());

  Result<Archive> archive = Archive::open(temp / "history.db", Archive::Access::write);
  ASSERT_TRUE(archive.ok()) << archive.failure().what;
  Result<Season> back = archive->season("1987");
  ASSERT_TRUE(back.ok()) << back.failure().what;
  expect_same_season(*read, *back);

  // The names are also there as text, with the code page's glyphs.
  Database& db = archive->database();
  EXPECT_EQ(text_query(db, "SELECT name1 || '/' || name2 FROM player WHERE number = 1 AND roster_slot = 0"),
            "Müllerß/Tenletters!");
  // The reader keeps a text up to its first zero byte: what follows it in
  // the field is not the name's.
  EXPECT_EQ(text_query(db, "SELECT name || '/' || hex(name_raw) FROM team WHERE number = 1"),
            "Bears/" "4265617273");
  EXPECT_EQ(text_query(db, "SELECT hist_ab || ' ' || season_runs FROM player WHERE number = 1 AND roster_slot = 0"),
            "29998 -56");
}

TEST(Archive, ReplaceKeepsTheSeasonsPlaceAndRemoveLeavesNoRow) {
  TempFolder temp;
  std::string path = temp / "history.db";
  Season first = *load_season((write_season(temp / "a", season_files(make_demo_season())), temp / "a"));
  Season other = *load_season((write_season(temp / "b", season_files(make_demo_season(2024))), temp / "b"));
  for (const char* label : {"1987", "1988", "1989"}) ASSERT_TRUE(add_season(path, label, first, false).ok());

  Result<Added> again = add_season(path, "1988", other, false);
  ASSERT_FALSE(again.ok());
  EXPECT_EQ(again.failure().what, path + ": season '1988' is there already; --replace replaces it");
  ASSERT_TRUE(add_season(path, "1988", other, true).ok());

  Result<Archive> archive = Archive::open(path, Archive::Access::write);
  ASSERT_TRUE(archive.ok());
  EXPECT_EQ(labels(*archive), (std::vector<std::string>{"1987", "1988", "1989"}));
  EXPECT_EQ(text_query(archive->database(), "SELECT group_concat(season_id) FROM season"), "1,2,3");
  expect_same_season(other, *archive->season("1988"));
  expect_same_season(first, *archive->season("1989"));

  for (const char* label : {"1987", "1988", "1989"}) ASSERT_TRUE(archive->remove(label).ok());
  Status missing = archive->remove("1988");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.failure().what, path + ": no season '1988'");
  for (const char* table : {"season", "league", "league_slot", "division", "game", "team", "player", "pitcher", "lineup"})
    EXPECT_EQ(text_query(archive->database(), std::string("SELECT count(*) FROM ") + table), "0") << table;
}

TEST(Archive, ForeignKeysHoldOnEveryConnection) {
  TempFolder temp;
  Season season = *load_season((write_season(temp / "a", season_files(make_demo_season())), temp / "a"));
  ASSERT_TRUE(add_season(temp / "history.db", "1987", season, false).ok());
  Result<Archive> archive = Archive::open(temp / "history.db", Archive::Access::write);
  ASSERT_TRUE(archive.ok());
  // A team of a slot no season has is refused, not stored as an orphan.
  Status orphan = archive->database().exec("INSERT INTO team (season_id, number, name, name_raw) VALUES (9, 1, '', x'')");
  ASSERT_FALSE(orphan.ok());
  EXPECT_NE(orphan.failure().what.find("FOREIGN KEY constraint failed"), std::string::npos) << orphan.failure().what;
}

TEST(SeasonOrder, NumbersInLabelsCountAsNumbers) {
  const std::vector<std::string> in_order = {
      "007", "7", "9", "10", "99", "100", "1999", "1999b", "2000", "2000-01", "2000-2", "2000-10",
      "Season 9", "Season 10", "Season 10 (replay)", "Season 100", "Spring", "spring", "Über"};
  std::vector<std::string> shuffled = in_order;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  std::sort(shuffled.begin(), shuffled.end(), [](const std::string& a, const std::string& b) {
    return std::pair(season_sort_key(a), a) < std::pair(season_sort_key(b), b);
  });
  EXPECT_EQ(shuffled, in_order);
  // A label of the most digits still orders by its number.
  EXPECT_LT(season_sort_key(std::string(99, '9')), season_sort_key("1" + std::string(99, '0')));
}

TEST(SeasonOrder, LabelsThatCannotNameASeason) {
  struct Case {
    std::string label;
    bool allowed;
  };
  const Case cases[] = {{"1987", true},          {"Season 9 — replay", true},  {"", false},
                        {"two\nlines", false},   {"tab\there", false},         {"del\x7f", false},
                        {"\xC3", false},         {"\xC0\xAF", false},          {"\xED\xA0\x80", false},
                        // C1 controls: U+0085 (next line), U+009B (a sequence's start); U+00A0 is text.
                        {"\xC2\x85x", false},    {"\xC2\x9B" "2J", false},       {"\xC2\xA0", true},
                        {std::string(100, 'x'), true}, {std::string(101, 'x'), false}};
  for (const Case& c : cases) EXPECT_EQ(!label_problem(c.label).has_value(), c.allowed) << c.label;
}

// An archive of schema version 1, made by this test as that version made
// them, comes up to date on open: the order key filled for its seasons,
// the season halves renamed.
TEST(Migration, AVersionOneArchiveIsBroughtUpToDate) {
  TempFolder temp;
  std::string path = temp / "old.db";
  {
    Result<Database> db = Database::open(path, true);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(migrate(*db, 1).ok());
    ASSERT_TRUE(db->exec("INSERT INTO season (label, added) VALUES "
                         "('Season 10', '2020-01-01 00:00:00'), ('Season 9', '2019-01-01 00:00:00')")
                    .ok());
    EXPECT_EQ(*db->integer("PRAGMA user_version"), 1);
  }
  Result<Archive> archive = Archive::open(path, Archive::Access::write);
  ASSERT_TRUE(archive.ok()) << archive.failure().what;
  EXPECT_EQ(*archive->database().integer("PRAGMA user_version"), latest_version());
  EXPECT_EQ(labels(*archive), (std::vector<std::string>{"Season 9", "Season 10"}));
  EXPECT_EQ(text_query(archive->database(), "SELECT group_concat(sort_key, '|') FROM (SELECT sort_key FROM season ORDER BY season_id)"),
            "Season 00210|Season 0019");
  EXPECT_EQ(text_query(archive->database(), "SELECT count(*) FROM roster"), "0");
  // A batter's season halves are named as halves, not as splits by hand.
  EXPECT_EQ(text_query(archive->database(),
                       "SELECT group_concat(name, ' ') FROM pragma_table_xinfo('player') WHERE name LIKE 'season_hr%'"),
            "season_hr_0 season_hr_1 season_hr");
}

TEST(Migration, AnArchiveOfANewerSchemaIsRefusedUntouched) {
  TempFolder temp;
  std::string path = temp / "new.db";
  {
    Result<Database> db = Database::open(path, true);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(migrate(*db, latest_version()).ok());
    ASSERT_TRUE(db->exec("PRAGMA user_version = " + std::to_string(latest_version() + 1)).ok());
  }
  auto before = fs::last_write_time(path);
  Result<Archive> archive = Archive::open(path, Archive::Access::write);
  ASSERT_FALSE(archive.ok());
  EXPECT_NE(archive.failure().what.find("made by a newer dugoutwise-archive"), std::string::npos);
  EXPECT_EQ(fs::last_write_time(path), before);
}

}  // namespace
}  // namespace dw::archive
