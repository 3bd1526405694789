// What the compiler says of a format written in the source that does not
// match its arguments. The format is read by the compiler (CheckedFormat),
// which shows no text made as it reads; what it does show, where a format
// is at fault, is the call that stopped it, with the literal given to that
// call. So each message is a literal of its own, written out below for
// every argument and conversion, and the compiler's error says, say,
// "argument 2 does not match conversion %d".
#pragma once

#include <cstddef>

namespace dw::format_detail {

// The most arguments a format written in the source takes.
inline constexpr std::size_t kMostArguments = 24;

// What is wrong at an argument: its type is not one its conversion takes;
// the format has a conversion for it, but there is no such argument; there
// is no conversion for it; or its conversion is not one done here.
enum class Fault { mismatch = 0, missing = 32, extra = 64, not_done = 96 };

// Not constexpr, and defined nowhere: a format read when the program is
// compiled that reaches it does not compile.
void format_does_not_match_its_arguments();

// Stops the compile; the compiler shows `message` with the call.
constexpr void stop(const char* message) {
  if (message != nullptr) format_does_not_match_its_arguments();
}

// The number a message gives a conversion written with the length `length`
// (0, 'l' or 'z') and the letter `letter`: 0 to 6 the letters below, 7 on
// with "l", 14 on with "z"; 31 a letter not done here.
constexpr int named_conversion(char length, char letter) {
  constexpr char kLetters[] = "diuxcsf";
  int at = 0;
  while (kLetters[at] != '\0' && kLetters[at] != letter) ++at;
  if (kLetters[at] == '\0') return 31;
  return (length == 'z' ? 14 : length == 'l' ? 7 : 0) + at;
}

// The messages of argument `n` that name its conversion, numbered from `at`.
#define DW_FORMAT_CONVERSIONS(n, at, what)                    \
  case (at) + 0: return stop("argument " #n " " what " %d");  \
  case (at) + 1: return stop("argument " #n " " what " %i");  \
  case (at) + 2: return stop("argument " #n " " what " %u");  \
  case (at) + 3: return stop("argument " #n " " what " %x");  \
  case (at) + 4: return stop("argument " #n " " what " %c");  \
  case (at) + 5: return stop("argument " #n " " what " %s");  \
  case (at) + 6: return stop("argument " #n " " what " %f");  \
  case (at) + 7: return stop("argument " #n " " what " %ld"); \
  case (at) + 8: return stop("argument " #n " " what " %li"); \
  case (at) + 9: return stop("argument " #n " " what " %lu"); \
  case (at) + 10: return stop("argument " #n " " what " %lx"); \
  case (at) + 13: return stop("argument " #n " " what " %lf"); \
  case (at) + 14: return stop("argument " #n " " what " %zd"); \
  case (at) + 15: return stop("argument " #n " " what " %zi"); \
  case (at) + 16: return stop("argument " #n " " what " %zu"); \
  case (at) + 17: return stop("argument " #n " " what " %zx");

// Every message of argument `n`.
#define DW_FORMAT_ARGUMENT(n)                                                  \
  case n:                                                                      \
    switch (code) {                                                            \
      DW_FORMAT_CONVERSIONS(n, 0, "does not match conversion")                 \
      DW_FORMAT_CONVERSIONS(n, 32, "is missing for conversion")                \
      case 64: return stop("argument " #n " has no conversion");               \
      default: return stop("argument " #n " has a conversion not done here"); \
    }

// Stops the compile at `fault` of argument `argument` (counted from 1, as
// printf's "%1$d" counts), whose conversion is written with `length` and
// `letter`.
constexpr void fault(std::size_t argument, Fault fault, char length, char letter) {
  const int code = static_cast<int>(fault) + (fault == Fault::mismatch || fault == Fault::missing
                                                  ? named_conversion(length, letter)
                                                  : 0);
  switch (argument) {
    DW_FORMAT_ARGUMENT(1)
    DW_FORMAT_ARGUMENT(2)
    DW_FORMAT_ARGUMENT(3)
    DW_FORMAT_ARGUMENT(4)
    DW_FORMAT_ARGUMENT(5)
    DW_FORMAT_ARGUMENT(6)
    DW_FORMAT_ARGUMENT(7)
    DW_FORMAT_ARGUMENT(8)
    DW_FORMAT_ARGUMENT(9)
    DW_FORMAT_ARGUMENT(10)
    DW_FORMAT_ARGUMENT(11)
    DW_FORMAT_ARGUMENT(12)
    DW_FORMAT_ARGUMENT(13)
    DW_FORMAT_ARGUMENT(14)
    DW_FORMAT_ARGUMENT(15)
    DW_FORMAT_ARGUMENT(16)
    DW_FORMAT_ARGUMENT(17)
    DW_FORMAT_ARGUMENT(18)
    DW_FORMAT_ARGUMENT(19)
    DW_FORMAT_ARGUMENT(20)
    DW_FORMAT_ARGUMENT(21)
    DW_FORMAT_ARGUMENT(22)
    DW_FORMAT_ARGUMENT(23)
    DW_FORMAT_ARGUMENT(24)
    DW_FORMAT_ARGUMENT(25)  // the one missing after the most there may be
    default: return stop("a format of more arguments than done here");
  }
}

#undef DW_FORMAT_ARGUMENT
#undef DW_FORMAT_CONVERSIONS

}  // namespace dw::format_detail
