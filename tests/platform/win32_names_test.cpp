// The Win32 names a program written the Windows way reaches for, built from the same source
// against windows.h (under Wine) and against our layer: their values, and the calls'
// behaviour where both must agree. Each table row prints as "name = value", the same on both.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/win32.h"
#include "tests/support/window_fixture.h"

namespace {

// One table row: the name as written, its value as this build compiles it, and the expected value.
// A long long holds both the negative indices and the pointer-sized numbers.
struct Name {
  const char* name;
  long long value;
  long long win32;  // the value Windows documents
};
// ROW stringizes its first argument for the printed name and converts the value to long long. A
// sizeof or a function call can therefore be a row too, and it prints exactly as written.
#define ROW(name, win32) Name{#name, static_cast<long long>(name), win32}

TEST(Win32Names, ValuesAreWin32s) {
  // The MapVirtualKey, DPI-context and sizeof rows are evaluated while the table is built, so they
  // check behaviour and type widths as well as constants. Aliases such as IDI_HAND and IDI_ERROR
  // are separate rows with the same expected number.
  const Name rows[] = {
      ROW(VK_LBUTTON, 0x01), ROW(VK_CANCEL, 0x03), ROW(VK_XBUTTON2, 0x06), ROW(VK_CLEAR, 0x0C),
      ROW(VK_KANA, 0x15), ROW(VK_KANJI, 0x19), ROW(VK_MODECHANGE, 0x1F), ROW(VK_SELECT, 0x29),
      ROW(VK_HELP, 0x2F), ROW(VK_SLEEP, 0x5F), ROW(VK_NUMPAD2, 0x62), ROW(VK_NUMPAD5, 0x65),
      ROW(VK_NUMPAD9, 0x69), ROW(VK_SEPARATOR, 0x6C), ROW(VK_F3, 0x72), ROW(VK_F5, 0x74),
      ROW(VK_F9, 0x78), ROW(VK_F11, 0x7A), ROW(VK_F13, 0x7C), ROW(VK_F24, 0x87),
      ROW(VK_OEM_FJ_ROYA, 0x96), ROW(VK_BROWSER_BACK, 0xA6), ROW(VK_VOLUME_UP, 0xAF),
      ROW(VK_LAUNCH_APP2, 0xB7), ROW(VK_OEM_8, 0xDF), ROW(VK_OEM_102, 0xE2), ROW(VK_PROCESSKEY, 0xE5),
      ROW(VK_PACKET, 0xE7), ROW(VK_OEM_BACKTAB, 0xF5), ROW(VK_PA1, 0xFD), ROW(VK_OEM_CLEAR, 0xFE),
      ROW(WM_TIMER, 0x113), ROW(SWP_NOSIZE, 1), ROW(SWP_NOMOVE, 2), ROW(SWP_NOZORDER, 4),
      ROW(SWP_NOACTIVATE, 0x10), ROW(SWP_SHOWWINDOW, 0x40), ROW(SWP_HIDEWINDOW, 0x80),
      ROW(WS_OVERLAPPEDWINDOW, 0xCF0000), ROW(ERROR_INVALID_WINDOW_HANDLE, 1400),
      ROW(USER_TIMER_MINIMUM, 10), ROW(sizeof(LONG_PTR), sizeof(void*)), ROW(sizeof(UINT_PTR), sizeof(void*)),
      ROW(sizeof(DWORD_PTR), sizeof(void*)), ROW(sizeof(SHORT), 2), ROW(sizeof(HRESULT), 4),
      ROW(sizeof(LARGE_INTEGER), 8), ROW(reinterpret_cast<std::uintptr_t>(IDC_ARROW), 32512),
      ROW(reinterpret_cast<std::uintptr_t>(MAKEINTRESOURCE(7)), 7),
      ROW(MapVirtualKey(VK_F3, MAPVK_VK_TO_VSC), 0x3D), ROW(MapVirtualKey(VK_SHIFT, MAPVK_VK_TO_VSC), 0x2A),
      ROW(MapVirtualKey(0x1E, MAPVK_VSC_TO_VK), 'A'),
      ROW(MapVirtualKey(0x36, MAPVK_VSC_TO_VK), VK_SHIFT), ROW(MapVirtualKey(0x36, MAPVK_VSC_TO_VK_EX), VK_RSHIFT),
      ROW(MapVirtualKey(0x4B, MAPVK_VSC_TO_VK), VK_LEFT), ROW(MapVirtualKey(VK_OEM_2, MAPVK_VK_TO_CHAR), '/'),
      ROW(MapVirtualKey('Q', MAPVK_VK_TO_CHAR), 'Q'), ROW(GWL_STYLE, -16), ROW(GWL_EXSTYLE, -20),
      ROW(reinterpret_cast<std::intptr_t>(HWND_BOTTOM), 1), ROW(reinterpret_cast<std::intptr_t>(HWND_TOPMOST), -1),
      ROW(reinterpret_cast<std::intptr_t>(HWND_NOTOPMOST), -2), ROW(WS_EX_TOPMOST, 8),
      ROW(WM_DPICHANGED, 0x2E0), ROW(USER_DEFAULT_SCREEN_DPI, 96), ROW(ERROR_ACCESS_DENIED, 5),
      ROW(HORZRES, 8), ROW(VERTRES, 10), ROW(BITSPIXEL, 12), ROW(PLANES, 14), ROW(LOGPIXELSX, 88),
      ROW(LOGPIXELSY, 90), ROW(DESKTOPVERTRES, 117), ROW(DESKTOPHORZRES, 118),
      ROW(reinterpret_cast<std::intptr_t>(DPI_AWARENESS_CONTEXT_UNAWARE), -1),
      ROW(reinterpret_cast<std::intptr_t>(DPI_AWARENESS_CONTEXT_SYSTEM_AWARE), -2),
      ROW(reinterpret_cast<std::intptr_t>(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE), -3),
      ROW(reinterpret_cast<std::intptr_t>(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2), -4),
      ROW(reinterpret_cast<std::intptr_t>(DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED), -5),
      ROW(DPI_AWARENESS_PER_MONITOR_AWARE, 2),
      ROW(GetAwarenessFromDpiAwarenessContext(DPI_AWARENESS_CONTEXT_SYSTEM_AWARE), 1),
      ROW(AreDpiAwarenessContextsEqual(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE), 1),
      ROW(AreDpiAwarenessContextsEqual(DPI_AWARENESS_CONTEXT_UNAWARE, DPI_AWARENESS_CONTEXT_SYSTEM_AWARE), 0),
      ROW(IsValidDpiAwarenessContext(reinterpret_cast<DPI_AWARENESS_CONTEXT>(-7)), 0),
      ROW(WA_INACTIVE, 0), ROW(WA_ACTIVE, 1), ROW(WA_CLICKACTIVE, 2), ROW(SC_CLOSE, 0xF060),
      ROW(SC_SCREENSAVE, 0xF140), ROW(SC_MONITORPOWER, 0xF170), ROW(CS_OWNDC, 0x20),
      ROW(reinterpret_cast<std::intptr_t>(HWND_DESKTOP), 0), ROW(GWLP_USERDATA, -21), ROW(GWLP_WNDPROC, -4),
      ROW(ERROR_INVALID_INDEX, 1413), ROW(reinterpret_cast<std::uintptr_t>(IDI_APPLICATION), 32512),
      ROW(reinterpret_cast<std::uintptr_t>(IDI_HAND), 32513), ROW(reinterpret_cast<std::uintptr_t>(IDI_ERROR), 32513),
      ROW(reinterpret_cast<std::uintptr_t>(IDI_QUESTION), 32514),
      ROW(reinterpret_cast<std::uintptr_t>(IDI_EXCLAMATION), 32515),
      ROW(reinterpret_cast<std::uintptr_t>(IDI_WARNING), 32515),
      ROW(reinterpret_cast<std::uintptr_t>(IDI_ASTERISK), 32516),
      ROW(reinterpret_cast<std::uintptr_t>(IDI_INFORMATION), 32516),
      ROW(reinterpret_cast<std::uintptr_t>(IDI_WINLOGO), 32517), ROW(reinterpret_cast<std::uintptr_t>(IDI_SHIELD), 32518),
#if !defined(_WIN64)
      // 64-bit windows.h leaves the 32-bit index out (a LONG holds no pointer there); the
      // layer has it for the programs that keep a number in it.
      ROW(GWL_USERDATA, -21),
#endif
  };
  // Every row is printed before it is compared, so the outputs of the two builds line up line by
  // line even where a check fails.
  for (const Name& r : rows) {
    std::printf("%s = %lld\n", r.name, r.value);
    EXPECT_EQ(r.value, r.win32) << r.name;
  }
}

TEST(Win32Names, KeyNamesAreWindowsOnes) {
#if defined(_WIN32)
  // Wine names keys by their X keysyms ("Escape", "KP_Home"), not as Windows does.
  if (GetModuleHandle("ntdll.dll") && GetProcAddress(GetModuleHandle("ntdll.dll"), "wine_get_version"))
    GTEST_SKIP() << "Wine's key names are not Windows'";
#endif
  // Each lParam carries the scan code in bits 16 to 23 and the extended-key flag in bit 24. For
  // example, 0x1C << 16 must name Enter, and the same value with 1 << 24 must name Num Enter.
  const struct {
    LONG lParam;
    const char* name;
  } rows[] = {{0x01 << 16, "Esc"},       {0x1C << 16, "Enter"},           {0x1C << 16 | 1 << 24, "Num Enter"},
              {0x36 << 16, "Right Shift"}, {0x47 << 16, "Num 7"},        {0x48 << 16 | 1 << 24, "Up"},
              {0x1D << 16 | 1 << 24, "Right Ctrl"}, {0x3D << 16, "F3"}, {0x1E << 16, "A"}};
  for (const auto& r : rows) {
    // The buffer starts as "?", so a call that writes nothing fails the comparison visibly.
    char name[32] = "?";
    const int length = GetKeyNameText(r.lParam, name, sizeof name);
    std::printf("GetKeyNameText(0x%08lX) = %s\n", static_cast<unsigned long>(r.lParam), name);
    EXPECT_STREQ(name, r.name);
    EXPECT_EQ(length, static_cast<int>(std::strlen(r.name)));
  }
  char small[4];
  // A 4-byte buffer holds 3 characters and the terminator. The name is cut to "Rig", and the
  // length returned is the 3 characters copied, not the full name's length.
  EXPECT_EQ(GetKeyNameText(0x36 << 16, small, sizeof small), 3);
  EXPECT_STREQ(small, "Rig");
}

LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(wnd, msg, wParam, lParam);
}

// Registers the class once, through a static initialised by a lambda; if that registration failed,
// every call returns null. Each call makes a new 100x80 pop-up at 0,0, which the caller destroys.
HWND MakeWindow() {
  static const bool registered = [] {
    WNDCLASS wc;
    ZeroMemory(&wc, sizeof wc);
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = "names test";
    return RegisterClass(&wc) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowEx(0, "names test", "names", WS_POPUP, 0, 0, 100, 80, NULL, NULL, GetModuleHandle(NULL), NULL);
}

class Win32Calls : public ::testing::Test {
 protected:
  void SetUp() override { velvik_test::UseTestDisplay(); }
};

TEST_F(Win32Calls, TimeAdvancesAcrossSleep) {
  LARGE_INTEGER frequency, before, after;
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  ASSERT_GT(frequency.QuadPart, 0);
  const DWORD ticks = GetTickCount();
  ASSERT_TRUE(QueryPerformanceCounter(&before));
  Sleep(60);
  ASSERT_TRUE(QueryPerformanceCounter(&after));
  // Counter ticks divided by the frequency give seconds. After Sleep(60) at least 0.055 must have
  // passed, which leaves 5 ms for timer coarseness.
  EXPECT_GE(static_cast<double>(after.QuadPart - before.QuadPart) / static_cast<double>(frequency.QuadPart), 0.055);
  // Unsigned subtraction keeps the difference right even across a wrap of the DWORD tick count.
  EXPECT_GE(GetTickCount() - ticks, 40u);  // the tick count moves in steps of up to 16 ms on Windows
}

TEST_F(Win32Calls, StaleWindowFailsWithTheWindowError) {
  HWND wnd = MakeWindow();
  ASSERT_NE(wnd, nullptr);
  DestroyWindow(wnd);
  RECT r;
  // The last error is cleared before each call, so each check sees only that call's error.
  SetLastError(0);
  EXPECT_FALSE(GetWindowRect(wnd, &r));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  SetLastError(0);
  EXPECT_FALSE(SetWindowPos(wnd, NULL, 0, 0, 10, 10, SWP_NOZORDER));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  // A timer can't be set on a destroyed window, so SetTimer gives 0.
  EXPECT_EQ(SetTimer(wnd, 1, 10, nullptr), 0u);
  int object = 0;
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(&object)));  // a pointer that is no window
}

TEST_F(Win32Calls, AdjustWindowRectAddsTheFrameOfTheStyle) {
  RECT popup = {10, 20, 650, 500};
  ASSERT_TRUE(AdjustWindowRect(&popup, WS_POPUP, FALSE));
  // WS_POPUP has no frame, so the rectangle comes back exactly as it went in.
  EXPECT_TRUE(popup.left == 10 && popup.top == 20 && popup.right == 650 && popup.bottom == 500);
  RECT framed = {10, 20, 650, 500};
  ASSERT_TRUE(AdjustWindowRect(&framed, WS_OVERLAPPEDWINDOW, FALSE));
  EXPECT_LT(framed.left, 10);
  EXPECT_GT(framed.right, 650);
  EXPECT_GT(framed.bottom, 500);
  // The caption adds only to the top, so the top grows more than the bottom. For example, a frame
  // of 8 and a caption of 23 move the top out by 31 and the bottom by 8.
  EXPECT_GT(20 - framed.top, 500 - framed.bottom) << "the caption is above";
  RECT withMenu = {10, 20, 650, 500};
  ASSERT_TRUE(AdjustWindowRect(&withMenu, WS_OVERLAPPEDWINDOW, TRUE));
  // A menu bar also adds height above the client area, so the top moves further out than without
  // one.
  EXPECT_LT(withMenu.top, framed.top);
}

TEST_F(Win32Calls, SetWindowPosMovesSizesAndKeepsWhatTheFlagsKeep) {
  HWND wnd = MakeWindow();
  ASSERT_NE(wnd, nullptr);
  // MakeWindow's window is a pop-up, not yet visible and not topmost.
  EXPECT_EQ(GetWindowLongPtr(wnd, GWL_STYLE) & (WS_POPUP | WS_VISIBLE), WS_POPUP);
  EXPECT_EQ(GetWindowLongPtr(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  // HWND_TOPMOST sets WS_EX_TOPMOST in the extended style and HWND_NOTOPMOST clears it; the flags
  // keep the place, the size and activation unchanged.
  ASSERT_TRUE(SetWindowPos(wnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
  EXPECT_EQ(GetWindowLongPtr(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);
  ASSERT_TRUE(SetWindowPos(wnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
  EXPECT_EQ(GetWindowLongPtr(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  RECT before, r;
  GetClientRect(wnd, &before);
  // A pop-up has no frame, so the outer size of 150x90 given here is also its client size.
  ASSERT_TRUE(SetWindowPos(wnd, NULL, 0, 0, 150, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
  GetClientRect(wnd, &r);
  EXPECT_EQ(r.right - r.left, 150);
  EXPECT_EQ(r.bottom - r.top, 90);
  ASSERT_TRUE(SetWindowPos(wnd, NULL, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER));
  GetClientRect(wnd, &r);
  EXPECT_EQ(r.right - r.left, 150) << "SWP_NOSIZE keeps the size";
  DestroyWindow(wnd);
}

TEST_F(Win32Calls, ShowCursorCountsShowsAndHides) {
  // The counter starts at 0 (a mouse is there) and each call returns the new count.
  const struct {
    BOOL show;
    int count;
  } steps[] = {{FALSE, -1}, {FALSE, -2}, {TRUE, -1}, {TRUE, 0}, {TRUE, 1}, {FALSE, 0}};
  for (const auto& s : steps) {
    const int count = ShowCursor(s.show);
    std::printf("ShowCursor(%s) = %d\n", s.show ? "TRUE" : "FALSE", count);
    EXPECT_EQ(count, s.count);
  }
}

TEST_F(Win32Calls, WaitMessageReturnsOnceAMessageIsThere) {
  HWND wnd = MakeWindow();
  ASSERT_NE(wnd, nullptr);
  const struct {
    const char* what;
    UINT message;
  } cases[] = {{"a posted message", WM_USER + 5}, {"a timer", WM_TIMER}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MSG m;
    // The queue is emptied first, so WaitMessage can only return for this case's message.
    while (PeekMessage(&m, NULL, 0, 0, PM_REMOVE)) {
    }
    if (c.message == WM_TIMER)
      ASSERT_NE(SetTimer(wnd, 9, 50, nullptr), 0u);
    else
      ASSERT_TRUE(PostMessage(wnd, c.message, 0, 0));
    EXPECT_TRUE(WaitMessage());
    // WaitMessage doesn't remove anything, so the message it woke for is still there to peek.
    ASSERT_TRUE(PeekMessage(&m, wnd, 0, 0, PM_REMOVE)) << "a message is there once WaitMessage returns";
    EXPECT_EQ(m.message, c.message);
    // This also runs in the posted-message case, where no timer 9 exists and the result is
    // ignored. After the timer case it stops timer 9.
    KillTimer(wnd, 9);
  }
  DestroyWindow(wnd);
}

TEST_F(Win32Calls, StockIconsAreSharedAndOthersAreNot) {
  const struct {
    const char* name;
    LPCSTR id;
  } icons[] = {{"IDI_APPLICATION", IDI_APPLICATION}, {"IDI_ERROR", IDI_ERROR},     {"IDI_QUESTION", IDI_QUESTION},
               {"IDI_WARNING", IDI_WARNING},         {"IDI_INFORMATION", IDI_INFORMATION},
               {"IDI_WINLOGO", IDI_WINLOGO},         {"IDI_SHIELD", IDI_SHIELD}};
  for (const auto& i : icons) {
    const HICON icon = LoadIcon(NULL, i.id);
    EXPECT_NE(icon, nullptr) << i.name;
    EXPECT_EQ(LoadIcon(NULL, i.id), icon) << i.name << ": the same shared icon on every call";
  }
  // IDI_EXCLAMATION and IDI_WARNING share a number, so they give the same shared icon.
  EXPECT_EQ(LoadIcon(NULL, IDI_EXCLAMATION), LoadIcon(NULL, IDI_WARNING));
  // Neither a number with no stock icon nor a name string finds an icon, and both give null.
  EXPECT_EQ(LoadIcon(NULL, MAKEINTRESOURCE(32600)), nullptr) << "no stock icon has that number";
  EXPECT_EQ(LoadIcon(NULL, "no such icon"), nullptr);
}

TEST_F(Win32Calls, GetWindowLongReadsAndSetsWhatFitsInALong) {
  HWND wnd = MakeWindow();
  ASSERT_NE(wnd, nullptr);
  const int kUserData = -21;  // GWL_USERDATA, which 64-bit windows.h leaves out
  // The program's value: its low 32 bits read, a LONG stored sign-extended.
  const LONG_PTR wide = static_cast<LONG_PTR>(sizeof(LONG_PTR) > 4 ? 0x123456789LL : 0x23456789LL);
  SetWindowLongPtr(wnd, GWLP_USERDATA, wide);
  EXPECT_EQ(GetWindowLong(wnd, kUserData), 0x23456789);
  // SetWindowLong returns the old value as a LONG and stores -5 sign-extended, so the
  // pointer-sized read sees -5 as well.
  EXPECT_EQ(SetWindowLong(wnd, kUserData, -5), 0x23456789);
  EXPECT_EQ(GetWindowLongPtr(wnd, GWLP_USERDATA), -5);
  EXPECT_EQ(GetWindowLong(wnd, kUserData), -5);
  // The styles as LONGs: WS_POPUP is the sign bit.
  EXPECT_EQ(GetWindowLong(wnd, GWL_STYLE), static_cast<LONG>(GetWindowLongPtr(wnd, GWL_STYLE)));
  EXPECT_LT(GetWindowLong(wnd, GWL_STYLE), 0);
  EXPECT_EQ(GetWindowLong(wnd, GWL_EXSTYLE), static_cast<LONG>(GetWindowLongPtr(wnd, GWL_EXSTYLE)));
  // Only where a procedure is wider than a LONG is GWLP_WNDPROC an invalid index for the 32-bit
  // calls. Both the read and the write then fail with ERROR_INVALID_INDEX and leave the procedure
  // unchanged.
  if (sizeof(WNDPROC) > sizeof(LONG)) {
    // A procedure's address does not fit in a LONG.
    SetLastError(0);
    EXPECT_EQ(GetWindowLong(wnd, GWLP_WNDPROC), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    SetLastError(0);
    EXPECT_EQ(SetWindowLong(wnd, GWLP_WNDPROC, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    EXPECT_EQ(GetWindowLongPtr(wnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(Proc)) << "the procedure kept";
  }
  DestroyWindow(wnd);
  SetLastError(0);
  // Once the window is destroyed, a read gives 0 and sets the window-handle error.
  EXPECT_EQ(GetWindowLong(wnd, kUserData), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

// Counts the WM_TIMER calls CountTimer receives; the second half of the timer test loops until it
// is non-zero.
int proc_calls = 0;
void CALLBACK CountTimer(HWND, UINT msg, UINT_PTR, DWORD) {
  if (msg == WM_TIMER) ++proc_calls;
}

TEST_F(Win32Calls, TimersComeWhenTheQueueIsEmptyOneAtATime) {
  HWND wnd = MakeWindow();
  ASSERT_NE(wnd, nullptr);
  MSG m;
  while (PeekMessage(&m, wnd, 0, 0, PM_REMOVE)) {
  }
  ASSERT_NE(SetTimer(wnd, 7, 100, nullptr), 0u);
  PostMessage(wnd, WM_USER, 0, 0);
  // A timer is never queued as copies. However many periods pass, at most one WM_TIMER is pending,
  // and it comes after any posted message.
  Sleep(450);  // four periods and more: still one WM_TIMER waits
  ASSERT_TRUE(PeekMessage(&m, wnd, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER) << "posted messages come before the timer";
  // Skips any other messages until the timer's arrives; its wParam must carry the id 7.
  while (PeekMessage(&m, wnd, 0, 0, PM_REMOVE) && m.message != WM_TIMER) {
  }
  ASSERT_EQ(m.message, WM_TIMER);
  EXPECT_EQ(m.wParam, 7u);
  const DWORD taken = GetTickCount();
  // PeekMessage doesn't wait. So a second WM_TIMER found right after the first fails the check
  // unless 80 ms have passed since the first was taken.
  if (PeekMessage(&m, wnd, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    EXPECT_GE(GetTickCount() - taken, 80u) << "a second WM_TIMER only after another period";
  }
  EXPECT_TRUE(KillTimer(wnd, 7));
  // The timer is already gone, so killing it a second time fails.
  EXPECT_FALSE(KillTimer(wnd, 7));

  // A timer with no window and with a procedure: SetTimer chooses the id, and DispatchMessage
  // calls CountTimer for each WM_TIMER.
  const UINT_PTR id = SetTimer(NULL, 0, 10, CountTimer);
  ASSERT_NE(id, 0u);
  const DWORD start = GetTickCount();
  // Each pass handles one message and dispatches it. The loop stops once CountTimer has run, or
  // once 10 seconds of ticks have passed, which leaves proc_calls at 0 and fails the check.
  while (proc_calls == 0 && GetTickCount() - start < 10000) {
    if (GetMessage(&m, NULL, 0, 0) > 0) DispatchMessage(&m);
  }
  EXPECT_GT(proc_calls, 0);
  KillTimer(NULL, id);
  DestroyWindow(wnd);
}

}  // namespace
