// Internal: what a window keeps for child-window work: its properties, its shape (window
// region) and, for child windows, the pixels painted into it.
#pragma once

#include <strings.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

struct Window;

struct PropNameLess {
  bool operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  }
};

struct ChildState {
  ChildState() = default;
  ChildState(const ChildState&) = delete;
  ChildState& operator=(const ChildState&) = delete;
  ~ChildState();  // deletes the window region the window owns

  std::map<std::string, HANDLE, PropNameLess> props;  // window properties, names case-insensitive
  HRGN region = 0;  // the window's shape in window pixels; 0: its whole rectangle

  // Painted pixels of a child window, rows top first, each pixel the bytes B, G, R, A;
  // A is 255 inside the window region and 0 outside, so only the shape is shown.
  std::vector<std::uint32_t> pixels;
  int width = 0;
  int height = 0;
  bool painted = false;  // something was drawn since the backing was (re)made
};

// The backing pixels of child window `w`, sized to its rectangle (made or remade here when
// the size changed, which clears them). Null for a top-level window or an empty rectangle.
ChildState* ChildBacking(Window* w);
// Recomputes the shape mask (the A bytes) of `w`'s backing from its window region.
void UpdateShapeMask(Window* w);

// Draws every visible, painted child window of top-level window `top` over the back buffer
// of the current GL context, topmost last, keeping every piece of GL state as it was.
void ComposeChildWindows(Window* top);

}  // namespace platform
