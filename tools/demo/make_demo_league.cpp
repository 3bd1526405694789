// Writes the demo league's files: make_demo_league [DIRECTORY]
#include <cstdio>
#include <string>

#include "writer.h"

int main(int argc, char** argv) {
  std::string directory = argc > 1 ? argv[1] : ".";
  std::string why;
  if (!dw::write_demo_season(dw::make_demo_season(), directory, why)) {
    std::fprintf(stderr, "make_demo_league: %s\n", why.c_str());
    return 1;
  }
  return 0;
}
