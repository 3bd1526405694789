/*
 * Keeps windows on the screen and turns window positions into screen positions.
 */
#include "console/console.h"

#include <algorithm>

namespace dw {

Window Window::clamped(int left, int top, int right, int bottom) {
  Window w;
  w.left = std::clamp(left, 1, kScreenColumns);
  w.top = std::clamp(top, 1, kScreenRows);
  // Bounded by the clamped left, so a window is at least one column wide.
  w.right = std::clamp(right, w.left, kScreenColumns);
  w.bottom = std::clamp(bottom, w.top, kScreenRows);
  return w;
}

int Window::column(int window_column) const {
  // Both count from 1: with left 10, column 3 is 12.
  return std::clamp(left + window_column - 1, left, right);
}

int Window::row(int window_row) const { return std::clamp(top + window_row - 1, top, bottom); }

}  // namespace dw

