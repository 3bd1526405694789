// The double-line screen frame.
#pragma once

#include "console/console.h"

namespace dw {

// Draws a double line round the window in the current attribute: the corners
// at columns 1 and right - left, rows 1 and bottom - top.
void draw_double_frame(Console& console, int left, int top, int right, int bottom);

}  // namespace dw
