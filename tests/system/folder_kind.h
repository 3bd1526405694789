// The kind of folder the folder writer's tests write.
#pragma once

#include <string_view>

#include "system/writer.h"

namespace dw::folder_test {

// A kind of folder as a program that writes one describes it: here a
// site, with an index page that bears the mark of an earlier version.
constexpr char kManifest[] = ".dw-test-manifest";
constexpr std::string_view kEarlierFiles[] = {"index.html", "style.css", "teams/*.html", "csv/*.csv",
                                              "csv/teams/*/*.csv"};
constexpr std::string_view kEarlierFolders[] = {"teams", "csv", "csv/teams", "csv/teams/*"};
constexpr FolderKind kKind = {
    .noun = "site",
    .maker = "dw-test",
    .manifest = kManifest,
    .mark_file = "index.html",
    .mark = "<meta name=\"generator\" content=\"dw-test",
    .earlier_files = kEarlierFiles,
    .earlier_folders = kEarlierFolders,
    .marked_files = ".html",
};

const char kIndex[] = "<!DOCTYPE html>\n<meta name=\"generator\" content=\"dw-test 1.0\">";

}  // namespace dw::folder_test
