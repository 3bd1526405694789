// The screens the tests expect, each kept once as a file in tests/screens/
// (NAME.screen), which the tests of the program on a real terminal read
// too (tests/e2e/screens.py): every cell's glyph and colour, and where the
// cursor is. tests/screens/README.md says how they are laid out and made
// again on purpose (DW_UPDATE_SCREENS=1).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "console/screen.h"

namespace dw::test {

inline std::string screen_path(const std::string& name) {
  return std::string(DW_SOURCE_DIR) + "/tests/screens/" + name + ".screen";
}

struct ExpectedScreen {
  std::vector<std::string> rows;     // each row's glyphs, UTF-8
  std::vector<std::string> colours;  // each row's cells, a letter each
  std::map<char, Attribute> legend;  // what each letter stands for
  int cursor_column = 0, cursor_row = 0;
};

// A row as the files hold it, between bars so that no editor takes its
// trailing blanks.
inline std::string barred(const std::string& text) { return "|" + text + "|"; }

inline ExpectedScreen read_screen(const std::string& name) {
  ExpectedScreen screen;
  std::ifstream in(screen_path(name));
  EXPECT_TRUE(in.good()) << screen_path(name);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("cursor ", 0) == 0) {
      std::istringstream(line.substr(7)) >> screen.cursor_column >> screen.cursor_row;
    } else if (line.rfind("colours ", 0) == 0) {
      std::istringstream words(line.substr(8));
      for (std::string word; words >> word;)
        screen.legend[word[0]] = static_cast<Attribute>(std::stoi(word.substr(2), nullptr, 16));
    } else if (line.size() >= 2 && line.front() == '|' && line.back() == '|') {
      auto& into = screen.rows.size() < static_cast<std::size_t>(kScreenRows) ? screen.rows : screen.colours;
      into.push_back(line.substr(1, line.size() - 2));
    }
  }
  return screen;
}

// The screen as a file of expected screens holds it, headed by `what`.
inline std::string screen_file(const Screen& screen, const std::string& what) {
  std::map<Attribute, char> letters;
  std::string rows, colours;
  for (int r = 1; r <= kScreenRows; ++r) {
    rows += barred(cp437_to_utf8(screen.row_text(r))) + "\n";
    std::string cells;
    for (int c = 1; c <= kScreenColumns; ++c) {
      Attribute a = screen.cell(c, r).attribute;
      auto [it, added] = letters.try_emplace(a, static_cast<char>('a' + letters.size()));
      cells += it->second;
    }
    colours += barred(cells) + "\n";
  }
  std::map<char, Attribute> by_letter;
  for (auto [attribute, letter] : letters) by_letter[letter] = attribute;
  std::string legend;
  for (auto [letter, attribute] : by_letter) {
    char word[8];
    std::snprintf(word, sizeof word, " %c=%02X", letter, attribute);
    legend += word;
  }
  return "# " + what + "\n# Made by the shell's tests; tests/screens/README.md says how.\n" + "cursor " +
         std::to_string(screen.cursor_column) + " " + std::to_string(screen.cursor_row) + "\ncolours" + legend +
         "\n" + rows + colours;
}

// Expects the screen to be the one the file `name` holds, cell by cell; with
// DW_UPDATE_SCREENS set, makes the file of it instead.
inline void expect_screen(const Screen& screen, const std::string& name, const std::string& what) {
  if (std::getenv("DW_UPDATE_SCREENS") != nullptr) {
    std::ofstream(screen_path(name)) << screen_file(screen, what);
    return;
  }
  ExpectedScreen expected = read_screen(name);
  ASSERT_EQ(expected.rows.size(), static_cast<std::size_t>(kScreenRows)) << name;
  ASSERT_EQ(expected.colours.size(), static_cast<std::size_t>(kScreenRows)) << name;
  for (int r = 1; r <= kScreenRows; ++r) {
    EXPECT_EQ(barred(cp437_to_utf8(screen.row_text(r))), barred(expected.rows[r - 1])) << name << ", row " << r;
    const std::string& colours = expected.colours[r - 1];
    ASSERT_EQ(colours.size(), static_cast<std::size_t>(kScreenColumns)) << name << ", row " << r;
    for (int c = 1; c <= kScreenColumns; ++c) {
      Attribute want = expected.legend.at(colours[c - 1]);
      if (screen.cell(c, r).attribute != want) {
        ADD_FAILURE() << name << ": colour at " << c << "," << r << " is " << int{screen.cell(c, r).attribute}
                      << ", expected " << int{want};
        break;
      }
    }
  }
  EXPECT_EQ(screen.cursor_column, expected.cursor_column) << name;
  EXPECT_EQ(screen.cursor_row, expected.cursor_row) << name;
}

}  // namespace dw::test
