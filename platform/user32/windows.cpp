// Windows: creation and destruction, showing, painting state, geometry.
//
// A top-level window is an SDL window with an OpenGL drawable. Its pixel format is the
// layer's one format (see gdi32/pixelformat.cpp), fixed when the SDL window is made, since
// X11 chooses a window's visual at creation. Windows with WS_CHILD live inside their parent.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/gdi32.h"
#include "platform/kernel32.h"
#include "platform/user32.h"
#include "platform/system_allocations.h"
#include "platform/user32/cursor_object.h"
#include "platform/user32/wayland.h"
#include "platform/user32/window_object.h"
#include "platform/user32/x11.h"
#include "platform/gdi32/pixelformat_table.h"

namespace platform {

// Every call that is given a window looks it up here: one that is not found sets the last
// error as Win32 does.
Window* FindWindow(HWND wnd) {
  Window* w = Find<Window>(wnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

Window* TopLevelOf(Window* w) {
  while (w && w->parent) w = FindWindow(w->parent);
  return w;
}

namespace {

std::vector<HWND>& top_levels() {
  static auto* list = new std::vector<HWND>;
  return *list;
}

// The frame the window manager drew around the client area, in SDL's units (all 0 without one).
void Borders(SDL_Window* sdl, int* top, int* left, int* bottom, int* right) {
  *top = *left = *bottom = *right = 0;
  if (SDL_GetWindowBordersSize(sdl, top, left, bottom, right) != 0) *top = *left = *bottom = *right = 0;
}

// The layer's frame around the client area of top-level window `w`, as Win32 sizes it for
// the window's DPI (AdjustWindowRectExForDpi): at 96 dpi a caption 23 pixels high, edges of
// 8 (resizable) or 3 pixels.
RECT NominalFrame(const Window* w) {
  RECT f = {0, 0, 0, 0};
  if (w->style & WS_CHILD) return f;
  AdjustWindowRectExForDpi(&f, w->style, FALSE, w->exStyle, w->present.dpi);
  return {-f.left, -f.top, f.right, f.bottom};
}

}  // namespace

const std::vector<HWND>& TopLevelWindows() { return top_levels(); }

SIZE NominalClientSize(const Window* w) {
  const RECT& r = w->rect;
  if (w->parent) return {r.right - r.left, r.bottom - r.top};
  const RECT f = NominalFrame(w);
  return {std::max<LONG>(1, static_cast<LONG>(r.right - r.left - f.left - f.right)),
          std::max<LONG>(1, static_cast<LONG>(r.bottom - r.top - f.top - f.bottom))};
}

void NoteClientSize(Window* w) {
  if (w->minimized) return;  // a minimized window's WM_SIZE is NoteMinimized's
  RECT client = {};
  if (!GetClientRect(w->self, &client)) return;
  if (w->sizeSent && client.right == w->sentSize.cx && client.bottom == w->sentSize.cy) return;
  w->sizeSent = true;
  w->sentSize = {client.right, client.bottom};
  // The picture is the new size before the program hears of it.
  FollowDrawable(w);
  const bool maximized = w->sdl && (SDL_GetWindowFlags(w->sdl.get()) & SDL_WINDOW_MAXIMIZED) != 0;
  SendMessageA(w->self, WM_SIZE, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
               static_cast<LPARAM>((client.right & 0xFFFF) | ((client.bottom & 0xFFFF) << 16)));
}

void NoteClientPlace(Window* w) {
  if (w->minimized) return;
  POINT p = w->parent ? POINT{w->rect.left, w->rect.top} : ClientOrigin(w);
  if (!w->parent && !w->visible) {
    // Not shown yet: its rectangle less the frame its style gives.
    const RECT frame = NominalFrame(w);
    p = {w->rect.left + frame.left, w->rect.top + frame.top};
  }
  if (w->placeSent && p.x == w->sentPlace.x && p.y == w->sentPlace.y) return;
  w->placeSent = true;
  w->sentPlace = p;
  SendMessageA(w->self, WM_MOVE, 0, static_cast<LPARAM>((p.x & 0xFFFF) | ((p.y & 0xFFFF) << 16)));
}

void FixSize(Window* w, int width, int height) {
  if (!w->sdl || (w->style & WS_THICKFRAME)) return;
  wayland::SizeLimits(w->sdl.get(), width, height);
}

// As Wine treats a window: a pop-up window (with a caption or without) is full screen when
// its rectangle covers a monitor. An overlapped window keeps its caption and frame however
// large it is, as on Windows, where they are drawn around a client area that may be as
// large as the screen.
bool FitFullScreen(Window* w) {
  if (!w || !w->sdl || w->parent) return false;
  SDL_Window* sdl = w->sdl.get();
  const bool popUp = (w->style & WS_POPUP) != 0;
  const RECT& r = w->rect;
  const double s = w->present.scale;
  // The monitors as the program sees them are compared with its rectangle; the one covered is
  // kept in SDL's units, where the window goes.
  const std::vector<RECT> monitors = MonitorRects();
  const RECT* monitor = nullptr;
  for (const RECT& m : monitors) {
    const RECT seen = MonitorFromSdl(m, s);
    if (popUp && !monitor && r.left <= seen.left && r.top <= seen.top && r.right >= seen.right && r.bottom >= seen.bottom)
      monitor = &m;
  }
  const bool now = (SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  x11::KeepFullScreen(sdl, monitor != nullptr);
  // Over the primary monitor in a display mode of the program's, the picture is drawn at the
  // window's client size and stretched over the monitor.
  const SIZE fixed = monitor == &monitors.front() && CurrentProgramMode().size.cx > 0 ? NominalClientSize(w) : SIZE{0, 0};
  const bool refollow = fixed.cx != w->present.fixedClient.cx || fixed.cy != w->present.fixedClient.cy;
  w->present.fixedClient = fixed;
  if (!monitor) {
    if (now) SDL_SetWindowFullscreen(sdl, 0);
    if (refollow) FollowDrawable(w);
    return false;
  }
  if (!now) {
    // On the monitor it covers: SDL takes the one under the window's middle.
    const POINT o = SystemOrigin();
    SDL_SetWindowPosition(sdl, monitor->left + o.x, monitor->top + o.y);
    FixSize(w, 0, 0);
    SDL_SetWindowSize(sdl, monitor->right - monitor->left, monitor->bottom - monitor->top);
    SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  if (refollow) FollowDrawable(w);
  return true;
}

bool RemakeForPixelFormat(Window* w, int samples) {
  if (!w || !w->sdl || w->parent) return false;
  SDL_Window* old = w->sdl.get();
  const Uint32 kept = SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALWAYS_ON_TOP |
                      SDL_WINDOW_ALLOW_HIGHDPI;
  const Uint32 flags = (SDL_GetWindowFlags(old) & kept) | SDL_WINDOW_HIDDEN;
  if (!(flags & SDL_WINDOW_OPENGL)) return false;
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(old, &x, &y);
  SDL_GetWindowSize(old, &width, &height);
  SDL_Window* sdl;
  {
    SystemAllocations driver;
    ApplyWindowPixelFormat(samples);
    sdl = SDL_CreateWindow(SDL_GetWindowTitle(old), x, y, width, height, flags);
    ApplyWindowPixelFormat();
  }
  if (!sdl) return false;
  x11::TitleInLatin1(sdl, w->title.c_str());
  const bool shown = w->visible;
  x11::KeepFullScreen(old, false);
  if (shown) SDL_HideWindow(old);
  w->sdl = SdlWindowPtr(sdl, SDL_DestroyWindow);
  // Shown as a window is shown the first time: placed, activated, full screen if it covers a
  // monitor.
  if (shown) {
    w->visible = false;
    w->style &= ~WS_VISIBLE;
    ShowWindow(w->self, SW_SHOW);
  }
  return true;
}

Window* WindowFromSdlId(Uint32 id) {
  for (HWND h : top_levels()) {
    Window* w = FindWindow(h);
    if (w && w->sdl && SDL_GetWindowID(w->sdl.get()) == id) return w;
  }
  return nullptr;
}

POINT ClientOrigin(const Window* w) {
  if (!w) return {0, 0};
  if (!w->parent) {
    int x = 0, y = 0;
    if (w->sdl) SDL_GetWindowPosition(w->sdl.get(), &x, &y);
    return ScreenFromSdl(x, y, w->present.scale);
  }
  const Window* parent = FindWindow(w->parent);
  POINT p = ClientOrigin(parent);
  return {p.x + w->rect.left, p.y + w->rect.top};
}

}  // namespace platform

using platform::FindWindow;
using platform::Window;

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  const platform::WindowClass* cls = platform::FindClass(className && !IS_INTRESOURCE(className) ? className : nullptr);
  if (!cls) return 0;
  if ((style & WS_CHILD) && !FindWindow(parent)) return 0;
  if (parent && !FindWindow(parent)) return 0;

  auto object = std::make_unique<Window>();
  Window* w = object.get();
  w->cls = *cls;
  w->proc = cls->proc;
  w->title = windowName ? windowName : "";
  w->style = style;
  w->exStyle = exStyle;

  const bool child = (style & WS_CHILD) != 0;
  const bool overlapped = !(style & (WS_CHILD | WS_POPUP));
  // A top-level window is shown as the process's awareness says now (scale.h).
  if (!child && platform::EnsureVideo()) w->present = platform::NewPresentation();
  const double scale = w->present.scale;
  if (width == CW_USEDEFAULT) {
    width = 640;
    height = 480;
  }
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (x == CW_USEDEFAULT) {
    // Pop-up and child windows open at the origin. An overlapped window's place is the
    // desktop's to choose, as Windows chooses it: the window manager's; without one, the
    // middle of the primary monitor.
    x = y = 0;
    if (overlapped && platform::EnsureVideo()) {
      w->placeByDesktop = true;
      const std::vector<RECT> monitors = platform::MonitorRects();
      if (!monitors.empty()) {
        const RECT primary = platform::MonitorFromSdl(monitors.front(), scale);
        x = std::max(0, static_cast<int>(primary.right - width) / 2);
        y = std::max(0, static_cast<int>(primary.bottom - height) / 2);
      }
    }
  }

  if (child) {
    w->parent = parent;
    w->id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(menu));
    w->rect = {x, y, x + width, y + height};
  } else {
    if (!platform::EnsureVideo()) return 0;
    platform::EnsureOpenGLLibrary();
    platform::ApplyWindowPixelFormat();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if ((style & WS_CAPTION) != WS_CAPTION) flags |= SDL_WINDOW_BORDERLESS;
    if (style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    if (exStyle & WS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (w->present.highDensity) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    const std::string title = platform::Cp1252ToUtf8(w->title.c_str());
    const int sdlWidth = std::max(platform::LengthToSdl(width, scale), 1);
    const int sdlHeight = std::max(platform::LengthToSdl(height, scale), 1);
    SDL_Window* sdl;
    {
      platform::SystemAllocations driver;
      const POINT at = platform::ScreenToSdl(x, y, scale);
      sdl = SDL_CreateWindow(title.c_str(), at.x, at.y, sdlWidth, sdlHeight, flags);
      if (!sdl) {
        // A window OpenGL cannot draw in (no GLX, no matching visual) is a window still: its
        // rendering context is what fails, as on a system without OpenGL.
        w->noOpenGL = SDL_GetError();
        sdl = SDL_CreateWindow(title.c_str(), at.x, at.y, sdlWidth, sdlHeight, flags & ~SDL_WINDOW_OPENGL);
      }
    }
    if (sdl) platform::x11::TitleInLatin1(sdl, w->title.c_str());
    // The program's first window: Caps Lock and Num Lock as the keyboard has them, as
    // Win32's GetKeyState tells them from the start.
    static bool locksRead = false;
    if (sdl && !locksRead) {
      const platform::x11::LockKeys locks = platform::x11::LockKeysNow(sdl);
      if (locks.known) platform::NoteLockKeys(locks.caps, locks.num);
      locksRead = true;
    }
    if (!sdl) {
      std::fprintf(stderr, "%s: cannot create the window: %s\n", platform::ProgramName(), SDL_GetError());
      return 0;
    }
    w->sdl = platform::SdlWindowPtr(sdl, SDL_DestroyWindow);
    w->parent = parent;  // owner of a top-level window; not used for placement
    w->rect = {x, y, x + width, y + height};
  }

  const HWND h = platform::NewHandle(platform::Kind::Window, std::move(object));
  w->self = h;
  if (child) {
    FindWindow(parent)->children.push_back(h);
  } else {
    w->parent = 0;
    platform::top_levels().push_back(h);
  }

  CREATESTRUCTA cs = {param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style),
                      windowName, className, exStyle};
  if (SendMessageA(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(h);
    return 0;
  }
  if (!FindWindow(h)) return 0;  // destroyed while being created
  // Win32 tells a new pop-up or child window its client size and place at once; an
  // overlapped one when it is first shown.
  if (style & (WS_POPUP | WS_CHILD)) {
    platform::NoteClientSize(FindWindow(h));
    if (!FindWindow(h)) return 0;
    platform::NoteClientPlace(FindWindow(h));
    if (!FindWindow(h)) return 0;
  }
  if (style & WS_VISIBLE) {
    FindWindow(h)->style &= ~WS_VISIBLE;
    ShowWindow(h, SW_SHOW);
  }
  return h;
}

BOOL DestroyWindow(HWND wnd) {
  Window* w = FindWindow(wnd);
  if (!w || w->destroying) return FALSE;
  w->destroying = true;
  if (w->sdl) platform::x11::KeepFullScreen(w->sdl.get(), false);
  if (w->sdl) SDL_HideWindow(w->sdl.get());
  if (GetCapture() == wnd) ReleaseCapture();

  SendMessageA(wnd, WM_DESTROY, 0, 0);
  // Children go after their parent has seen WM_DESTROY, as in Win32.
  if ((w = FindWindow(wnd))) {
    std::vector<HWND> children = w->children;
    for (HWND c : children) DestroyWindow(c);
  }
  SendMessageA(wnd, WM_NCDESTROY, 0, 0);

  w = FindWindow(wnd);
  if (!w) return TRUE;
  if (Window* parent = FindWindow(w->parent)) {
    auto& list = parent->children;
    list.erase(std::remove(list.begin(), list.end(), wnd), list.end());
  }
  auto& tops = platform::top_levels();
  tops.erase(std::remove(tops.begin(), tops.end(), wnd), tops.end());
  platform::InputForget(wnd);
  platform::QueueForget(wnd);
  platform::ReleaseWindowDC(w);
  platform::FreeHandle(wnd);  // the SDL window lives on while a GL context still uses it
  return TRUE;
}

BOOL IsWindow(HWND wnd) { return FindWindow(wnd) ? TRUE : FALSE; }

BOOL ShowWindow(HWND wnd, int cmdShow) {
  Window* w = FindWindow(wnd);
  if (!w) return FALSE;
  const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  if (cmdShow == SW_HIDE) {
    w->style &= ~WS_VISIBLE;
    if (w->sdl) SDL_HideWindow(w->sdl.get());
    return wasVisible;
  }
  w->style |= WS_VISIBLE;
  w->invalid = true;
  if (!wasVisible) w->erase = true;
  if (w->sdl) {
    SDL_Window* sdl = w->sdl.get();
    const bool first = !w->visible;
    // Full screen is set before the window is mapped, so the window manager places it so.
    const bool fullScreen = first && platform::FitFullScreen(w);
    // The outer rectangle asked for includes the frame its style gives (AdjustWindowRectEx):
    // the client area is what is left inside it, whatever frame the window manager draws
    // (none without one), so a program that asks for its client size gets it. The size is
    // set before the window is mapped, so it is never seen at the outer size.
    const double scale = w->present.scale;
    const SIZE client = platform::NominalClientSize(w);
    const int sdlWidth = std::max(1, platform::LengthToSdl(client.cx, scale));
    const int sdlHeight = std::max(1, platform::LengthToSdl(client.cy, scale));
    if (first && !fullScreen) SDL_SetWindowSize(sdl, sdlWidth, sdlHeight);
    if (first && !fullScreen && w->placeByDesktop) platform::x11::LeavePlacementToWindowManager(sdl);
    if (first) platform::x11::BeforeFirstShow(sdl);
    platform::wayland::Show(sdl);
    // Its sizes told once it is shown (a Wayland window's role exists from then on).
    if (first && !fullScreen) platform::FixSize(w, sdlWidth, sdlHeight);
    // A window shown for the first time is activated, as Win32 activates it, unless the
    // command says otherwise.
    if (first)
      platform::x11::AfterFirstShow(sdl, cmdShow != SW_SHOWNOACTIVATE && cmdShow != SW_SHOWNA &&
                                             cmdShow != SW_SHOWMINNOACTIVE && cmdShow != SW_MINIMIZE &&
                                             cmdShow != SW_FORCEMINIMIZE && cmdShow != SW_SHOWMINIMIZED);
    platform::KeepTopmostAbove();
    if (first && !fullScreen && !w->placeByDesktop) {
      // The frame the window manager drew is known once mapped: the client goes inside it.
      int top, left, bottom, right;
      platform::Borders(sdl, &top, &left, &bottom, &right);
      const POINT at = platform::ScreenToSdl(w->rect.left, w->rect.top, scale);
      SDL_SetWindowPosition(sdl, at.x + left, at.y + top);
    }
    if (first) {
      w->visible = true;
      platform::NoteClientSize(w);
      if (!(w = FindWindow(wnd))) return wasVisible;
      platform::NoteClientPlace(w);
      if (!(w = FindWindow(wnd))) return wasVisible;
    }
    if (w->cls.cursor) SetCursor(w->cls.cursor);
    if (auto* icon = platform::Find<platform::Cursor>(w->cls.icon); icon && icon->image)
      SDL_SetWindowIcon(sdl, icon->image);
    switch (cmdShow) {
      case SW_SHOWMINIMIZED:
      case SW_MINIMIZE:
      case SW_SHOWMINNOACTIVE:
      case SW_FORCEMINIMIZE:
        SDL_MinimizeWindow(sdl);
        break;
      case SW_SHOWMAXIMIZED:
        SDL_MaximizeWindow(sdl);
        break;
      case SW_RESTORE:
        SDL_RestoreWindow(sdl);
        break;
      default:
        break;
    }
  }
  w->visible = true;
  return wasVisible;
}

BOOL IsIconic(HWND wnd) {
  const Window* w = FindWindow(wnd);
  return w && w->minimized ? TRUE : FALSE;
}

namespace platform {

void NoteMinimized(Window* w, bool minimized) {
  if (w->minimized == minimized) return;
  w->minimized = minimized;
  FollowDrawable(w);
  const HWND self = w->self;
  if (minimized) {
    SendMessageA(self, WM_SIZE, SIZE_MINIMIZED, 0);
    return;
  }
  w->sizeSent = false;  // restored: its size is told again, changed or not
  NoteClientSize(w);
  if ((w = FindWindow(self))) NoteClientPlace(w);
  InvalidateRect(self, nullptr, FALSE);
}

}  // namespace platform

BOOL IsWindowVisible(HWND wnd) {
  Window* w = FindWindow(wnd);
  while (w) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
    if (!w->parent) return TRUE;
    w = FindWindow(w->parent);
  }
  return FALSE;
}

BOOL UpdateWindow(HWND wnd) {
  Window* w = FindWindow(wnd);
  if (!w) return FALSE;
  if (w->invalid) SendMessageA(wnd, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL InvalidateRect(HWND wnd, const RECT* /*rect*/, BOOL erase) {
  Window* w = FindWindow(wnd);
  if (!w) return FALSE;
  w->invalid = true;
  if (erase) w->erase = true;
  return TRUE;
}

BOOL ValidateRect(HWND wnd, const RECT* /*rect*/) {
  Window* w = FindWindow(wnd);
  if (!w) return FALSE;
  w->invalid = false;
  w->erase = false;
  return TRUE;
}

HDC BeginPaint(HWND wnd, PAINTSTRUCT* ps) {
  Window* w = FindWindow(wnd);
  if (!w || !ps) return 0;
  std::memset(ps, 0, sizeof *ps);
  w->invalid = false;
  ps->hdc = GetDC(wnd);
  GetClientRect(wnd, &ps->rcPaint);
  // The background first, where the window asks for it: the program erases it itself when
  // its procedure does not (fErase).
  if (w->erase) {
    w->erase = false;
    ps->fErase = SendMessageA(wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0) ? FALSE : TRUE;
  }
  return ps->hdc;
}

BOOL EndPaint(HWND wnd, const PAINTSTRUCT* /*ps*/) { return FindWindow(wnd) ? TRUE : FALSE; }

BOOL GetClientRect(HWND wnd, RECT* rect) {
  Window* w = FindWindow(wnd);
  if (!w || !rect) return FALSE;
  // Before its first showing a window's client area is its rectangle less its frame.
  SIZE client = platform::NominalClientSize(w);
  if (w->sdl && w->visible) client = platform::ClientSize(w);
  if (w->minimized) client = {0, 0};  // a minimized window has no client area
  *rect = {0, 0, client.cx, client.cy};
  return TRUE;
}

BOOL GetWindowRect(HWND wnd, RECT* rect) {
  Window* w = FindWindow(wnd);
  if (!w || !rect) return FALSE;
  if (!w->parent) {
    if (!w->sdl || !w->visible) {
      *rect = w->rect;
      return TRUE;
    }
    int x, y, cw, ch, top, left, bottom, right;
    SDL_GetWindowPosition(w->sdl.get(), &x, &y);
    SDL_GetWindowSize(w->sdl.get(), &cw, &ch);
    platform::Borders(w->sdl.get(), &top, &left, &bottom, &right);
    // The frame's corner, and the outer size, in the program's units.
    const double s = w->present.scale;
    const POINT outer = platform::ScreenFromSdl(x - left, y - top, s);
    if (const SIZE fixed = w->present.fixedClient; fixed.cx > 0 && fixed.cy > 0) {
      *rect = {outer.x, outer.y, outer.x + fixed.cx, outer.y + fixed.cy};  // full screen in a display mode
      return TRUE;
    }
    *rect = {outer.x, outer.y, outer.x + platform::LengthFromSdl(left + cw + right, s),
             outer.y + platform::LengthFromSdl(top + ch + bottom, s)};
    return TRUE;
  }
  const POINT o = platform::ClientOrigin(w);
  *rect = {o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
  return TRUE;
}

BOOL ClientToScreen(HWND wnd, POINT* point) {
  Window* w = FindWindow(wnd);
  if (!w || !point) return FALSE;
  const POINT o = platform::ClientOrigin(w);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND wnd, POINT* point) {
  Window* w = FindWindow(wnd);
  if (!w || !point) return FALSE;
  const POINT o = platform::ClientOrigin(w);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

int GetWindowTextA(HWND wnd, LPSTR text, int maxCount) {
  Window* w = FindWindow(wnd);
  if (!w || !text || maxCount <= 0) return 0;
  const int n = std::min(static_cast<int>(w->title.size()), maxCount - 1);
  std::memcpy(text, w->title.data(), n);
  text[n] = '\0';
  return n;
}

BOOL SetWindowTextA(HWND wnd, LPCSTR text) {
  Window* w = FindWindow(wnd);
  if (!w) return FALSE;
  w->title = text ? text : "";
  if (w->sdl) {
    SDL_SetWindowTitle(w->sdl.get(), platform::Cp1252ToUtf8(w->title.c_str()).c_str());
    platform::x11::TitleInLatin1(w->sdl.get(), w->title.c_str());
  }
  return TRUE;
}

LONG_PTR GetWindowLongPtrA(HWND wnd, int index) {
  const Window* w = FindWindow(wnd);
  if (!w) return 0;
  if (index == GWLP_WNDPROC) return reinterpret_cast<LONG_PTR>(w->proc);
  if (index == GWLP_USERDATA) return w->userData;
  if (index == GWL_STYLE) return static_cast<LONG_PTR>(w->style);  // a DWORD, widened as Win32 does
  if (index == GWL_EXSTYLE) return static_cast<LONG_PTR>(w->exStyle);
  return 0;
}

LONG_PTR SetWindowLongPtrA(HWND wnd, int index, LONG_PTR value) {
  Window* w = FindWindow(wnd);
  if (!w) return 0;
  LONG_PTR before = 0;
  if (index == GWLP_WNDPROC) {
    before = reinterpret_cast<LONG_PTR>(w->proc);
    w->proc = reinterpret_cast<WNDPROC>(value);
  } else if (index == GWLP_USERDATA) {
    before = w->userData;
    w->userData = value;
  }
  return before;
}

// The 32-bit calls reach what fits in a LONG: the styles and the program's value (its low 32
// bits; set sign-extended, as 64-bit Windows stores it). A procedure's address does not fit.
LONG GetWindowLongA(HWND wnd, int index) {
  if (sizeof(WNDPROC) > sizeof(LONG) && index == GWLP_WNDPROC) {
    if (FindWindow(wnd)) SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return static_cast<LONG>(GetWindowLongPtrA(wnd, index));
}

LONG SetWindowLongA(HWND wnd, int index, LONG value) {
  if (sizeof(WNDPROC) > sizeof(LONG) && index == GWLP_WNDPROC) {
    if (FindWindow(wnd)) SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return static_cast<LONG>(SetWindowLongPtrA(wnd, index, static_cast<LONG_PTR>(value)));
}

int GetSystemMetrics(int index) {
  if (index != SM_CXSCREEN && index != SM_CYSCREEN) return 0;
  if (!platform::EnsureVideo()) return 0;
  // The primary monitor's size as the window system has it now, in the program's units.
  const std::vector<RECT> monitors = platform::MonitorRects();
  if (monitors.empty()) return 0;
  const RECT m = platform::MonitorFromSdl(monitors.front(), platform::ScreenScale());
  return index == SM_CXSCREEN ? m.right - m.left : m.bottom - m.top;
}
