// The standard descriptors a program is started with.
#pragma once

#include "base/result.h"

namespace dw {

// Opens /dev/null on each of standard input, output and error that the
// program was started without, so that nothing it opens later takes one of
// their numbers: the screen written into the spool, a signal descriptor
// read as the keyboard. Standard input closed then reads as the end of
// input. Called first thing in every program; fails only when /dev/null
// cannot be opened.
Status open_standard_descriptors();

}  // namespace dw
