// A format read when the program is compiled that does not match its
// arguments must not compile: each CASE is built alone and must fail, and
// the file without one must build (so a failure is the format's own).
#include "base/format.h"

void formats(dw::FormattedText& text) {
#if CASE == 0
  text.printf("%d|%3u|%-2c|%.3s|%5.1f|%ld|%lu|%s\n", 1, 2u, 'c', "text", 1.5f, 3L, 4UL, std::string_view("v"));
#elif CASE == 1
  text.printf("%d", 1.5);  // a double for an integer
#elif CASE == 2
  text.printf("%s", 5);  // an integer for a text
#elif CASE == 3
  text.printf("%d %d", 1);  // an argument short
#elif CASE == 4
  text.printf("%d", 1, 2);  // one too many
#elif CASE == 5
  text.printf("%ld", 1);  // an int for a long
#elif CASE == 6
  text.printf("%d", 1L);  // a long for an int
#elif CASE == 7
  text.printf("%x", 1);  // a conversion not done here
#elif CASE == 8
  text.printf("%f", 1);  // an integer for a double
#elif CASE == 9
  text.printf("%d", true);  // a truth value
#elif CASE == 10
  text.printf("%600d", 1);  // wider than done here
#elif CASE == 11
  text.printf("%05s", "a");  // "0" for a text
#endif
}
