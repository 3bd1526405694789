/*
 * Works out a season's figures, writes them as rows, and later checks the stored rows against
 * figures worked out afresh. Both sides pass through rows_of: store_figures inserts what it gives,
 * while figure_problems reads the tables back into the same maps and compares the two. Value keeps
 * a figure's kind beside its number, so that it comes back from SQLite as it went in. Binding and
 * reading go by position, so the four values in rows_of must stay in the column order of the
 * INSERT and SELECT texts.
 */
#include "archive/figures.h"

#include <array>
#include <map>
#include <optional>

#include "archive/rows.h"
#include "base/utf8.h"
#include "models/context.h"

namespace dw::archive {

namespace {

// The values a season's figures are kept as: the whole numbers as
// integers, the rest unrounded; NULL for none.
struct Value {
  enum class Kind { none, whole, real } kind = Kind::none;
  // Holds whole numbers too, which a double keeps exactly up to 2^53; it stays 0 for none, so two
  // empty values are equal.
  double figure = 0;
  // Compares kind and figure with no tolerance: a whole 3 is not a real 3.0, so a column must give
  // back the type that was bound.
  bool operator==(const Value&) const = default;
};
Value whole(const std::optional<double>& figure) {
  return figure ? Value{Value::Kind::whole, static_cast<double>(models::whole_number(*figure))} : Value{};
}
Value real(const std::optional<double>& figure) { return figure ? Value{Value::Kind::real, *figure} : Value{}; }

void bind(Statement& statement, int index, const Value& v) {
  if (v.kind == Value::Kind::none)
    statement.bind_null(index);
  else if (v.kind == Value::Kind::whole)
    statement.bind(index, static_cast<std::int64_t>(v.figure));
  else
    statement.bind_real(index, v.figure);
}

// The inverse of bind: the column's type decides the kind, and what is neither NULL nor an integer
// is taken as a real. Columns count from 0, where bind's parameters count from 1.
Value read(const Statement& row, int column) {
  switch (row.type(column)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return {Value::Kind::whole, static_cast<double>(row.integer(column))};
    default: return {Value::Kind::real, row.real(column)};
  }
}

// One player's row of each table, by team number and roster slot.
struct Rows {
  std::map<std::pair<int, int>, std::array<Value, 4>> batting;
  std::map<std::pair<int, int>, std::array<Value, 4>> pitching;  // outs as a whole number first
};

// Puts all leagues of the season into the same two maps, so team number and slot must be unique
// over the whole season: a second row of the same key would replace the first.
Rows rows_of(const Season& season) {
  Rows rows;
  models::SeasonFigures figures = models::season_figures(season);
  for (const models::LeagueSeason& league : figures.leagues) {
    for (const models::BatterSeason& b : league.batters)
      rows.batting[{b.row.player.team, b.row.player.slot}] = {whole(b.ops_plus), real(b.woba), whole(b.wrc_plus),
                                                              real(b.war)};
    for (const models::PitcherSeason& p : league.pitchers)
      rows.pitching[{p.row.player.team, p.row.player.slot}] = {
          Value{Value::Kind::whole, static_cast<double>(p.outs)}, whole(p.era_plus), real(p.fip), real(p.war)};
  }
  return rows;
}

}  // namespace

// Only inserts: rows the season already has are not cleared first, and a failure midway leaves the
// rows before it for the caller to undo.
Status store_figures(Database& db, std::int64_t id, const Season& season) {
  Result<Statement> batting = db.prepare(
      "INSERT INTO batting_figures (season_id, number, roster_slot, ops_plus, woba, wrc_plus, war) "
      "VALUES (?, ?, ?, ?, ?, ?, ?)");
  Result<Statement> pitching = db.prepare(
      "INSERT INTO pitching_figures (season_id, number, roster_slot, outs, era_plus, fip, war) "
      "VALUES (?, ?, ?, ?, ?, ?, ?)");
  if (!batting) return std::move(batting).failure();
  if (!pitching) return std::move(pitching).failure();
  Rows rows = rows_of(season);
  for (auto [table, statement] : {std::pair{&rows.batting, &*batting}, std::pair{&rows.pitching, &*pitching}})
    for (const auto& [who, values] : *table) {
      statement->bind(1, id).bind(2, std::int64_t{who.first}).bind(3, std::int64_t{who.second});
      // Parameters 1 to 3 are the key, so values[0] goes to the fourth and values[3] to the
      // seventh.
      for (int i = 0; i < 4; ++i) bind(*statement, 4 + i, values[static_cast<std::size_t>(i)]);
      if (Status done = statement->run(); !done) return done;
    }
  return {};
}

Status store_every_season_figures(Database& db) {
  Result<Statement> seasons = db.prepare("SELECT season_id, label FROM season");
  if (!seasons) return std::move(seasons).failure();
  for (;;) {
    Result<bool> row = seasons->step();
    if (!row) return std::move(row).failure();
    if (!*row) return {};
    Result<Season> season = read_season(db, seasons->integer(0), seasons->text(1));
    if (!season) return std::move(season).failure();
    // The outer query is still on its row here; the inserts go to other tables than the one it
    // reads, so they do not disturb its walk.
    if (Status stored = store_figures(db, seasons->integer(0), *season); !stored) return stored;
  }
}

Status figure_problems(Database& db, const models::StoredHistory& history, std::vector<std::string>& problems) {
  Result<Statement> ids = db.prepare("SELECT season_id FROM season WHERE label = ?");
  Result<Statement> batting = db.prepare(
      "SELECT number, roster_slot, ops_plus, woba, wrc_plus, war FROM batting_figures WHERE season_id = ?");
  Result<Statement> pitching = db.prepare(
      "SELECT number, roster_slot, outs, era_plus, fip, war FROM pitching_figures WHERE season_id = ?");
  for (Result<Statement>* s : {&ids, &batting, &pitching})
    if (!*s) return std::move(*s).failure();
  for (const models::LabelledSeason& season : history.seasons) {
    Result<bool> found = ids->bind(1, season.label).step();
    if (!found) return std::move(found).failure();
    // The id is taken before the reset, which ends the row; a label without a row is passed over
    // and adds no problem.
    std::int64_t id = *found ? ids->integer(0) : 0;
    ids->reset();
    if (!*found) continue;
    Rows want = rows_of(season.set), have;
    for (auto [table, statement] : {std::pair{&have.batting, &*batting}, std::pair{&have.pitching, &*pitching}}) {
      statement->bind(1, id);
      for (;;) {
        Result<bool> row = statement->step();
        if (!row) return std::move(row).failure();
        if (!*row) break;
        std::array<Value, 4>& values = (*table)[{static_cast<int>(statement->integer(0)),
                                                 static_cast<int>(statement->integer(1))}];
        for (int i = 0; i < 4; ++i) values[static_cast<std::size_t>(i)] = read(*statement, 2 + i);
      }
      statement->reset();
    }
    // Comparing whole maps catches a missing row, an extra row and a changed value alike; a season
    // gets one line however many differ.
    if (want.batting != have.batting || want.pitching != have.pitching)
      problems.push_back("season '" + shown_on_terminal(season.label) +
                         "': its figures against the league are not those its files give");
  }
  return {};
}

}  // namespace dw::archive
