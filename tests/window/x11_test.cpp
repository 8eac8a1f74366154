// The main window in a real X server, driven with real X input (XTEST through xdotool).
#include <GL/gl.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/window_fixture.h"
#include "tests/support/x_input.h"
#include "velvik/velvik.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace velvik;
using velvik_test::PumpUntil;
using velvik_test::Xdo;

namespace {

class X11Test : public velvik_test::GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    // Without a window manager the keyboard follows the pointer: put it over the window.
    Xdo("mousemove 200 200");
    PumpUntil([] { return !PeekMessageA(&Msg_, 0, 0, 0, PM_NOREMOVE); });
  }
};

TEST_F(X11Test, WindowedModeIsTheRequestedOuterRectangleAtTheOrigin) {
  RECT r;
  ASSERT_TRUE(GetWindowRect(HWindow, &r));
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right - r.left, 800);
  EXPECT_EQ(r.bottom - r.top, 600);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(HWindow, GWL_STYLE)), WINDOWED_STYLE);
  EXPECT_EQ(Width, 800);
  EXPECT_EQ(Height, 600);
}

TEST_F(X11Test, RealKeyPressesReachTheKeyTable) {
  Xdo("keydown d");
  EXPECT_TRUE(PumpUntil([] { return SetGLKey('D'); }));
  EXPECT_FALSE(SetGLKey('d'));
  Xdo("keyup d");
  EXPECT_TRUE(PumpUntil([] { return !SetGLKey('D'); }));

  // Alt+A is a system key: the table stays as it was.
  Xdo("keydown alt+a");
  EXPECT_TRUE(PumpUntil([] { return Msg_.message == WM_SYSKEYDOWN && Msg_.wParam == 'A'; }));
  EXPECT_FALSE(SetGLKey('A'));
  Xdo("keyup alt+a");
  PumpUntil([] { return !PeekMessageA(&Msg_, 0, 0, 0, PM_NOREMOVE); });
}

TEST_F(X11Test, CapturedDragLeftOfTheWindowArrivesAsLargeUnsignedX) {
  // Move the window away from the screen's corner so the pointer can leave it to the left.
  Xdo("search --name 'velvik test' windowmove --sync 200 200");
  Xdo("mousemove --sync 300 300");
  PumpUntil([] { return !PeekMessageA(&Msg_, 0, 0, 0, PM_NOREMOVE); });
  Xdo("mousedown 1");
  ASSERT_TRUE(PumpUntil([] { return LeftMouseDown; }));
  EXPECT_EQ(GetCapture(), HWindow);
  EXPECT_EQ(SetMX, 100);
  EXPECT_EQ(SetMY, 100);
  Xdo("mousemove --sync 150 250");  // 50 pixels left of the client area
  EXPECT_TRUE(PumpUntil([] { return SetOMX == 65536 - 50; })) << "x arrived as " << SetOMX;
  EXPECT_EQ(SetOMY, 50);
  Xdo("mouseup 1");
  EXPECT_TRUE(PumpUntil([] { return !LeftMouseDown; }));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(SetMX, 0);
  Xdo("search --name 'velvik test' windowmove --sync 0 0");
}

// Keys held when the window loses the keyboard focus are released then (SDL sends their
// key-ups), not left down until they are pressed again over the window: a key stuck after
// Alt+Tab would be a fault users hit.
TEST_F(X11Test, KeysHeldWhenTheFocusLeavesAreReleased) {
  Display* dpy = XOpenDisplay(std::getenv("DISPLAY"));
  ASSERT_NE(dpy, nullptr);
  Window before = 0;
  int revert = 0;
  XGetInputFocus(dpy, &before, &revert);

  Xdo("keydown d");
  ASSERT_TRUE(PumpUntil([] { return SetGLKey('D'); }));
  MouseFree = true;
  // Another program's window takes the keyboard focus.
  const Window other = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 900, 700, 50, 50, 0, 0, 0);
  XMapWindow(dpy, other);
  XSync(dpy, False);
  for (int i = 0; i < 100; ++i) {  // a window can take the focus once it is viewable
    XWindowAttributes a;
    if (XGetWindowAttributes(dpy, other, &a) && a.map_state == IsViewable) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  XSetInputFocus(dpy, other, RevertToPointerRoot, CurrentTime);
  XSync(dpy, False);
  EXPECT_TRUE(PumpUntil([] { return !SetGLKey('D'); })) << "D still held after the focus left";
  EXPECT_FALSE(MouseFree) << "the release ends mouse-look as any key release does";

  Xdo("keyup d");
  XSetInputFocus(dpy, before, revert, CurrentTime);
  XDestroyWindow(dpy, other);
  XCloseDisplay(dpy);
  PumpUntil([] { return !PeekMessageA(&Msg_, 0, 0, 0, PM_NOREMOVE); });
  EXPECT_FALSE(SetGLKey('D'));
}

// A property of a top-level window of the display as raw bytes, and its type.
std::string Property(Display* d, Window w, Atom name, Atom* type) {
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  std::string value;
  *type = 0;
  if (XGetWindowProperty(d, w, name, 0, 1024, False, AnyPropertyType, type, &format, &n, &after, &data) == Success &&
      data) {
    value.assign(reinterpret_cast<char*>(data), n);
    XFree(data);
  }
  return value;
}

// Titles are Windows-1252: WM_NAME gets them in Latin-1 as the STRING it is ('?' for what
// Latin-1 lacks), _NET_WM_NAME in UTF-8.
TEST_F(X11Test, TitleIsLatin1InWmNameAndUtf8InNetWmName) {
  char old[256] = "";
  GetWindowTextA(HWindow, old, sizeof old);
  ASSERT_TRUE(SetWindowTextA(HWindow, "Caf\xE9 \x80 title"));
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  const Atom net = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
  std::string wmName, netName;
  Atom wmType = 0, netType = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (netName != "Caf\xC3\xA9 \xE2\x82\xAC title" && std::chrono::steady_clock::now() < end) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
      Atom type;
      if (Property(d, children[i], net, &type) == "Caf\xC3\xA9 \xE2\x82\xAC title") {
        netName = Property(d, children[i], net, &netType);
        wmName = Property(d, children[i], XA_WM_NAME, &wmType);
      }
    }
    if (children) XFree(children);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(netName, "Caf\xC3\xA9 \xE2\x82\xAC title");
  EXPECT_EQ(netType, utf8);
  EXPECT_EQ(wmType, XA_STRING);
  EXPECT_EQ(wmName, "Caf\xE9 ? title");
  XCloseDisplay(d);
  SetWindowTextA(HWindow, old);
}

}  // namespace
