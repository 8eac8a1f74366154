// The window core of the platform layer: handles, classes, windows, the queue, default
// processing, message boxes, cursors, pixel formats and contexts.
#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/responder.h"
#include "tests/support/window_fixture.h"
#include "tools/lib/image_writers.h"

namespace {

// Every message LogProc or Reentrant receives, in order of arrival. SetUp clears it, and tests
// clear it again just before the step whose messages they count, so earlier creation messages
// don't enter the count.
std::vector<UINT> seen;
// What LogProc answers to WM_CREATE. SetUp resets it to 0 so windows are created normally; a test
// sets it to -1 to make CreateWindowExA fail and return null.
LRESULT returnOnCreate = 0;

// Logs every message and leaves the rest to the default procedure.
LRESULT LogProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  seen.push_back(m);
  // Answering WM_CREATE from returnOnCreate lets a test refuse creation. Every other message goes
  // to default processing, so close, Alt+F4, context menu and paint validation behave as the
  // layer's defaults do.
  if (m == WM_CREATE) return returnOnCreate;
  return DefWindowProcA(w, m, wp, lp);
}

// Registers the LogWindow class on first use and returns its name. The static flag stops later
// calls from registering again, which would fail as a duplicate; it is set even if registration
// fails, so that failure shows up as a single expectation.
const char* LogClass() {
  static bool done = false;
  if (!done) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = LogProc;
    wc.lpszClassName = "LogWindow";
    EXPECT_NE(RegisterClassA(&wc), 0);
    done = true;
  }
  return "LogWindow";
}

// Counts how often message m appears in seen, for steps that check a message came once or twice
// whatever else arrived around it.
size_t CountOf(UINT m) {
  size_t n = 0;
  for (UINT s : seen) n += s == m;
  return n;
}

class User32Test : public ::testing::Test {
 protected:
  // Makes sure the main window exists, resets the shared log and the creation answer, and then
  // empties the queue, so one test's leftover messages can't reach the next.
  void SetUp() override {
    velvik_test::EnsureMainWindow();
    seen.clear();
    returnOnCreate = 0;
    MSG m;
    while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) {
      // A WM_PAINT keeps being reported while its window is invalid, so each one is validated
      // here; without that this loop would never find the queue empty.
      if (m.message == WM_PAINT) ValidateRect(m.hwnd, nullptr);
    }
  }
  // Every window is made with the LogWindow class at 10,20 and sized 50x40. The id travels in the
  // menu parameter, which for a child window is its control identifier.
  static HWND MakeWindow(DWORD style = WS_POPUP, HWND parent = 0, int id = 0) {
    return CreateWindowExA(0, LogClass(), "t", style, 10, 20, 50, 40, parent, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
  }
};

TEST_F(User32Test, StaleAndForeignHandlesFailWithoutCrashing) {
  const HWND w = MakeWindow();
  ASSERT_NE(w, nullptr);
  // The DC is taken while the window is alive, so SwapBuffers and wglCreateContext can be tried on
  // it after its window is gone.
  const HDC dc = GetDC(w);
  ASSERT_NE(dc, nullptr);
  ASSERT_TRUE(DestroyWindow(w));

  RECT r;
  POINT p = {0, 0};
  PAINTSTRUCT ps;
  EXPECT_FALSE(DestroyWindow(w));
  EXPECT_FALSE(IsWindow(w));
  EXPECT_FALSE(ShowWindow(w, SW_SHOW));
  EXPECT_FALSE(UpdateWindow(w));
  EXPECT_FALSE(GetWindowRect(w, &r));
  EXPECT_FALSE(ClientToScreen(w, &p));
  EXPECT_EQ(BeginPaint(w, &ps), nullptr);
  EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessageA(w, WM_USER, 0, 0));
  EXPECT_EQ(GetDC(w), nullptr);
  EXPECT_FALSE(SwapBuffers(dc));
  EXPECT_EQ(wglCreateContext(dc), nullptr);

  // Handles that were never windows: a GDI brush, null, a small and a large integer, and a plain
  // address. Each is reinterpreted as a window, a DC and a context, and every call must fail.
  const HANDLE brush = GetSysColorBrush(COLOR_BTNFACE);
  int object = 0;  // an address, as the SetProp idiom passes one: never a handle
  for (HANDLE h : {brush, HANDLE{}, reinterpret_cast<HANDLE>(7), reinterpret_cast<HANDLE>(std::uintptr_t{0xFFFFFFF0u}),
                   static_cast<HANDLE>(&object)}) {
    const HWND wnd = static_cast<HWND>(h);
    const HDC hdc = static_cast<HDC>(h);
    const HGLRC rc = static_cast<HGLRC>(h);
    EXPECT_FALSE(IsWindow(wnd)) << h;
    EXPECT_FALSE(DestroyWindow(wnd)) << h;
    EXPECT_FALSE(SwapBuffers(hdc)) << h;
    EXPECT_EQ(ChoosePixelFormat(hdc, nullptr), 0) << h;
    // wglMakeCurrent with both handles null releases the current context and succeeds, so the null
    // handle is left out of this check.
    if (h) {
      EXPECT_FALSE(wglMakeCurrent(hdc, rc)) << h;  // (0, 0) is a valid release
    }
    EXPECT_FALSE(wglDeleteContext(rc)) << h;
  }
  // The reverse case: a live window passed to DeleteObject must be refused and must stay alive.
  const HWND live = MakeWindow();
  EXPECT_FALSE(DeleteObject(live)) << "a window is not a GDI object";
  EXPECT_TRUE(IsWindow(live));
  DestroyWindow(live);
}

TEST_F(User32Test, ClassesRegisterOnceAndAreFoundByName) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = LogProc;
  wc.lpszClassName = "OnceOnly";
  EXPECT_NE(RegisterClassA(&wc), 0);
  // Once a name is registered, a second registration under the same name fails, and so does one
  // that differs only in case.
  EXPECT_EQ(RegisterClassA(&wc), 0) << "a second registration fails";
  wc.lpszClassName = "onceonly";
  EXPECT_EQ(RegisterClassA(&wc), 0) << "class names ignore case";

  WNDCLASSEXA info = {};
  EXPECT_NE(GetClassInfoExA(0, "OnceOnly", &info), 0);
  EXPECT_EQ(info.lpfnWndProc, LogProc);
  EXPECT_EQ(GetClassInfoExA(0, "NeverRegistered", &info), 0);
  EXPECT_EQ(CreateWindowExA(0, "NeverRegistered", "x", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr), nullptr);

  WNDCLASSEXA ex = {};
  ex.lpfnWndProc = LogProc;
  ex.lpszClassName = "ExClass";
  // Each of these cbSize values is refused. Only the real size of this build's record is accepted,
  // as the registration after the loop shows.
  for (UINT size : {12u, 48u}) {
    ex.cbSize = size;
    EXPECT_EQ(RegisterClassExA(&ex), 0) << "record size " << size << " (48: 32-bit Win32's) is refused";
  }
  ex.cbSize = sizeof ex;
  EXPECT_NE(RegisterClassExA(&ex), 0);
}

TEST_F(User32Test, CreationAndDestructionDeliverTheirMessagesInOrder) {
  const HWND parent = MakeWindow();
  ASSERT_NE(parent, nullptr);
  // Because LogProc logs from the very start of creation, the front of seen is the first message
  // the procedure got.
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), static_cast<UINT>(WM_CREATE)) << "WM_CREATE arrives before CreateWindowExA returns";

  const HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, parent, 42);
  ASSERT_NE(child, nullptr);
  RECT r;
  ASSERT_TRUE(GetWindowRect(child, &r));
  // A child's position is relative to its parent's client area. If the parent's client origin were
  // at 100,50 on the screen, MakeWindow's 10,20 would put the child's rectangle at 110,70.
  POINT origin = {0, 0};
  ClientToScreen(parent, &origin);
  EXPECT_EQ(r.left, origin.x + 10);
  EXPECT_EQ(r.top, origin.y + 20);
  EXPECT_EQ(r.right - r.left, 50);

  // Cleared so the count holds only destruction messages. Destroying the parent destroys its child
  // too, and each gets one WM_DESTROY.
  seen.clear();
  EXPECT_TRUE(DestroyWindow(parent));
  EXPECT_EQ(CountOf(WM_DESTROY), 2u) << "parent and child";
  EXPECT_FALSE(IsWindow(child));

  returnOnCreate = -1;
  EXPECT_EQ(MakeWindow(), nullptr) << "a window procedure can refuse creation";
}

TEST_F(User32Test, DefaultProcessingClosesOnCloseAndAltF4AndAsksForTheContextMenu) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE);
  // LogProc passes WM_CLOSE to DefWindowProcA, whose default is to destroy the window.
  SendMessageA(w, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(w));

  w = MakeWindow(WS_POPUP | WS_VISIBLE);
  seen.clear();
  // Bit 29 of lParam is the context code, set when Alt is down. Default processing turns Alt+F4
  // into exactly one WM_CLOSE, and that WM_CLOSE destroys the window.
  SendMessageA(w, WM_SYSKEYDOWN, VK_F4, 1 << 29);  // Alt held
  EXPECT_EQ(CountOf(WM_CLOSE), 1u);
  EXPECT_FALSE(IsWindow(w));

  w = MakeWindow(WS_POPUP | WS_VISIBLE);
  seen.clear();
  // Without bit 29 the window survives F4 alone. Releasing the right button then yields one
  // WM_CONTEXTMENU through default processing.
  SendMessageA(w, WM_SYSKEYDOWN, VK_F4, 0);  // F4 alone
  EXPECT_TRUE(IsWindow(w));
  SendMessageA(w, WM_RBUTTONUP, 0, MAKELPARAM(3, 4));
  EXPECT_EQ(CountOf(WM_CONTEXTMENU), 1u);
  DestroyWindow(w);
}

TEST_F(User32Test, PaintIsReportedWhileInvalidAndValidatedByDefaultProcessing) {
  const HWND w = MakeWindow(WS_POPUP | WS_VISIBLE);
  MSG m;
  // A newly shown window is invalid, so a peek finds WM_PAINT even though nothing was posted.
  ASSERT_TRUE(PeekMessageA(&m, w, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
  PostMessageA(w, WM_USER + 5, 0, 0);
  // The posted message is found ahead of WM_PAINT, which is produced only when no posted message
  // is waiting.
  ASSERT_TRUE(PeekMessageA(&m, w, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 5)) << "posted messages come before paint";
  // The first GetMessageA takes the posted message and the second takes WM_PAINT.
  GetMessageA(&m, w, 0, 0);
  GetMessageA(&m, w, 0, 0);
  EXPECT_EQ(m.message, static_cast<UINT>(WM_PAINT));
  DispatchMessageA(&m);  // DefWindowProc validates
  // Once validated, the window has nothing left to report.
  EXPECT_FALSE(PeekMessageA(&m, w, 0, 0, PM_NOREMOVE));
  DestroyWindow(w);
}

TEST_F(User32Test, QueueIsFirstInFirstOutAndPeekWithoutRemoveLeavesTheMessage) {
  const HWND w = MakeWindow();
  // Validated first, so no WM_PAINT mixes with the posted messages.
  ValidateRect(w, nullptr);
  for (UINT i = 0; i < 5; ++i) ASSERT_TRUE(PostMessageA(w, WM_USER + i, i, 0));
  MSG m;
  // Peeking twice without removing finds the same first message both times.
  ASSERT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
  for (UINT i = 0; i < 5; ++i) {
    ASSERT_TRUE(GetMessageA(&m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_USER + i);
    EXPECT_EQ(m.hwnd, w);
  }
  // GetMessageA returns false for WM_QUIT, and the exit code comes back in wParam.
  PostQuitMessage(3);
  EXPECT_FALSE(GetMessageA(&m, 0, 0, 0)) << "WM_QUIT ends GetMessage";
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(m.wParam, 3u);

  // A message is left queued for the window just before it is destroyed, to check that it goes
  // with the window.
  PostMessageA(w, WM_USER, 0, 0);
  DestroyWindow(w);
  EXPECT_FALSE(PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE)) << "a destroyed window's messages go with it";
}

// On WM_USER it sends WM_USER+1 to the same window, then logs the marker WM_USER+100. The marker
// coming last shows that the nested message was handled entirely inside the outer one. The 7 it
// returns checks that the answer reaches the sender.
LRESULT Reentrant(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  seen.push_back(m);
  if (m == WM_USER) {
    SendMessageA(w, WM_USER + 1, 0, 0);
    seen.push_back(WM_USER + 100);
    return 7;
  }
  return DefWindowProcA(w, m, wp, lp);
}

TEST_F(User32Test, SendMessageIsSynchronousAndReentrant) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = Reentrant;
  wc.lpszClassName = "Reentrant";
  RegisterClassA(&wc);
  const HWND w = CreateWindowExA(0, "Reentrant", "r", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  seen.clear();
  EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 7);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER, WM_USER + 1, WM_USER + 100}));
  DestroyWindow(w);
}

TEST_F(User32Test, CaptureBelongsToOneWindowUntilReleased) {
  const HWND w = MakeWindow(WS_POPUP | WS_VISIBLE);
  // SetCapture returns the previous holder, which is null when no window held the capture before.
  EXPECT_EQ(SetCapture(w), nullptr);
  EXPECT_EQ(GetCapture(), w);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  SetCapture(w);
  DestroyWindow(w);
  EXPECT_EQ(GetCapture(), nullptr) << "a destroyed window loses the capture";
}

TEST(MessageBox, ResponderSeesTheTextAsPassedAndChoosesTheAnswer) {
  // The responder answers boxes in place of a user and records each box's text, caption and type
  // as passed; set_answer changes the answer for the boxes that follow.
  velvik_test::ScopedResponder boxes(IDNO);
  EXPECT_EQ(MessageBoxA(0, "Settare lo schermo intero?  ", "Video!", MB_YESNO | MB_ICONQUESTION), IDNO);
  boxes.set_answer(IDYES);
  // The non-ASCII byte must reach the responder as passed, with no conversion.
  EXPECT_EQ(MessageBoxA(0, "non \xE8 stata", "Error", MB_OK), IDYES);
  ASSERT_EQ(boxes.seen.size(), 2u);
  EXPECT_EQ(boxes.seen[0].text, "Settare lo schermo intero?  ");
  EXPECT_EQ(boxes.seen[0].caption, "Video!");
  EXPECT_EQ(boxes.seen[0].type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(boxes.seen[1].text, "non \xE8 stata");
}

TEST(MessageBox, WithoutADisplayTheBoxFailsWithZeroAndTheTextGoesToStandardError) {
  // The test runs with no X display; the text is Windows-1252 and is written as UTF-8.
  ::testing::internal::CaptureStderr();
  const int answer = MessageBoxA(0, "la rispettiva applicazione non \xE8 stata inizilizata! \x80", "Error", MB_OK);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(answer, 0);
  // The captured output must hold the caption in brackets followed by the text re-encoded as
  // UTF-8, each non-ASCII byte becoming its multibyte sequence.
  EXPECT_NE(err.find("[Error] la rispettiva applicazione non \xC3\xA8 stata inizilizata! \xE2\x82\xAC"), std::string::npos)
      << err;
}

// ---- cursor and icon files ----

// A .cur (type 2) or .ico (type 1) holding one 16 x 16 image of `bits` per pixel.
std::string IconFile(int type, int bits) {
  const std::vector<std::uint8_t> bytes = velvik_tools::EncodeIconFile(type, bits);
  return std::string(bytes.begin(), bytes.end());
}

// Writes the bytes in binary mode, replacing any earlier file of the same name, and returns the
// full path. The write itself is not checked, so a failed write would show up later as a failed
// load.
std::string WriteFile(const std::string& dir, const std::string& name, const std::string& bytes) {
  const std::string path = dir + "/" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(Cursors, SystemCursorsAreSharedAndUnknownIdentifiersGiveNone) {
  velvik_test::EnsureMainWindow();
  const HCURSOR arrow = LoadCursorA(0, IDC_ARROW);
  EXPECT_NE(arrow, nullptr);
  // Loading the same system cursor twice returns the identical handle.
  EXPECT_EQ(LoadCursorA(0, IDC_ARROW), arrow);
  for (LPCSTR id : {IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_UPARROW, IDC_SIZE, IDC_SIZENWSE, IDC_SIZENESW,
                            IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL, IDC_NO, IDC_HAND, IDC_APPSTARTING, IDC_HELP})
    EXPECT_NE(LoadCursorA(0, id), nullptr) << reinterpret_cast<std::uintptr_t>(id);
  // An identifier with no system cursor, or a module with no cursor resources, gives null.
  EXPECT_EQ(LoadCursorA(0, MAKEINTRESOURCEA(12345)), nullptr);
  EXPECT_EQ(LoadCursorA(GetModuleHandleA(nullptr), IDC_ARROW), nullptr) << "the program has no cursor resources";
  EXPECT_NE(LoadIconA(0, IDI_APPLICATION), nullptr);
  EXPECT_EQ(LoadIconA(0, MAKEINTRESOURCEA(1)), nullptr);
}

// ShowCursor's counter hides the cursor over the program's windows while it is below 0.
TEST(Cursors, ShowCursorHidesTheCursorWhileTheCountIsBelowZero) {
  velvik_test::EnsureMainWindow();
  // The cursor must start shown, since every expected state below counts from there.
  ASSERT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  const struct {
    BOOL show;
    bool shown;
  } steps[] = {{FALSE, false}, {FALSE, false}, {TRUE, false}, {TRUE, true}, {TRUE, true}, {FALSE, true}};
  for (const auto& s : steps) {
    const int count = ShowCursor(s.show);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), s.shown ? SDL_ENABLE : SDL_DISABLE) << "count " << count;
  }
}

TEST(Cursors, CursorAndIconFilesLoadAndBrokenOnesGiveZero) {
  velvik_test::EnsureMainWindow();
  const std::string dir = velvik_test::ScratchDir();
  // Each bit depth is written both as a cursor file and as an icon file, and both kinds must load
  // through LoadCursorFromFileA.
  for (int bits : {1, 4, 8, 24, 32}) {
    EXPECT_NE(LoadCursorFromFileA(WriteFile(dir, "c.cur", IconFile(2, bits)).c_str()), nullptr) << bits;
    EXPECT_NE(LoadCursorFromFileA(WriteFile(dir, "i.ico", IconFile(1, bits)).c_str()), nullptr) << bits;
  }
  // Each broken file is this good 32-bit cursor with one part cut off or overwritten at its byte
  // offset: the header at 0, the first directory entry from 6, and the image's bitmap header from
  // 22. The why text names what each case breaks.
  const std::string good = IconFile(2, 32);
  struct Broken {
    const char* why;
    std::string bytes;
  } broken[] = {
      {"empty", ""},
      {"directory only", good.substr(0, 6)},
      {"entry cut short", good.substr(0, 20)},
      {"image cut short", good.substr(0, good.size() - 10)},
      {"not an icon type", [&] { std::string s = good; s[2] = 3; return s; }()},
      {"no entries", [&] { std::string s = good; s[4] = 0; return s; }()},
      {"offset past the end", [&] { std::string s = good; s[18] = '\x7F'; return s; }()},
      {"size past the end", [&] { std::string s = good; s[14] = '\x7F'; s[15] = '\x7F'; return s; }()},
      {"odd bit depth", [&] { std::string s = good; s[22 + 14] = 7; return s; }()},
      {"compressed", [&] { std::string s = good; s[22 + 16] = 1; return s; }()},
      {"huge width", [&] { std::string s = good; s[22 + 4] = 0; s[22 + 5] = 0x40; return s; }()},
      {"negative height", [&] { std::string s = good; s[22 + 11] = '\x80'; return s; }()},
      {"png image", [&] { std::string s = good; s.replace(22, 8, "\x89PNG\r\n\x1a\n"); return s; }()},
  };
  // Every broken file is written to the same name, replacing the one before.
  for (const Broken& b : broken)
    EXPECT_EQ(LoadCursorFromFileA(WriteFile(dir, "b.cur", b.bytes).c_str()), nullptr) << b.why;
  // A missing file, an empty path and a null path must all give null rather than a crash.
  EXPECT_EQ(LoadCursorFromFileA((dir + "/missing.cur").c_str()), nullptr);
  EXPECT_EQ(LoadCursorFromFileA(""), nullptr);
  EXPECT_EQ(LoadCursorFromFileA(nullptr), nullptr);
}

// ---- pixel formats and the context ----

TEST(PixelFormat, TheFrameworkRequestGetsTheWindowFormatAndImpossibleRequestsGetNone) {
  // The main window's context is current, so the pixel format is chosen and described for that
  // window's DC.
  velvik_test::EnsureMainWindow();
  const HDC dc = wglGetCurrentDC();
  PIXELFORMATDESCRIPTOR pfd = {};
  // The request keeps a framework's fields as they stand, asking 32 bits of everything and an
  // overlay layer, and must still get format 1, the window's own. Asking for more than the format
  // has is not a reason to refuse.
  pfd.nSize = 40;
  pfd.nVersion = 1;
  pfd.dwFlags = 0x1067;
  pfd.cColorBits = pfd.cAlphaBits = pfd.cAccumBits = pfd.cDepthBits = pfd.cStencilBits = pfd.cAuxBuffers = 32;
  pfd.iLayerType = PFD_OVERLAY_PLANE;
  EXPECT_EQ(ChoosePixelFormat(dc, &pfd), 1);

  // Changing only the pixel type to color-index, or adding drawing to a bitmap, makes the request
  // impossible, and it gets 0.
  PIXELFORMATDESCRIPTOR other = pfd;
  other.iPixelType = PFD_TYPE_COLORINDEX;
  EXPECT_EQ(ChoosePixelFormat(dc, &other), 0);
  other = pfd;
  other.dwFlags |= PFD_DRAW_TO_BITMAP;
  EXPECT_EQ(ChoosePixelFormat(dc, &other), 0);

  PIXELFORMATDESCRIPTOR d;
  // DescribePixelFormat returns the number of formats, here 1, and fills d with that single
  // format.
  ASSERT_EQ(DescribePixelFormat(dc, 1, sizeof d, &d), 1);
  EXPECT_TRUE(d.dwFlags & PFD_DOUBLEBUFFER);
  EXPECT_TRUE(d.dwFlags & PFD_SUPPORT_OPENGL);
  EXPECT_EQ(GetPixelFormat(dc), 1);

  // The context really has what the format describes.
  GLint depth = 0, red = 0;
  // Reads the bit counts the current context actually has, to compare them with what format 1
  // describes.
  glGetIntegerv(GL_DEPTH_BITS, &depth);
  glGetIntegerv(GL_RED_BITS, &red);
  EXPECT_GE(depth, 16);
  EXPECT_EQ(red, 8);
}

TEST(Context, FixedFunctionDrawingWorksAndExtensionEntryPointsResolve) {
  velvik_test::EnsureMainWindow();
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  ASSERT_NE(version, nullptr);
  // The version string begins with the major number, which must be at least 2.
  EXPECT_GE(version[0], '2') << version;
  EXPECT_NE(wglGetProcAddress("glBlendColorEXT"), nullptr);
  // A null name must give null rather than crash.
  EXPECT_EQ(wglGetProcAddress(nullptr), nullptr);
  // WGL's extension entry points are the layer's: the ones it has, null for any other. A
  // PROC is cast to its function's type through void (*)(), as with windows.h.
  using Extensions = const char* (*)();
  using AnyFunction = void (*)();
  const auto extensions =
      reinterpret_cast<Extensions>(reinterpret_cast<AnyFunction>(wglGetProcAddress("wglGetExtensionsStringEXT")));
  ASSERT_NE(extensions, nullptr);
  EXPECT_NE(std::string(extensions()).find("WGL_EXT_swap_control"), std::string::npos) << extensions();
  using SwapInterval = BOOL (*)(int);
  const auto swapInterval =
      reinterpret_cast<SwapInterval>(reinterpret_cast<AnyFunction>(wglGetProcAddress("wglSwapIntervalEXT")));
  ASSERT_NE(swapInterval, nullptr);
  // A negative swap interval is refused with FALSE.
  EXPECT_EQ(swapInterval(-1), FALSE);
  EXPECT_EQ(wglGetProcAddress("wglMadeUpEXT"), nullptr);
  // A real WGL extension the layer doesn't provide resolves to null, just like a made-up name.
  EXPECT_EQ(wglGetProcAddress("wglCreateBufferRegionARB"), nullptr);

  // With identity matrices the quad from -0.5 to 0.5 covers the middle half of the 800x600
  // viewport, pixels 200 to 600 across and 150 to 450 up. So the centre pixel at 400,300 is red,
  // with red 255 and green 0, while 5,5 keeps the black clear colour.
  glViewport(0, 0, 800, 600);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 0, 0);
  glBegin(GL_QUADS);
  glVertex3f(-0.5f, -0.5f, 0);
  glVertex3f(0.5f, -0.5f, 0);
  glVertex3f(0.5f, 0.5f, 0);
  glVertex3f(-0.5f, 0.5f, 0);
  glEnd();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  const auto centre = velvik_test::ReadPixels(400, 300, 1, 1);
  const auto corner = velvik_test::ReadPixels(5, 5, 1, 1);
  EXPECT_EQ(centre[0], 255);
  EXPECT_EQ(centre[1], 0);
  EXPECT_EQ(corner[0], 0);
}

TEST(SystemMetrics, ScreenSizeIsPositiveAndOtherIndicesAreZero) {
  velvik_test::EnsureMainWindow();
  EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
  EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
  // Index 999 names no metric, so it gives 0.
  EXPECT_EQ(GetSystemMetrics(999), 0);
}

}  // namespace
