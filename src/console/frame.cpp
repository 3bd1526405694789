#include "console/frame.h"

#include <string>

namespace dw {

void draw_double_frame(Console& console, int left, int top, int right, int bottom) {
  int width = right - left;
  int height = bottom - top;
  std::string edge(static_cast<std::size_t>(width > 2 ? width - 2 : 0), '\xCD');
  console.move_to(1, 1);
  console.write("\xC9" + edge + "\xBB");
  console.move_to(1, height);
  console.write("\xC8" + edge + "\xBC");
  for (int row = 2; row <= height - 1; ++row) {
    console.move_to(1, row);
    console.write("\xBA");
    console.move_to(width, row);
    console.write("\xBA");
  }
}

}  // namespace dw
