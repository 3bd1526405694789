#include "console/frame.h"

#include <string>

namespace dw {

void draw_double_frame(Console& console, int left, int top, int right, int bottom) {
  int width = right - left;
  int height = bottom - top;
  // The top line, then the same line with the bottom's corners.
  std::string line(static_cast<std::size_t>(width > 2 ? width : 2), '\xCD');
  line.front() = '\xC9';
  line.back() = '\xBB';
  console.move_to(1, 1);
  console.write(line);
  line.front() = '\xC8';
  line.back() = '\xBC';
  console.move_to(1, height);
  console.write(line);
  for (int row = 2; row <= height - 1; ++row) {
    console.move_to(1, row);
    console.write("\xBA");
    console.move_to(width, row);
    console.write("\xBA");
  }
}

}  // namespace dw
