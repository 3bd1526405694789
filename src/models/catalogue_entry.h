// What an entry of the catalogue of reports (models/catalogue.h) is: how
// the menu offers it, what its model is made from and where the site has
// it.
#pragma once

namespace dw {
class PrinterStream;
namespace models {
struct Season;
}  // namespace models
namespace site {
struct PageContext;
struct SitePaths;
class JsonWriter;
}  // namespace site
}  // namespace dw

namespace dw::catalogue {

// What an entry's model is made from, and so what the menu does before it
// prints.
enum class Needs {
  leagues,     // the league files, once they are loaded: printed at once
  answers,     // the league files and the answers to the entry's questions
  team,        // one team's file: the menu asks which team and loads it
  every_team,  // every team's file: the menu loads them one after another
  site,        // every team of the season at once: the site's alone
  exit,        // nothing: the entry ends the program
};

// How the main menu offers an entry. A letter acts in either case.
struct MenuItem {
  char letter = '\0';      // '\0': not on the menu
  const char* text = "";   // the menu's line
  bool shown = true;       // false: the letter acts, but the menu does not show it
  const char* help = "";   // what --help says it prints
};

// Where the site has an entry.
struct Page {
  // Its site path: TEAM stands for a team's page name and PLAYER for a
  // player's; after a '#', the section of that page that shows it.
  const char* path = nullptr;
  // 0 when the page is another entry's; else the order in which the site
  // makes its pages (the data dictionary lists the tables in that order),
  // in tens, so that a page goes between two others without moving them.
  int place = 0;
  const char* title = "";        // the page's title, where it has one of its own
  const char* nav = nullptr;     // its link in the navigation, or none
  int nav_place = 0;             // the link's place there, in tens as well
  const char* nav_path = nullptr;  // where the link leads, when not to the page
  // What a search engine or a link preview says of the page: {site} the
  // site's name, {title} the page's title.
  const char* description = "";
};

struct Entry {
  const char* name = "";  // what it shows, in a few words
  MenuItem menu{};
  Needs needs = Needs::site;
  Page page{};
  // Its CSV files, ", " between them; TEAM stands for a team's page name,
  // LEAGUE for a league's key, DIVISION for east or west, CATEGORY for a
  // leaders' category, RACE for an award race. The site's tests hold the
  // files a site has to these.
  const char* csv = nullptr;
  // Where league.json holds its figures, ", " between them ("teams[].wins":
  // the wins of every element of teams); for an entry with a json() of its
  // own, the name of its member.
  const char* json = nullptr;
};

}  // namespace dw::catalogue
