// The site's data described for programs: as a Frictionless Data Package
// (datapackage.json) made from the data dictionary's columns, and an
// archive's tables as Datasette's metadata.json describes a database.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "site/page.h"

namespace dw::site {

// A CSV file's name as a resource of the package: its path without "csv/"
// and ".csv", in lower case ("teams/harborcity/ratings").
std::string resource_name(const std::string& csv_path);

// Adds datapackage.json, titled and described so, with every CSV file the
// pages added before it as a tabular data resource, and the Table Schema
// of each kind of file (schemas/KIND.json) from the dictionary's columns.
void add_data_package(SiteParts& site, const std::string& title, const std::string& description);

// A table or view of a database, what it holds and what each of its
// columns holds, as Datasette's metadata describes them.
struct DescribedTable {
  std::string name;
  std::string description;
  std::vector<std::pair<std::string, std::string>> columns;  // name, meaning
};

// Datasette's metadata.json for the database `database` (the name Datasette
// gives it: its file's name without the extension), titled and described
// so, each table and column with its meaning.
std::string datasette_metadata(const std::string& title, const std::string& description, const std::string& database,
                               const std::vector<DescribedTable>& tables);

}  // namespace dw::site
