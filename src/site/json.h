// JSON as league.json is written: the writer that json.cpp writes the
// season with, and an entry of the catalogue writes a member of its own
// with (its json()).
#pragma once

#include <string>
#include <string_view>

#include "site/search.h"

namespace dw::site {

// JSON written as it goes, into one string: a site's file holds some 100,000
// values, and a tree of them built first would cost an allocation or more
// each. Strings are written as js_string writes them, which JSON reads as
// the same text (its \u escapes are JSON's).
class JsonWriter {
 public:
  // An object or an array, as a value of its own or of the key before it.
  JsonWriter& open(char bracket) {
    separate();
    out_ += bracket;
    fresh_ = true;
    return *this;
  }
  JsonWriter& close(char bracket) {
    out_ += bracket;
    fresh_ = false;
    return *this;
  }
  // A key, quoted as any text is: some are names from the data.
  JsonWriter& key(std::string_view name) {
    separate();
    out_ += js_string(name);
    out_ += ':';
    keyed_ = true;
    return *this;
  }
  JsonWriter& number(long value) { return raw(std::to_string(value)); }
  // A figure as the pages show it, to their precision ("0.300", "4.03").
  JsonWriter& figure(const std::string& text) { return raw(text); }
  JsonWriter& text(std::string_view value) { return raw(js_string(value)); }
  JsonWriter& null() { return raw("null"); }
  JsonWriter& boolean(bool value) { return raw(value ? "true" : "false"); }
  JsonWriter& field(std::string_view name, long value) { return key(name).number(value); }
  JsonWriter& field(std::string_view name, std::string_view value) { return key(name).text(value); }
  JsonWriter& page(std::string_view name, const std::string& path) {
    key(name);
    return path.empty() ? null() : text(path);
  }
  std::string done() && { return std::move(out_) + "\n"; }

 private:
  JsonWriter& raw(std::string_view value) {
    separate();
    out_ += value;
    return *this;
  }
  // The comma before every value of an object or array but its first; a
  // key's value follows its colon.
  void separate() {
    if (keyed_) {
      keyed_ = false;
    } else {
      if (!fresh_ && !out_.empty()) out_ += ',';
      fresh_ = false;
    }
  }

  std::string out_;
  bool fresh_ = true;   // just after an opening bracket
  bool keyed_ = false;  // just after a key
};

}  // namespace dw::site
