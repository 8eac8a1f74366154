// A main window with image buttons made from pictures written to a scratch folder.
#pragma once

#include <GL/gl.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/imagebutton/bmp_fixture.h"
#include "tests/imagebutton/handle_check.h"
#include "tests/support/window_fixture.h"
#include "velvik/velvik.h"

namespace ib_test {

// Button picture colours by state.
constexpr std::uint32_t kNormal = 0x2040C0;
constexpr std::uint32_t kHover = 0x20C040;
constexpr std::uint32_t kPressed = 0xC04020;
constexpr int kW = 40, kH = 30;

// A picture of the button: `colour` with the top-left corner (x + y < 10) in the key colour.
inline Pic ButtonPicture(std::uint32_t colour) {
  Pic pic(kW, kH, colour);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (x + y < 10) pic.at(x, y) = kKey;
  return pic;
}
inline bool InShape(int x, int y) { return x >= 0 && y >= 0 && x < kW && y < kH && x + y >= 10; }

// WM_COMMAND messages the application saw, through the framework's command hook.
inline std::vector<WPARAM>& Commands() {
  static std::vector<WPARAM> list;
  return list;
}

class ButtonTest : public velvik_test::GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    velvik::ShowMenuBar = true;
    velvik::GetInputCommand = [](HWND, UINT, WPARAM w, LPARAM) -> LRESULT {
      Commands().push_back(w);
      return 0;
    };
    dir_ = velvik_test::ScratchDir();
    Commands().clear();
  }
  void TearDown() override {
    for (HWND b : buttons_) DestroyWindow(b);
    velvik::BmpType.clear();
    velvik::ShowMenuBar = false;
    velvik::GetInputCommand = nullptr;
  }

  // Writes pictures with the given letters (of "NHP") under the prefix and sets BmpType.
  std::string Pictures(const std::string& letters, int bits = 24) {
    const std::string prefix = dir_ + "/btn" + std::to_string(prefixes_++) + "_";
    for (char l : letters) {
      const std::uint32_t colour = l == 'N' ? kNormal : l == 'H' ? kHover : kPressed;
      EXPECT_TRUE(WriteBmp(prefix + l + ".BMP", ButtonPicture(colour), bits));
    }
    velvik::BmpType = prefix;
    return prefix;
  }

  HWND Button(int x, int y, UINT id, int w = 5, int h = 5) {
    const HWND b = CreateWindowExA(0, velvik::SZHOVERCLASS, "", WS_CHILD | WS_VISIBLE, x, y, w, h, velvik::HWindow,
                                   reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), GetModuleHandleA(nullptr), nullptr);
    if (b) buttons_.push_back(b);
    return b;
  }

  void Destroy(HWND b) {
    DestroyWindow(b);
    buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), b), buttons_.end());
  }

  // Top-left corner of `wnd` in the main window's client pixels.
  static POINT InClient(HWND wnd) {
    RECT r;
    GetWindowRect(wnd, &r);
    POINT p = {r.left, r.top};
    ScreenToClient(velvik::HWindow, &p);
    return p;
  }

  // Works off the queue: every message is dispatched, so WM_COMMAND reaches the hook.
  static void Drain() {
    MSG m;
    while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }

  std::string dir_;
  int prefixes_ = 0;
  std::vector<HWND> buttons_;
};

}  // namespace ib_test
