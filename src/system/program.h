// Which build of the program is running, so that what it made can be told
// from what another build would make of the same input.
#pragma once

#include <string>

namespace dw {

// The linker's build ID of the running program, in hex: the same for the
// same program built again from the same source, another for any change.
// Where it has none, a digest of the program's file. Empty when neither can
// be had.
const std::string& program_identity();

}  // namespace dw
