// The site's data as a Frictionless Data Package (datapackage.json), made
// from the data dictionary's columns.
#pragma once

#include <string>

#include "site/page.h"

namespace dw::site {

// A CSV file's name as a resource of the package: its path without "csv/"
// and ".csv", in lower case ("teams/harborcity/ratings").
std::string resource_name(const std::string& csv_path);

// Adds datapackage.json, titled and described so, with every CSV file the
// pages added before it as a tabular data resource, and the Table Schema
// of each kind of file (schemas/KIND.json) from the dictionary's columns.
void add_data_package(SiteParts& site, const std::string& title, const std::string& description);

}  // namespace dw::site
