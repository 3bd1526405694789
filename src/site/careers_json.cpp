// careers.json: every career of an archive as data, with its totals, its
// figures against the league, its black ink and the careers most like it,
// each career named by the archive's career_id, as the SQL views name it.
#include "base/format.h"
#include "site/categories.h"
#include "site/figures.h"
#include "site/history_pages.h"
#include "site/json.h"
#include "site/text.h"

namespace dw::site {

namespace {

// The version of the layout careers.schema.json describes; it changes when a
// field changes its meaning or goes.
constexpr int kSchemaVersion = 1;

// A category as data names it: "home_runs", "ops_plus", "batting_war".
std::string category_key(const models::LeaderCategory& category) {
  // Both kinds of category have their key in columns_of, and the variant is asked first which it
  // holds, because std::get throws on the wrong one. The hyphens become underscores: "home-runs"
  // gives "home_runs".
  std::string key = std::holds_alternative<models::Category>(category)
                        ? columns_of(std::get<models::Category>(category)).key
                        : columns_of(std::get<models::FigureCategory>(category)).key;
  for (char& c : key)
    if (c == '-') c = '_';
  return key;
}

// Writes the figure as shown_figure words it, so the data carries the same rounding as that text.
// An empty text becomes null, which keeps the key present for each career.
void figure(JsonWriter& w, const char* name, models::Figure which, std::optional<double> value) {
  std::string shown = shown_figure(which, value);
  w.key(name);
  if (shown.empty())
    w.null();
  else
    w.figure(shown);
}

// Adds the batting and pitching members to an object the caller has opened and will close.
void totals(JsonWriter& w, const models::CareerTotals& t) {
  w.key("batting").open('{');
  w.field("at_bats", t.ab).field("runs", t.runs).field("hits", t.h).field("doubles", t.doubles);
  w.field("triples", t.triples).field("home_runs", t.hr).field("runs_batted_in", t.rbi).field("walks", t.bb);
  w.field("strikeouts", t.k).field("stolen_bases", t.sb).field("caught_stealing", t.cs);
  w.key("batting_average").figure(average_text(t.bavg));
  w.key("slugging_average").figure(average_text(t.savg));
  w.close('}');
  w.key("pitching");
  // A career without pitching gets null rather than an object of zeros, so a reader can tell it
  // from one who pitched and has zeros.
  if (!t.pitched) {
    w.null();
    return;
  }
  w.open('{');
  w.field("wins", t.wins).field("losses", t.losses).field("games", t.games).field("games_started", t.started);
  w.field("complete_games", t.complete).field("shutouts", t.shutouts).field("saves", t.saves);
  // Innings are written in the baseball manner, whole innings and then the outs left over, not a
  // decimal fraction: 100 outs give 33.1, which means 33 and a third. The plain count of outs
  // beside it is the one to calculate with.
  w.field("outs", t.outs).field("innings", format_text("%ld.%ld", t.outs / 3, t.outs % 3));
  w.field("hits", t.hits).field("home_runs", t.homers).field("walks", t.walks).field("strikeouts", t.strikeouts);
  w.field("earned_runs", t.earned);
  w.close('}');
}

void figures(JsonWriter& w, const models::CareerFigures& f) {
  using models::Figure;
  w.key("figures").open('{');
  w.field("plate_appearances", f.plate_appearances);
  figure(w, "ops_plus", Figure::ops_plus, f.ops_plus);
  figure(w, "woba", Figure::woba, f.woba);
  figure(w, "wrc_plus", Figure::wrc_plus, f.wrc_plus);
  figure(w, "batting_war", Figure::batting_war, f.batting_war);
  figure(w, "era_plus", Figure::era_plus, f.era_plus);
  figure(w, "fip", Figure::fip, f.fip);
  figure(w, "pitching_war", Figure::pitching_war, f.pitching_war);
  // The combined value is worded by the rule for batting_war, as no separate kind of figure is
  // used for it here.
  figure(w, "war", Figure::batting_war, f.war);
  w.close('}');
}

// A negative id stands for no id and is written as null.
void id_or_null(JsonWriter& w, std::int64_t id) {
  if (id >= 0)
    w.number(static_cast<long>(id));
  else
    w.null();
}

}  // namespace

// Writes the careers in index order, so entry c here is career c in each list of h. Each open
// needs its close in the reverse order, and a list in h shorter than the careers makes at() throw
// rather than yield a partial document.
std::string careers_json(const History& h) {
  JsonWriter w;
  w.open('{').field("schema_version", kSchemaVersion);
  w.field("generator", "dugoutwise-site " DUGOUTWISE_VERSION);
  w.key("qualifiers").open('{');
  w.key("plate_appearances_per_game").figure(shortest(h.qualifiers.plate_appearances_per_game));
  w.key("innings_per_game").figure(shortest(h.qualifiers.innings_per_game));
  w.close('}');
  w.key("careers").open('[');
  for (std::size_t c = 0; c < h.careers.careers.size(); ++c) {
    const models::Career& career = h.careers.careers[c];
    w.open('{').key("career_id");
    id_or_null(w, h.career_ids.at(c));
    w.page("page", h.paths.career.at(c));
    w.key("name").open('{');
    // The name's stored bytes are decoded to text before they are written; the full form comes
    // from player_name, without the wording career_name puts in for a blank name.
    w.field("surname", decode(career.name.first.bytes()));
    w.field("given_name", decode(career.name.second.bytes()));
    w.field("full", player_name(career.name)).close('}');
    w.field("bats", std::string(1, career.bats)).field("throws", std::string(1, career.throws));
    // The labels as the pages show them, a control character replaced.
    w.key("seasons").open('[');
    for (const models::CareerSeason& s : career.seasons) w.text(h.label(s.season));
    w.close(']');
    w.key("totals").open('{');
    totals(w, models::career_totals(career));
    w.close('}');
    figures(w, h.career_figures.at(c));
    w.key("black_ink").open('[');
    for (const models::InkedSeason& inked : h.ink.at(c))
      w.open('{').field("season", h.label(inked.season)).field("category", category_key(inked.category)).close('}');
    w.close(']');
    // Empty for a career that is not compared, which gives null for its role; the list of similar
    // careers is written in either case.
    const std::optional<models::SimilarityFigures>& compared = h.similar.figures.at(c);
    w.key("compared_as");
    if (compared)
      w.text(compared->role == models::CareerRole::pitcher ? "pitcher" : "batter");
    else
      w.null();
    w.key("similar").open('[');
    for (const models::SimilarCareer& other : h.similar.similar.at(c)) {
      w.open('{').key("career_id");
      // The other career is held as an index into this archive and is written as its career_id,
      // the same id that career has in its own entry.
      id_or_null(w, h.career_ids.at(other.career));
      w.key("score").figure(shown_figure(models::Figure::similarity, other.score)).close('}');
    }
    w.close(']').close('}');
  }
  w.close(']').close('}');
  // done() is called on the writer as an rvalue, which gives up its contents; w is not to be used
  // after this.
  return std::move(w).done();
}

}  // namespace dw::site
