// The standard descriptors a program is started with.
#pragma once

#include <string_view>

#include "base/result.h"

namespace dw {

// Opens /dev/null on each of standard input, output and error that the
// program was started without, so that nothing it opens later takes one of
// their numbers: the screen written into the spool, a signal descriptor
// read as the keyboard. Standard input closed then reads as the end of
// input; a write to standard output or error closed fails, with EBADF, as
// it would have. Called first thing in every program; fails only when
// /dev/null cannot be opened.
Status open_standard_descriptors();

// Writes `text` on standard output and flushes it there. Output that does
// not all arrive (a closed descriptor, a full disk, a reader gone) is a
// failure, "write error: " and the reason, as coreutils word it: a program
// gives it on standard error and ends with a failing status.
Status print_standard_output(std::string_view text);

}  // namespace dw
