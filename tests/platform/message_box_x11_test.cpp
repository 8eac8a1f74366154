// The layer's message box on a real X server with no window manager, answered with real
// keys and pointer clicks from a second connection while MessageBoxA waits on this thread:
// it takes the keyboard focus itself, returns the button's ID, keeps the program's other
// windows from input, sits centred on the screen, is titled with its caption and grows
// with the screen's dots per inch.
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32.h"
#include "tests/support/window_fixture.h"
// Xlib's macros (None, Bool, Status) come after everything that could trip over them.
#include "tests/e2e/x_session.h"
#include <X11/Xatom.h>

using namespace velvik_e2e;

namespace {

using Act = std::function<void(XSession&, const WindowInfo&)>;

// Asks with MessageBoxA on this thread while `act` drives the box, found by its caption
// (as UTF-8), from another thread; the box's answer. `seen` gets the box as found.
int Ask(UINT type, const char* caption, const std::string& utf8Caption, const Act& act,
        std::optional<WindowInfo>* seen = nullptr, const char* text = "Settare lo schermo intero?  ") {
  std::thread driver([&] {
    XSession x;
    const std::optional<WindowInfo> box = x.WaitWindow(utf8Caption, 30s);
    if (seen) *seen = box;
    if (!box) {
      ADD_FAILURE() << "no box titled " << utf8Caption;
      return;
    }
    // The pointer away from the box: keys reach it only because it has taken the focus.
    x.MovePointer(x.screen_width() - 5, x.screen_height() - 5);
    EXPECT_TRUE(WaitFor(
        [&] {
          Window focus = 0;
          int revert = 0;
          XGetInputFocus(x.display(), &focus, &revert);
          // The box or a window inside it.
          for (int depth = 0; focus != 0 && focus != PointerRoot && depth < 8; ++depth) {
            if (focus == box->id) return true;
            Window root = 0, parent = 0, *kids = nullptr;
            unsigned n = 0;
            if (!XQueryTree(x.display(), focus, &root, &parent, &kids, &n)) return false;
            if (kids) XFree(kids);
            focus = parent;
          }
          return false;
        },
        30s, "the box to take the keyboard focus", ScreenAndLog(x)));
    act(x, *box);
  });
  const int answer = MessageBoxA(0, text, caption, type);
  driver.join();
  return answer;
}

Act Keys(std::initializer_list<const char*> keys) {
  std::vector<const char*> list(keys);
  return [list](XSession& x, const WindowInfo&) {
    for (const char* k : list) {
      x.Tap(k);
      Sleep(80ms);
    }
  };
}

// Middle of button `i` of `count` at 96 dpi, from the box's bottom-right corner: buttons of
// 75 x 23 pixels (their labels are short), 10 apart, 12 in from the right and bottom edges.
POINT ButtonCentre(const WindowInfo& box, int count, int i) {
  const int fromRight = (count - 1 - i) * 85;
  return {box.x + box.width - 12 - fromRight - 37, box.y + box.height - 12 - 11};
}

void Press(XSession& x, POINT p, bool down) {
  x.MovePointer(p.x, p.y);
  Sleep(80ms);
  x.Button(1, down);
  Sleep(80ms);
}

class MessageBoxX11 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { velvik_test::UseTestDisplay(); }
};

TEST_F(MessageBoxX11, RealKeysReachTheBoxWithoutAWindowManagerAndGiveWin32sAnswers) {
  struct Case {
    UINT type;
    std::initializer_list<const char*> keys;
    int answer;
  };
  const Case cases[] = {
      {MB_YESNO | MB_ICONQUESTION, {"n"}, IDNO},
      {MB_YESNO | MB_ICONQUESTION, {"Y"}, IDYES},
      {MB_YESNO | MB_ICONQUESTION, {"Tab", "space"}, IDNO},
      {MB_YESNO | MB_ICONQUESTION, {"Right", "Left", "Return"}, IDYES},
      // Escape does nothing without a Cancel button: the answer is the key's after it.
      {MB_YESNO | MB_ICONQUESTION, {"Escape", "n"}, IDNO},
      {MB_ABORTRETRYIGNORE | MB_ICONERROR, {"Escape", "Tab", "Return"}, IDRETRY},
      {MB_OKCANCEL, {"Escape"}, IDCANCEL},
      {MB_OK | MB_ICONERROR, {"Escape"}, IDOK},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, {"Return"}, IDCANCEL},
  };
  for (const Case& c : cases) {
    std::string keys;
    for (const char* k : c.keys) keys += std::string(" ") + k;
    SCOPED_TRACE(::testing::Message() << "type 0x" << std::hex << c.type << ":" << keys);
    EXPECT_EQ(Ask(c.type, "Video!", "Video!", Keys(c.keys)), c.answer);
  }
}

TEST_F(MessageBoxX11, AClickPressesTheButtonItIsReleasedOverAndOnlyThat) {
  // A click on No.
  EXPECT_EQ(Ask(MB_YESNO, "Video!", "Video!",
                [](XSession& x, const WindowInfo& box) {
                  Press(x, ButtonCentre(box, 2, 1), true);
                  Press(x, ButtonCentre(box, 2, 1), false);
                }),
            IDNO);
  // Pressed on Cancel, released off it: nothing; then Enter presses the focused button,
  // which the press moved to Cancel.
  EXPECT_EQ(Ask(MB_OKCANCEL, "Video!", "Video!",
                [](XSession& x, const WindowInfo& box) {
                  Press(x, ButtonCentre(box, 2, 1), true);
                  Press(x, {box.x + 5, box.y + 5}, false);
                  Sleep(200ms);
                  x.Tap("Return");
                }),
            IDCANCEL);
}

TEST_F(MessageBoxX11, TheProgramsOtherWindowsTakeNoInputWhileTheBoxWaits) {
  // A window of the program's own, under the pointer while the box is up.
  static std::vector<UINT> got;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == WM_KEYDOWN || m == WM_KEYUP || m == WM_MOUSEMOVE)
      got.push_back(m);
    return DefWindowProcA(w, m, wp, lp);
  };
  wc.lpszClassName = "modal test";
  ASSERT_NE(RegisterClassA(&wc), 0);
  const HWND other = CreateWindowExA(0, "modal test", "other", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, 0, 0, 0, nullptr);
  ASSERT_NE(other, nullptr);
  const auto pump = [] {
    MSG m;
    for (int i = 0; i < 40; ++i) {
      while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
      std::this_thread::sleep_for(10ms);
    }
  };
  pump();
  got.clear();

  EXPECT_EQ(Ask(MB_YESNO, "Video!", "Video!",
                [](XSession& x, const WindowInfo&) {
                  Press(x, {100, 100}, true);
                  Press(x, {120, 110}, false);
                  x.Tap("n");
                }),
            IDNO);
  pump();
  // The release may follow (so no button stays down); the press and the moves may not.
  for (const UINT m : got) EXPECT_TRUE(m == WM_LBUTTONUP || m == WM_KEYUP) << "message 0x" << std::hex << m;
  DestroyWindow(other);
}

TEST_F(MessageBoxX11, TheBoxIsCentredAndTitledWithItsCaptionInWindows1252) {
  XSession x;
  std::optional<WindowInfo> seen;
  // "è" is the single byte 0xE8 in Windows-1252; the window's title is UTF-8.
  EXPECT_EQ(Ask(MB_OK | MB_ICONWARNING, "Attenzione \xE8", "Attenzione \xC3\xA8", Keys({"Return"}), &seen), IDOK);
  ASSERT_TRUE(seen);
  EXPECT_NEAR(seen->x, (x.screen_width() - seen->width) / 2, 1);
  EXPECT_NEAR(seen->y, (x.screen_height() - seen->height) / 2, 1);
}

TEST_F(MessageBoxX11, TheBoxGrowsWithTheScreensDotsPerInch) {
  XSession x;
  Display* d = XOpenDisplay(x.display_name().c_str());
  ASSERT_NE(d, nullptr);
  const auto setDpi = [d](const char* resources) {
    if (resources) {
      XChangeProperty(d, DefaultRootWindow(d), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(resources), static_cast<int>(std::strlen(resources)));
    } else {
      XDeleteProperty(d, DefaultRootWindow(d), XA_RESOURCE_MANAGER);
    }
    XSync(d, False);
  };
  std::optional<WindowInfo> at96, at192;
  setDpi(nullptr);
  Ask(MB_YESNO | MB_ICONQUESTION, "Video!", "Video!", Keys({"n"}), &at96);
  setDpi("Xcursor.size:\t24\nXft.dpi:\t192\n");
  Ask(MB_YESNO | MB_ICONQUESTION, "Video!", "Video!", Keys({"n"}), &at192);
  setDpi(nullptr);
  XCloseDisplay(d);
  ASSERT_TRUE(at96 && at192);
  EXPECT_NEAR(static_cast<double>(at192->width) / at96->width, 2.0, 0.15);
  EXPECT_NEAR(static_cast<double>(at192->height) / at96->height, 2.0, 0.15);
}

}  // namespace
