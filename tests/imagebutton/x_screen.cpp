/*
 * Reads a rectangle of the X root window into 0xRRGGBB values, in rows from the top and pixels
 * from the left. Each call opens its own display connection and closes it before returning. If the
 * display cannot be opened or the image cannot be read, the vector comes back empty.
 */
#include "tests/imagebutton/x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ib_test {

std::vector<std::uint32_t> GrabScreen(int x, int y, int width, int height) {
  std::vector<std::uint32_t> out;
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return out;
  XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), x, y, static_cast<unsigned>(width),
                          static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (img) {
    // Isolates one channel with its mask and shifts it down by the mask's lowest set bit: a mask
    // of 0xFF00 shifts by 8, so pixel 0x12AB34 gives 0xAB.
    auto ch = [](unsigned long p, unsigned long m) { return static_cast<std::uint32_t>((p & m) >> __builtin_ctzl(m)); };
    out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int py = 0; py < height; ++py)
      for (int px = 0; px < width; ++px) {
        const unsigned long p = XGetPixel(img, px, py);
        out.push_back(ch(p, img->red_mask) << 16 | ch(p, img->green_mask) << 8 | ch(p, img->blue_mask));
      }
    XDestroyImage(img);
  }
  XCloseDisplay(dpy);
  return out;
}

}  // namespace ib_test
