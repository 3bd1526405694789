// The one way the program ends from deep inside: thrown, caught by main.
#pragma once

namespace dw {

struct ProgramExit {
  int status;
};

}  // namespace dw
