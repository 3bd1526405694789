// A format read when the program is compiled that does not match its
// arguments must not compile: each CASE is built alone and must fail with
// the message on the line below it, which names the argument at fault and
// its conversion; the file without a case must build (so a failure is the
// format's own). format_mismatch.cmake builds each and reads the messages
// from here.
#include <cstddef>

#include "base/format.h"

void formats(dw::FormattedText& text) {
#if CASE == 0
  text.printf("%d|%3u|%-2c|%.3s|%5.1f|%ld|%lu|%s|%04x|%zu\n", 1, 2u, 'c', "text", 1.5f, 3L, 4UL,
              std::string_view("v"), 255, std::size_t{6});
#elif CASE == 1
  text.printf("%d", 1.5);  // a double for an integer
  // expect: argument 1 does not match conversion %d
#elif CASE == 2
  text.printf("%d %s", 1, 5);  // an integer for a text
  // expect: argument 2 does not match conversion %s
#elif CASE == 3
  text.printf("%d %d", 1);  // an argument short
  // expect: argument 2 is missing for conversion %d
#elif CASE == 4
  text.printf("%d", 1, 2);  // one too many
  // expect: argument 2 has no conversion
#elif CASE == 5
  text.printf("%ld", 1);  // an int for a long
  // expect: argument 1 does not match conversion %ld
#elif CASE == 6
  text.printf("%s|%d", "a", 1L);  // a long for an int
  // expect: argument 2 does not match conversion %d
#elif CASE == 7
  text.printf("%e", 1.0);  // a conversion not done here
  // expect: argument 1 has a conversion not done here
#elif CASE == 8
  text.printf("%f", 1);  // an integer for a double
  // expect: argument 1 does not match conversion %f
#elif CASE == 9
  text.printf("%d", true);  // a truth value
  // expect: argument 1 does not match conversion %d
#elif CASE == 10
  text.printf("%d%600d", 1, 2);  // wider than done here
  // expect: argument 2 has a conversion not done here
#elif CASE == 11
  text.printf("%05s", "a");  // "0" for a text
  // expect: argument 1 has a conversion not done here
#elif CASE == 12
  text.printf("%zu", 1);  // an int for a size
  // expect: argument 1 does not match conversion %zu
#endif
}
