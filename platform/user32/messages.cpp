// The thread's message queue as the program sees it: posting, peeking, getting,
// dispatching, sending, and the default window procedure. The queue's storage and its
// coalescing of input are in queue.cpp.
//
// WM_PAINT and WM_QUIT are not queued: like Win32, the queue reports WM_PAINT for an
// invalid window and WM_QUIT after a PostQuitMessage only when no other message is waiting.
#include "platform/gdi32/objects.h"
#include "platform/user32.h"
#include "platform/user32/window_object.h"
#include "platform/user32/x11.h"

namespace platform {
namespace {

struct Quit {
  bool posted = false;
  int code = 0;
};

Quit& quit() {
  static Quit q;
  return q;
}

}  // namespace

bool QuitPending() { return quit().posted; }

namespace {

bool Matches(const MSG& m, HWND wnd, UINT lo, UINT hi) {
  if (wnd && m.hwnd != wnd) return false;
  if (lo == 0 && hi == 0) return true;
  return m.message >= lo && m.message <= hi;
}

HWND FindInvalidIn(Window* w) {
  if (!w) return 0;
  if (w->invalid && (w->style & WS_VISIBLE)) return w->self;
  for (HWND c : w->children)
    if (HWND h = FindInvalidIn(FindWindow(c))) return h;
  return 0;
}

}  // namespace

namespace {

DWORD Now() { return SDL_GetTicks(); }

POINT CursorNow() {
  POINT p = {0, 0};
  GetCursorPos(&p);
  return p;
}

HWND FindInvalid(HWND wnd) {
  if (wnd) return FindInvalidIn(FindWindow(wnd));
  for (HWND top : TopLevelWindows())
    if (HWND h = FindInvalidIn(FindWindow(top))) return h;
  return 0;
}

bool Take(MSG* msg, HWND wnd, UINT lo, UINT hi, bool remove) {
  for (size_t i = 0; i < QueueCount(); ++i) {
    if (!Matches(QueueAt(i), wnd, lo, hi)) continue;
    if (msg) *msg = QueueAt(i);
    if (remove) {
      NoteInputTaken(QueueAt(i));
      QueueRemove(i);
    }
    return true;
  }
  Quit& q = quit();
  if (q.posted && ((lo == 0 && hi == 0) || (WM_QUIT >= lo && WM_QUIT <= hi))) {
    if (msg) *msg = {0, WM_QUIT, static_cast<WPARAM>(q.code), 0, Now(), CursorNow()};
    if (remove) q.posted = false;
    return true;
  }
  if ((lo == 0 && hi == 0) || (WM_PAINT >= lo && WM_PAINT <= hi)) {
    if (HWND h = FindInvalid(wnd)) {
      // The message stays until the window is validated (BeginPaint or DefWindowProc).
      if (msg) *msg = {h, WM_PAINT, 0, 0, Now(), CursorNow()};
      return true;
    }
  }
  if ((lo == 0 && hi == 0) || (WM_TIMER >= lo && WM_TIMER <= hi)) {
    MSG m;
    if (TakeTimer(&m, wnd, remove)) {
      m.time = Now();
      m.pt = CursorNow();
      if (msg) *msg = m;
      return true;
    }
  }
  return false;
}

}  // namespace
}  // namespace platform

BOOL PeekMessageA(MSG* msg, HWND wnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
  platform::PumpSdlEvents();
  return platform::Take(msg, wnd, filterMin, filterMax, (removeMsg & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL GetMessageA(MSG* msg, HWND wnd, UINT filterMin, UINT filterMax) {
  if (wnd && !platform::FindWindow(wnd)) return -1;
  for (;;) {
    platform::PumpSdlEvents();
    MSG m;
    if (platform::Take(&m, wnd, filterMin, filterMax, true)) {
      if (msg) *msg = m;
      return m.message == WM_QUIT ? FALSE : TRUE;
    }
    platform::WaitSdlEvent(platform::MillisecondsToNextTimer(100));
  }
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  // Character messages for keys that produce one character on a US layout.
  const int vk = static_cast<int>(msg->wParam);
  const SDL_Keymod mod = SDL_GetModState();
  const bool shift = (mod & KMOD_SHIFT) != 0;
  const bool caps = (mod & KMOD_CAPS) != 0;
  int ch = 0;
  if (vk >= 'A' && vk <= 'Z') ch = (shift != caps) ? vk : vk + 32;
  else if (vk >= '0' && vk <= '9' && !shift) ch = vk;
  else if (vk == VK_SPACE || vk == VK_RETURN || vk == VK_BACK || vk == VK_TAB || vk == VK_ESCAPE) ch = vk;
  if (!ch) return FALSE;
  const UINT type = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  platform::QueuePost({msg->hwnd, type, static_cast<WPARAM>(ch), msg->lParam, msg->time, msg->pt});
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    return 0;
  }
  if (!msg->hwnd) return 0;
  return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessageA(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  platform::Window* w = platform::FindWindow(wnd);
  if (!w || !w->proc) return 0;
  // Call through a copy: the procedure may destroy the window.
  WNDPROC proc = w->proc;
  return proc(wnd, msg, wParam, lParam);
}

BOOL PostMessageA(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (wnd && !platform::FindWindow(wnd)) return FALSE;
  return platform::QueuePost({wnd, msg, wParam, lParam, platform::Now(), platform::CursorNow()}) ? TRUE : FALSE;
}

namespace platform {
bool& idleCommandLetThrough() {
  static bool letThrough = false;
  return letThrough;
}
}  // namespace platform

BOOL WaitMessage(void) {
  for (;;) {
    platform::PumpSdlEvents();
    if (platform::Take(nullptr, 0, 0, 0, false)) return TRUE;
    platform::WaitSdlEvent(platform::MillisecondsToNextTimer(100));
  }
}

void PostQuitMessage(int exitCode) {
  platform::quit().posted = true;
  platform::quit().code = exitCode;
}

LRESULT CallWindowProcA(WNDPROC proc, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(wnd, msg, wParam, lParam) : 0;
}

LRESULT DefWindowProcA(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  platform::Window* w = platform::FindWindow(wnd);
  if (!w) return 0;
  switch (msg) {
    case WM_CLOSE:
      DestroyWindow(wnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(wnd, &ps);
      EndPaint(wnd, &ps);
      return 0;
    }
    case WM_SYSKEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_F4) && (lParam & (1 << 29)))  // Alt held
        SendMessageA(wnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(wnd, WM_CLOSE, 0, 0);
      // Let through: the screen saver or the power saving comes as the desktop has it.
      if ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_MONITORPOWER)
        platform::idleCommandLetThrough() = true;
      return 0;
    case WM_RBUTTONUP: {
      POINT p = {static_cast<LONG>(static_cast<std::int16_t>(LOWORD(lParam))),
                 static_cast<LONG>(static_cast<std::int16_t>(HIWORD(lParam)))};
      ClientToScreen(wnd, &p);
      SendMessageA(wnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(wnd),
                   MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
      return 0;
    }
    case WM_CONTEXTMENU:
      // Passed up to the parent, as Win32 does for child windows.
      if (w->parent && (w->style & WS_CHILD)) return SendMessageA(w->parent, msg, wParam, lParam);
      return 0;
    case WM_ERASEBKGND: {
      // The class background: a brush, or a system colour's index + 1. A top-level window
      // is filled with it now if nothing was drawn there yet, and the X server fills its
      // exposed parts with it from now on; child windows paint all their pixels themselves.
      if (!w->cls.background) return 0;
      COLORREF colour;
      if (!w->parent && w->sdl && platform::BrushColour(w->cls.background, &colour))
        platform::x11::Background(w->sdl.get(), colour, !w->drawn);
      return 1;
    }
    default:
      return 0;
  }
}
