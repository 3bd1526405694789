// league.json's members of the season's course: the games it rebuilt,
// the transactions and the milestones, in day order.
#include "base/format.h"
#include "models/catalogue.h"
#include "site/json.h"
#include "site/paths.h"
#include "site/shared.h"

namespace dw::site {

namespace {

using Writer = JsonWriter;

// The words written as a transaction's "kind"; whoever reads league.json matches on them, so they
// are part of its format. With no default in the switch, a compiler can warn of a kind that was
// left out.
const char* transaction_key(models::TransactionKind kind) {
  switch (kind) {
    case models::TransactionKind::joined: return "joined";
    case models::TransactionKind::left: return "left";
    case models::TransactionKind::moved: return "moved";
    case models::TransactionKind::disabled: return "disabled";
    case models::TransactionKind::returned: return "returned";
    case models::TransactionKind::retired: return "retired";
  }
  return "";
}

// The words written as a milestone's "kind". Of these, season_average alone has its mark and value
// written as decimals by Milestones::json.
const char* milestone_key(models::MilestoneKind kind) {
  switch (kind) {
    case models::MilestoneKind::career_home_runs: return "career_home_runs";
    case models::MilestoneKind::career_hits: return "career_hits";
    case models::MilestoneKind::career_wins: return "career_wins";
    case models::MilestoneKind::career_strikeouts: return "career_strikeouts";
    case models::MilestoneKind::season_home_runs: return "season_home_runs";
    case models::MilestoneKind::season_wins: return "season_wins";
    case models::MilestoneKind::season_average: return "season_average";
  }
  return "";
}

// Writes both keys even without a day, as nulls, so every entry has the same members.
void day_fields(Writer& w, std::optional<int> day) {
  if (!day) {
    w.key("day").null().key("date").null();
    return;
  }
  // Days are indexed from 0 but written from 1: index 0 becomes "day" 1. The date is made from the
  // index itself, before the 1 is added.
  w.field("day", *day + 1).field("date", models::day_text(*day));
}

// The page's path is left empty when the caller wants no link or the player has no `newest` to
// look one up by.
void course_player(Writer& w, const models::CourseName& who, const SitePaths& paths, bool linked) {
  w.key("player").open('{').field("name", player_name(who.name));
  w.page("page", linked && who.newest ? paths.player(*who.newest) : std::string()).close('}');
}

// Number 0 stands for no team and is written as null, so the key is there either way.
void course_team(Writer& w, const char* name, int number, const models::FileText& title) {
  w.key(name);
  if (number == 0) {
    w.null();
    return;
  }
  w.open('{').field("number", number).field("name", team_title(title, number)).close('}');
}

}  // namespace

}  // namespace dw::site

namespace dw::catalogue {

// "teams" and "runs" are parallel arrays: entry i of each belongs to the same side. The winner is
// null where the games have none. The box score is looked up by the first side, so `sides` must
// not be empty.
void Scores::json(site::JsonWriter& w, const models::Season& season, const site::SitePaths& paths) {
  const models::SeasonCourse& c = season.model<Scores>();
  w.open('[');
  for (const models::Span& span : c.spans)
    for (const models::DayGames& g : span.games) {
      w.open('{');
      site::day_fields(w, g.day);
      w.key("teams").open('[');
      for (const models::BoxSide& side : g.sides) w.number(side.team);
      w.close(']').key("runs").open('[');
      for (const models::BoxSide& side : g.sides) w.number(side.runs);
      w.close(']').key("winner");
      if (g.winner)
        w.number(*g.winner);
      else
        w.null();
      w.field("games", static_cast<long>(g.games.size()));
      w.page("box", paths.box(g.day, g.sides.front().team)).close('}');
    }
  w.close(']');
}

// The course is held as the model of Scores, so the transactions are read from there, span by
// span.
void Transactions::json(site::JsonWriter& w, const models::Season& season, const site::SitePaths& paths) {
  const models::SeasonCourse& c = season.model<Scores>();
  w.open('[');
  for (const models::Span& span : c.spans)
    for (const models::Transaction& t : span.transactions) {
      w.open('{');
      site::day_fields(w, t.day);
      w.field("kind", site::transaction_key(t.kind));
      // A retired player is named without a link to a page.
      site::course_player(w, t.who, paths, t.kind != models::TransactionKind::retired);
      site::course_team(w, "from", t.from, t.from_name);
      site::course_team(w, "to", t.to, t.to_name);
      w.key("between_seasons").boolean(t.between_seasons);
      w.key("days");
      // Only a move to the disabled list has a length; the other kinds write null.
      if (t.kind == models::TransactionKind::disabled)
        w.number(t.days);
      else
        w.null();
      w.close('}');
    }
  w.close(']');
}

void Milestones::json(site::JsonWriter& w, const models::Season& season, const site::SitePaths& paths) {
  const models::SeasonCourse& c = season.model<Scores>();
  w.open('[');
  for (const models::Span& span : c.spans)
    for (const models::Milestone& m : span.milestones) {
      w.open('{');
      site::day_fields(w, m.day);
      w.field("kind", site::milestone_key(m.kind));
      // Averages are kept as whole thousandths: 300 is divided by 1000 and written as 0.300. Mark
      // and value go through the same lambda, so they come out in the same form.
      bool average = m.kind == models::MilestoneKind::season_average;
      // An average's mark and figure as the pages' averages are given.
      auto figure = [&](long value) {
        if (average)
          w.figure(format_text("%.3f", static_cast<double>(value) / 1000));
        else
          w.number(value);
      };
      w.key("mark");
      figure(m.mark);
      w.key("value");
      figure(m.value);
      site::course_player(w, m.who, paths, true);
      site::course_team(w, "team", m.team, m.team_name);
      w.close('}');
    }
  w.close(']');
}

}  // namespace dw::catalogue
