// The site's CSV files as a Frictionless Data Package: datapackage.json
// lists every file as a tabular data resource, and each kind of file has
// its Table Schema under schemas/, made from the columns the data
// dictionary lists for that kind, so that the two cannot differ.
#include "site/datapackage.h"

#include <map>

#include "site/json.h"
#include "site/paths.h"

namespace dw::site {

namespace {

// What stands in a cell for no figure: nothing, or the division leader's
// "-" games behind. No name is either: a name that begins with "-" is
// given an apostrophe (csv_field).
constexpr const char* kMissing[] = {"", "-"};

std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// "csv/teams/TEAM/ratings.csv" as "teams-team-ratings": the name of its
// kind's schema file.
std::string kind_name(const std::string& kind) {
  std::string name = kind.substr(kind.starts_with("csv/") ? 4 : 0);
  if (name.ends_with(".csv")) name.resize(name.size() - 4);
  for (char& c : name)
    if (c == '/') c = '-';
  return lower(name);
}

std::string table_schema(const std::vector<Column>& columns) {
  JsonWriter w;
  w.open('{').key("fields").open('[');
  for (const Column& column : columns) {
    w.open('{').field("name", column.label).field("type", column.numeric ? "number" : "string");
    if (!column.title.empty()) w.field("title", column.title);
    w.field("description", column.described()).close('}');
  }
  w.close(']').key("missingValues").open('[');
  for (const char* missing : kMissing) w.text(missing);
  return std::move(w.close(']').close('}')).done();
}

}  // namespace

std::string resource_name(const std::string& csv_path) {
  std::string name = csv_path.substr(csv_path.starts_with("csv/") ? 4 : 0);
  if (name.ends_with(".csv")) name.resize(name.size() - 4);
  return lower(name);
}

void add_data_package(SiteParts& site, const std::string& title, const std::string& description) {
  std::map<std::string, const DictionaryEntry*> kinds;
  for (const DictionaryEntry& entry : site.dictionary) kinds.emplace(entry.file, &entry);
  std::map<std::string, std::string> schemas;  // by kind: the schema file's site path
  JsonWriter w;
  w.open('{').field("profile", "tabular-data-package").field("name", path_name(title));
  w.field("title", title).field("description", description).key("resources").open('[');
  for (const std::string& path : site.csv_files) {
    std::string kind = file_kind(path);
    auto entry = kinds.find(kind);
    if (entry == kinds.end()) continue;  // every CSV file's kind is in the dictionary
    auto [schema, added] = schemas.try_emplace(kind, "schemas/" + kind_name(kind) + ".json");
    if (added) site.files[schema->second] = table_schema(entry->second->columns);
    // Written as the CSV dialect's defaults have it (commas, CRLF, '"'
    // doubled inside quotes, a header row), so no dialect is given.
    w.open('{').field("name", resource_name(path)).field("path", path);
    w.field("profile", "tabular-data-resource").field("format", "csv").field("mediatype", "text/csv");
    w.field("encoding", "utf-8").field("schema", schema->second).close('}');
  }
  site.files["datapackage.json"] = std::move(w.close(']').close('}')).done();
}

std::string datasette_metadata(const std::string& title, const std::string& description, const std::string& database,
                               const std::vector<DescribedTable>& tables) {
  JsonWriter w;
  w.open('{').field("title", title).field("description", description).field("source", "dugoutwise-archive");
  w.key("databases").open('{').key(database).open('{').key("tables").open('{');
  for (const DescribedTable& table : tables) {
    w.key(table.name).open('{').field("description", table.description).key("columns").open('{');
    for (const auto& [name, meaning] : table.columns) w.field(name, meaning);
    w.close('}').close('}');
  }
  return std::move(w.close('}').close('}').close('}').close('}')).done();
}

}  // namespace dw::site
