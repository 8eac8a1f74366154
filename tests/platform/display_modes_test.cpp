// Display modes on a real X server with no window manager: the list a program is offered,
// the modes and flags it is refused, and a mode set: the screen's size, WM_DISPLAYCHANGE,
// screen coordinates and a full-screen pop-up all in the mode's size, the pop-up's picture
// stretched over the whole real screen (read back from it), and the screen's own mode back
// after ChangeDisplaySettings(NULL). The real screen's mode never changes.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32.h"
#include "tests/support/window_fixture.h"
// Xlib's macros come after everything that could trip over them.
#include "tests/e2e/x_session.h"

using namespace velvik_e2e;

namespace {

DEVMODEA Blank() {
  DEVMODEA d;
  std::memset(&d, 0, sizeof d);
  d.dmSize = sizeof d;
  return d;
}

DEVMODEA Asking(DWORD width, DWORD height, DWORD bits) {
  DEVMODEA d = Blank();
  d.dmPelsWidth = width;
  d.dmPelsHeight = height;
  d.dmBitsPerPel = bits;
  d.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
  return d;
}

std::string Mode(const DEVMODEA& d) {
  return std::to_string(d.dmPelsWidth) + "x" + std::to_string(d.dmPelsHeight) + "x" + std::to_string(d.dmBitsPerPel);
}

std::string Current() {
  DEVMODEA d = Blank();
  return EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &d) ? Mode(d) : "none";
}

std::vector<std::string> changes;  // each WM_DISPLAYCHANGE, as "WxH bits"

LRESULT CALLBACK Listening(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_DISPLAYCHANGE)
    changes.push_back(std::to_string(LOWORD(lp)) + "x" + std::to_string(HIWORD(lp)) + " " + std::to_string(wp));
  return DefWindowProcA(w, m, wp, lp);
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

class DisplayModes : public ::testing::Test {
 protected:
  void SetUp() override {
    velvik_test::UseTestDisplay();
    x_ = std::make_unique<XSession>();
    ASSERT_TRUE(x_->ok());
    sw_ = x_->screen_width();
    sh_ = x_->screen_height();
    screen_ = std::to_string(sw_) + "x" + std::to_string(sh_);
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), sw_);
  }
  void TearDown() override { ChangeDisplaySettingsA(nullptr, 0); }

  std::unique_ptr<XSession> x_;
  int sw_ = 0, sh_ = 0;
  std::string screen_;
};

TEST_F(DisplayModes, TheScreensOwnSizeAndTheCommonSmallerOnesAreOfferedAtThreeDepths) {
  EXPECT_EQ(Current(), screen_ + "x32");
  DEVMODEA d = Blank();
  ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_REGISTRY_SETTINGS, &d));
  EXPECT_EQ(Mode(d), screen_ + "x32");
  EXPECT_GT(d.dmDisplayFrequency, 1u);
  EXPECT_EQ(d.dmSize, sizeof(DEVMODEA));
  EXPECT_EQ(d.dmFields & (DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL | DM_DISPLAYFREQUENCY),
            DWORD{DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL | DM_DISPLAYFREQUENCY});

  std::vector<std::string> listed;
  for (DWORD i = 0;; ++i) {
    d = Blank();
    if (!EnumDisplaySettingsA(nullptr, i, &d)) break;
    ASSERT_LT(i, 1000u);
    EXPECT_LE(static_cast<int>(d.dmPelsWidth), sw_) << Mode(d);
    EXPECT_LE(static_cast<int>(d.dmPelsHeight), sh_) << Mode(d);
    listed.push_back(Mode(d));
  }
  for (const std::string& m : {std::string("640x480x8"), std::string("640x480x16"), std::string("640x480x32"),
                               std::string("800x600x16"), screen_ + "x16", screen_ + "x32"})
    EXPECT_NE(std::find(listed.begin(), listed.end(), m), listed.end()) << m;
  EXPECT_EQ(std::find(listed.begin(), listed.end(), "3840x2160x32"), listed.end()) << "larger than the screen";

  // Only the primary monitor; an older record's size is kept and nothing past it written.
  EXPECT_TRUE(EnumDisplaySettingsA("\\\\.\\DISPLAY1", ENUM_CURRENT_SETTINGS, &d));
  EXPECT_FALSE(EnumDisplaySettingsA("\\\\.\\DISPLAY2", ENUM_CURRENT_SETTINGS, &d));
  EXPECT_FALSE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, nullptr));
  std::memset(&d, 0x5A, sizeof d);
  d.dmSize = offsetof(DEVMODEA, dmICMMethod);
  ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &d));
  EXPECT_EQ(d.dmSize, offsetof(DEVMODEA, dmICMMethod));
  EXPECT_EQ(Mode(d), screen_ + "x32");
  EXPECT_EQ(d.dmPanningHeight, 0x5A5A5A5Au) << "written past the record's dmSize";
}

TEST_F(DisplayModes, ModesNotOfferedAndUnknownFlagsAreRefusedAndATestChangesNothing) {
  struct Case {
    const char* what;
    DEVMODEA mode;
    DWORD flags;
    const char* device;
    LONG expected;
  };
  DEVMODEA small = Asking(640, 480, 32);
  small.dmSize = 64;
  DEVMODEA rate = Asking(640, 480, 32);
  rate.dmFields |= DM_DISPLAYFREQUENCY;
  rate.dmDisplayFrequency = 1000;
  const Case cases[] = {
      {"an odd size", Asking(641, 480, 32), CDS_FULLSCREEN, nullptr, DISP_CHANGE_BADMODE},
      {"larger than the screen", Asking(static_cast<DWORD>(sw_) + 8, static_cast<DWORD>(sh_), 32), 0, nullptr,
       DISP_CHANGE_BADMODE},
      {"24 bits a pixel", Asking(640, 480, 24), CDS_FULLSCREEN, nullptr, DISP_CHANGE_BADMODE},
      {"a rate the monitor has not", rate, CDS_FULLSCREEN, nullptr, DISP_CHANGE_BADMODE},
      {"a record too small", small, CDS_FULLSCREEN, nullptr, DISP_CHANGE_BADMODE},
      {"a flag Win32 has not", Asking(640, 480, 32), 0x00008000, nullptr, DISP_CHANGE_BADFLAGS},
      {"another monitor", Asking(640, 480, 32), CDS_FULLSCREEN, "\\\\.\\DISPLAY2", DISP_CHANGE_BADPARAM},
      {"a test of a mode offered", Asking(640, 480, 16), CDS_TEST, nullptr, DISP_CHANGE_SUCCESSFUL},
      {"the registry alone", Asking(640, 480, 16), CDS_UPDATEREGISTRY | CDS_NORESET, nullptr, DISP_CHANGE_SUCCESSFUL},
  };
  for (const Case& c : cases) {
    DEVMODEA mode = c.mode;
    EXPECT_EQ(ChangeDisplaySettingsExA(c.device, &mode, nullptr, c.flags, nullptr), c.expected) << c.what;
    EXPECT_EQ(Current(), screen_ + "x32") << c.what;
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), sw_) << c.what;
  }
}

TEST_F(DisplayModes, AModeIsTheScreenToTheProgramAndAPopUpCoveringItShowsItsPictureStretched) {
  WNDCLASSA wc = {};
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = Listening;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "display modes test";
  ASSERT_NE(RegisterClassA(&wc), 0);
  const HWND listener = CreateWindowExA(0, wc.lpszClassName, "listener", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                                        200, 100, 0, 0, wc.hInstance, nullptr);
  ASSERT_TRUE(listener);
  Pump();
  changes.clear();

  // A mode given by its size alone keeps the depth in force.
  DEVMODEA mode = Blank();
  mode.dmPelsWidth = 800;
  mode.dmPelsHeight = 600;
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(Current(), "800x600x32");
  mode = Asking(800, 600, 16);
  ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(changes, (std::vector<std::string>{"800x600 32", "800x600 16"}));
  EXPECT_EQ(Current(), "800x600x16");
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);

  // A pop-up covering the mode is full screen: the program sees its rectangle, the screen
  // shows its picture over every pixel.
  const HWND full = CreateWindowExA(WS_EX_APPWINDOW, wc.lpszClassName, "full", WS_POPUP, 0, 0, 800, 600, 0, 0,
                                    wc.hInstance, nullptr);
  ASSERT_TRUE(full);
  const HDC dc = GetDC(full);
  PIXELFORMATDESCRIPTOR pfd = {};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.cColorBits = 32;
  const int format = ChoosePixelFormat(dc, &pfd);
  ASSERT_TRUE(SetPixelFormat(dc, format, &pfd));
  const HGLRC rc = wglCreateContext(dc);
  ASSERT_TRUE(rc);
  ASSERT_TRUE(wglMakeCurrent(dc, rc));
  ShowWindow(full, SW_SHOW);
  Pump();
  RECT r;
  ASSERT_TRUE(GetClientRect(full, &r));
  EXPECT_EQ(r.right, 800);
  EXPECT_EQ(r.bottom, 600);
  ASSERT_TRUE(GetWindowRect(full, &r));
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 800);
  EXPECT_EQ(r.bottom, 600);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 800);
  EXPECT_EQ(viewport[3], 600);

  // Green on the left half, red on the right, in the program's 800 x 600.
  const auto draw = [] {
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(400, 0, 400, 600);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  };
  EXPECT_TRUE(WaitFor(
      [&](std::string& seen) {
        draw();
        SwapBuffers(dc);
        Pump();
        const Shot shot = x_->Grab(0, 0, sw_, sh_);
        if (shot.width != sw_) return false;
        // Just inside each edge of the real screen, and either side of its middle.
        const int probes[][3] = {{2, sh_ / 2, 'g'},       {sw_ / 2 - 3, sh_ / 2, 'g'}, {sw_ / 2 + 3, sh_ / 2, 'r'},
                                 {sw_ - 3, sh_ / 2, 'r'}, {sw_ - 3, sh_ - 3, 'r'},     {2, 2, 'g'}};
        seen.clear();
        bool all = true;
        for (const auto& p : probes) {
          const std::uint8_t* c = shot.at(p[0], p[1]);
          const char colour = c[0] > 200 && c[1] < 50 ? 'r' : c[1] > 200 && c[0] < 50 ? 'g' : '?';
          seen += std::to_string(p[0]) + "," + std::to_string(p[1]) + ":" + colour + " ";
          all = all && colour == p[2];
        }
        return all;
      },
      30s, "the 800 x 600 picture stretched over the whole screen"));

  // Screen coordinates are the mode's: its middle is the real screen's middle.
  ASSERT_TRUE(SetCursorPos(400, 300));
  EXPECT_TRUE(WaitFor(
      [&](std::string& seen) {
        Window root, child;
        int rx = 0, ry = 0, wx, wy;
        unsigned mask;
        XQueryPointer(x_->display(), DefaultRootWindow(x_->display()), &root, &child, &rx, &ry, &wx, &wy, &mask);
        seen = std::to_string(rx) + "," + std::to_string(ry);
        return rx == sw_ / 2 && ry == sh_ / 2;
      },
      10s, "the pointer at the real screen's middle"));
  POINT p;
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(p.x, 400);
  EXPECT_EQ(p.y, 300);

  // The screen's own mode again: every window is told, and the pop-up no longer covers the
  // screen, so it is an 800 x 600 window.
  changes.clear();
  ASSERT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
  Pump();
  EXPECT_EQ(changes, (std::vector<std::string>{screen_ + " 32", screen_ + " 32"}));
  EXPECT_EQ(Current(), screen_ + "x32");
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), sw_);
  EXPECT_TRUE(WaitFor(
      [&](std::string& seen) {
        Pump();
        RECT w = {};
        GetWindowRect(full, &w);
        seen = std::to_string(w.left) + "," + std::to_string(w.top) + " " + std::to_string(w.right - w.left) + "x" +
               std::to_string(w.bottom - w.top);
        return w.left == 0 && w.top == 0 && w.right == 800 && w.bottom == 600;
      },
      30s, "the pop-up at 800 x 600 on the real screen"));
  const std::optional<WindowInfo> shown = x_->WaitWindow("full", 10s);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->width, 800);
  EXPECT_EQ(shown->height, 600);
  // Nothing to do for the monitor's own mode.
  changes.clear();
  ASSERT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
  EXPECT_TRUE(changes.empty());

  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(rc);
  ReleaseDC(full, dc);
  DestroyWindow(full);
  DestroyWindow(listener);
}

}  // namespace
