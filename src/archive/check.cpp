// The whole archive checked, on demand: every page as SQLite reads it, every
// foreign key, the careers and franchises as the rules give them, and every
// state kept of each season.
#include <array>
#include <limits>
#include <map>

#include "archive/archive.h"
#include "archive/figures.h"
#include "archive/identities.h"
#include "archive/states.h"
#include "base/cp437.h"
#include "base/utf8.h"

namespace dw::archive {

namespace {

// The problems a query's rows tell, each row as `line` words it.
template <typename Line>
Status each_problem(Database& db, const char* sql, std::vector<std::string>& problems, Line line) {
  Result<Statement> query = db.prepare(sql);
  if (!query) return std::move(query).failure();
  for (;;) {
    Result<bool> row = query->step();
    if (!row) return std::move(row).failure();
    if (!*row) return {};
    if (std::string problem = line(*query); !problem.empty()) problems.push_back(std::move(problem));
  }
}

// Ids that name the same groups: each stored id stands for one of the
// rules' ids and each of the rules' for one stored; where they do not, the
// first place that shows it.
class Pairing {
 public:
  bool same(std::int64_t stored, std::int64_t ruled) {
    auto a = ruled_of_.try_emplace(stored, ruled).first;
    auto b = stored_of_.try_emplace(ruled, stored).first;
    return a->second == ruled && b->second == stored;
  }

 private:
  std::map<std::int64_t, std::int64_t> ruled_of_, stored_of_;
};

}  // namespace

Result<std::vector<std::string>> Archive::check() {
  std::vector<std::string> problems;
  // SQLite's own check of every page, with no step limit: it reads the
  // whole file by design.
  db_.limit_steps(std::numeric_limits<long>::max());
  Status pages = each_problem(db_, "PRAGMA integrity_check(100)", problems, [&](const Statement& row) {
    std::string verdict = row.text(0);
    if (verdict == "ok") return std::string();
    // A verdict of several lines is a problem a line.
    std::size_t start = 0;
    for (std::size_t end; (end = verdict.find('\n', start)) != std::string::npos; start = end + 1)
      problems.push_back("SQLite: " + verdict.substr(start, end - start));
    return "SQLite: " + verdict.substr(start);
  });
  // A page SQLite cannot read at all ends its check: that is the problem.
  if (!pages && sqlite3_errcode(db_.get()) != SQLITE_CORRUPT) return std::move(pages).failure();
  if (!pages) problems.push_back("SQLite: " + std::string(sqlite3_errmsg(db_.get())));
  if (!problems.empty()) return problems;  // a file whose pages are unsound is not read further
  Status keys = each_problem(db_, "PRAGMA foreign_key_check", problems, [](const Statement& row) {
    return "a row of " + row.text(0) + " (rowid " + std::to_string(row.integer(1)) + ") names a missing row of " +
           row.text(2);
  });
  if (!keys) return std::move(keys).failure();
  Status orphans = each_problem(
      db_,
      "SELECT 'career ' || career_id FROM career c WHERE NOT EXISTS (SELECT 1 FROM player p WHERE p.career_id = c.career_id) "
      "UNION ALL SELECT 'franchise ' || franchise_id FROM franchise f "
      "WHERE NOT EXISTS (SELECT 1 FROM team t WHERE t.franchise_id = f.franchise_id)",
      problems, [](const Statement& row) { return row.text(0) + " has no season"; });
  if (!orphans) return std::move(orphans).failure();

  Result<models::StoredHistory> history = every_season();
  if (!history) {
    // Said of the archive, which the lines name already.
    std::string what = history.failure().what;
    if (what.rfind(db_.path() + ": ", 0) == 0) what.erase(0, db_.path().size() + 2);
    problems.push_back(what);
    return problems;
  }
  // The ids the rules give, held against those stored.
  const std::vector<models::LabelledSeason>& seasons = history->seasons;
  models::HistoryIds ruled = models::rule_ids(seasons);
  Pairing careers, franchises;
  for (std::size_t k = 0; k < seasons.size(); ++k) {
    // A label as the file holds it may hold anything: shown as text.
    const std::string in = "season '" + shown_on_terminal(seasons[k].label) + "', team ";
    for (const auto& [where, id] : history->ids.seasons[k].careers) {
      std::int64_t rule = ruled.seasons[k].careers.at(where);
      if (!careers.same(id, rule))
        problems.push_back(in + std::to_string(where.first) + ", roster slot " + std::to_string(where.second) +
                           ": career " + std::to_string(id) + ", where the rules follow another player");
      else if (history->ids.starts.at(id) != ruled.starts.at(rule))
        problems.push_back("career " + std::to_string(id) + " began '" + began_text(history->ids.starts.at(id)) +
                           "', where the rules say '" + began_text(ruled.starts.at(rule)) + "'");
    }
    for (const auto& [number, id] : history->ids.seasons[k].franchises)
      if (!franchises.same(id, ruled.seasons[k].franchises.at(number)))
        problems.push_back(in + std::to_string(number) + ": franchise " + std::to_string(id) +
                           ", where the rules follow another team");
  }
  // Each career named as its players, each franchise as its teams.
  std::map<std::int64_t, std::array<std::string, 4>> career_names;
  std::map<std::int64_t, std::array<std::string, 2>> franchise_names;
  for (std::size_t k = 0; k < seasons.size(); ++k) {
    const Season& set = seasons[k].set;
    for (const models::SeasonPlayer& player : models::season_players(set)) {
      const PlayerRecord& p = player.records.player;
      std::int64_t id = history->ids.seasons[k].careers.at({set.teams[player.team].number, player.slot});
      career_names.try_emplace(id, std::array<std::string, 4>{cp437_to_utf8(models::FileText(p.name1).bytes()),
                                                              cp437_to_utf8(models::FileText(p.name2).bytes()),
                                                              std::string(1, bats_letter(p)),
                                                              std::string(1, throws_letter(p))});
    }
  }
  for (const models::Franchise& f : models::franchises(seasons, history->ids)) {
    const models::FranchiseSeason& first = f.seasons.front();
    std::int64_t id = history->ids.seasons[first.season].franchises.at(first.team);
    franchise_names[id] = {cp437_to_utf8(f.base_name), cp437_to_utf8(f.seasons.back().name.bytes())};
  }
  Status named = each_problem(db_, "SELECT career_id, name1, name2, bats, throws FROM career", problems,
                              [&](const Statement& row) {
                                auto it = career_names.find(row.integer(0));
                                if (it == career_names.end()) return std::string();
                                std::array<std::string, 4> stored = {row.text(1), row.text(2), row.text(3), row.text(4)};
                                return stored == it->second ? std::string()
                                                            : "career " + std::to_string(row.integer(0)) +
                                                                  " is named otherwise than its players";
                              });
  if (!named) return std::move(named).failure();
  named = each_problem(db_, "SELECT franchise_id, team_file, name FROM franchise", problems, [&](const Statement& row) {
    auto it = franchise_names.find(row.integer(0));
    if (it == franchise_names.end()) return std::string();
    std::array<std::string, 2> stored = {row.text(1), row.text(2)};
    return stored == it->second ? std::string()
                                : "franchise " + std::to_string(row.integer(0)) +
                                      " is named otherwise than its first team's file and its latest team";
  });
  if (!named) return std::move(named).failure();
  if (Status figured = figure_problems(db_, *history, problems); !figured) return std::move(figured).failure();
  // Each season's states: every change turns the state after it into a
  // season, at the day kept with it.
  Result<Statement> ids = db_.prepare("SELECT season_id, label FROM season ORDER BY sort_key, label");
  if (!ids) return std::move(ids).failure();
  for (std::size_t k = 0; k < seasons.size(); ++k) {
    Result<bool> row = ids->step();
    if (!row) return std::move(row).failure();
    if (!*row) break;
    Result<std::vector<models::SeasonState>> states = read_states(db_, ids->integer(0), seasons[k].label, seasons[k].set);
    if (!states) {
      std::string what = states.failure().what;
      if (what.rfind(db_.path() + ": ", 0) == 0) what.erase(0, db_.path().size() + 2);
      problems.push_back(what);
      continue;
    }
    if (states->empty()) problems.push_back("season '" + shown_on_terminal(seasons[k].label) + "' has no state");
    for (std::size_t i = 0; i < states->size(); ++i)
      if ((*states)[i].day != models::state_day((*states)[i].set))
        problems.push_back("season '" + shown_on_terminal(seasons[k].label) + "', state " + std::to_string(i + 1) +
                           ": its day is not the one its files stand at");
  }
  return problems;
}

}  // namespace dw::archive
