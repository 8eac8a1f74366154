// SDL events become window messages: keys with Win32 virtual-key codes, mouse buttons and
// moves with client coordinates packed as unsigned 16-bit values, closing, exposure. Input
// goes through QueueInput, which merges moves and auto-repeats as Windows does.
//
// SIGINT and SIGTERM (signals.cpp), and SDL_QUIT where a program pushes it, close every
// top-level window as its close button does (WM_SYSCOMMAND with SC_CLOSE); a window with
// one waiting gets no second one. When the window loses the keyboard focus, SDL releases the keys it held
// (SDL_KEYUP events), so no key stays down in SetKey after Alt+Tab. Letters get their
// virtual-key codes from the keyboard layout in force when they are pressed.
#include "platform/gdi32.h"
#include "platform/user32.h"
#include "platform/user32/scale.h"
#include "platform/user32/scan_codes.h"
#include "platform/user32/window_object.h"
#include "platform/user32/x11.h"

namespace platform {

namespace {

// With Num Lock off the keypad's digits and point are the navigation keys printed under
// them (5 is VK_CLEAR), as Windows gives them; their scan codes stay the keypad's.
int KeypadWithoutNumLock(SDL_Scancode scancode, int vk) {
  switch (scancode) {
    case SDL_SCANCODE_KP_0: return VK_INSERT;
    case SDL_SCANCODE_KP_1: return VK_END;
    case SDL_SCANCODE_KP_2: return VK_DOWN;
    case SDL_SCANCODE_KP_3: return VK_NEXT;
    case SDL_SCANCODE_KP_4: return VK_LEFT;
    case SDL_SCANCODE_KP_5: return VK_CLEAR;
    case SDL_SCANCODE_KP_6: return VK_RIGHT;
    case SDL_SCANCODE_KP_7: return VK_HOME;
    case SDL_SCANCODE_KP_8: return VK_UP;
    case SDL_SCANCODE_KP_9: return VK_PRIOR;
    case SDL_SCANCODE_KP_PERIOD: return VK_DELETE;
    default: return vk;
  }
}

}  // namespace

int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode) {
  // The number row gives digits in every layout (AZERTY's too, whose unshifted row types
  // symbols).
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
  if (scancode == SDL_SCANCODE_0) return '0';
  // The key between left Shift and Z on ISO keyboards, whatever it types.
  if (scancode == SDL_SCANCODE_NONUSBACKSLASH) return VK_OEM_102;
  // Letters are their upper-case codes whatever Shift and Caps Lock; digits their digit.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
  if (key >= SDLK_F13 && key <= SDLK_F24) return VK_F1 + 12 + (key - SDLK_F13);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD1 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_PRINTSCREEN: return VK_SNAPSHOT;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDLK_SCROLLLOCK: return VK_SCROLL;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_LGUI: return VK_LWIN;
    case SDLK_RGUI: return VK_RWIN;
    case SDLK_APPLICATION: return VK_APPS;
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    default: break;
  }
  // Keys that type characters of another script (Cyrillic, Greek): their position on a US
  // keyboard, as Win32's layouts for those scripts give them.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
  switch (scancode) {
    case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
    case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
    case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
    case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
    case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH: return VK_OEM_2;
    case SDL_SCANCODE_GRAVE: return VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
    case SDL_SCANCODE_BACKSLASH: return VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
    default: return 0;
  }
}

namespace {

// Win32 key-message lParam: repeat count 1 (merging raises it), scan code, extended,
// context (Alt), previous state (set for a repeat and for every release), transition.
LPARAM KeyLParam(const SDL_KeyboardEvent& k, bool down, bool alt) {
  DWORD v = 1;
  const DWORD scan = platform::Win32ScanCode(k.keysym.scancode);
  v |= (scan & 0xFF) << 16;
  if (scan & platform::SCAN_EXTENDED) v |= 1u << 24;
  if (alt) v |= 1u << 29;
  if (!down || k.repeat) v |= 1u << 30;
  if (!down) v |= 1u << 31;
  return static_cast<LPARAM>(v);
}

WPARAM MouseKeyFlags(Uint32 buttons) {
  WPARAM f = 0;
  if (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) f |= MK_LBUTTON;
  if (buttons & SDL_BUTTON(SDL_BUTTON_RIGHT)) f |= MK_RBUTTON;
  if (buttons & SDL_BUTTON(SDL_BUTTON_MIDDLE)) f |= MK_MBUTTON;
  const SDL_Keymod mod = SDL_GetModState();
  if (mod & KMOD_SHIFT) f |= MK_SHIFT;
  if (mod & KMOD_CTRL) f |= MK_CONTROL;
  return f;
}

bool Contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The deepest visible child of `w` under the point (x, y) in `w`'s client pixels; the point
// is turned into that child's client pixels.
Window* ChildAt(Window* w, int* x, int* y) {
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {  // topmost first
    Window* c = FindWindow(*it);
    if (!c || !(c->style & WS_VISIBLE) || !Contains(c->rect, *x, *y)) continue;
    // A shaped window is hit only inside its region (window pixels).
    if (c->extra.region && !PtInRegion(c->extra.region, *x - c->rect.left, *y - c->rect.top)) continue;
    *x -= c->rect.left;
    *y -= c->rect.top;
    return ChildAt(c, x, y);
  }
  return w;
}

// Queues a mouse message for a position in `top`'s client area (SDL's units): to the
// capture window when there is one, else to the window under the pointer.
void PostMouse(Window* top, UINT message, int sdlX, int sdlY, Uint32 buttons) {
  const POINT at = ClientPoint(top, sdlX, sdlY);
  int x = at.x, y = at.y;
  Window* target = nullptr;
  if (Window* cap = FindWindow(CaptureWindow())) {
    target = cap;
    const POINT o = ClientOrigin(cap);
    const POINT t = ClientOrigin(top);
    x += t.x - o.x;
    y += t.y - o.y;
  } else {
    target = ChildAt(top, &x, &y);
  }
  POINT pt = {0, 0};
  GetCursorPos(&pt);
  // Positions left of or above the client area wrap to large unsigned values.
  const LPARAM lp = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
  QueueInput({target->self, message, MouseKeyFlags(buttons), lp, SDL_GetTicks(), pt}, false);
}

}  // namespace

void TranslateSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Window* w = WindowFromSdlId(e.key.windowID);
      if (!w) return;
      const bool down = e.type == SDL_KEYDOWN;
      // The key's code in the layout in force when it was pressed (SDL keeps the layout of
      // when it started across a switch of keyboard group); its release gets the same code,
      // so a key never stays down in a program's key table.
      static int downCode[SDL_NUM_SCANCODES] = {};
      const SDL_Scancode scancode = e.key.keysym.scancode;
      const x11::LayoutKey typed = x11::KeyInLayout(e.key, w->sdl.get());
      int vk = VirtualKeyFromSdl(typed.known ? typed.sym : e.key.keysym.sym, scancode);
      if (!(e.key.keysym.mod & KMOD_NUM)) vk = KeypadWithoutNumLock(scancode, vk);
      if (scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES) {
        if (down && !e.key.repeat) downCode[scancode] = vk;
        else if (downCode[scancode]) vk = downCode[scancode];
        if (!down) downCode[scancode] = 0;
      }
      if (!vk) return;
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      // Alt combinations, Alt itself and F10 are system keys.
      const bool sys = alt || vk == VK_F10 || vk == VK_MENU;
      UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
      // Alt's own release is a system key only when no other key went down while it was
      // held (Alt alone opens the menu); after a combination Win32 reports a plain key-up.
      static bool altAlone = false;
      if (down && !(vk == VK_MENU && e.key.repeat)) altAlone = vk == VK_MENU;
      if (!down && vk == VK_MENU && !altAlone) message = WM_KEYUP;
      POINT pt = {0, 0};
      GetCursorPos(&pt);
      HWND target = GetFocus();
      if (!FindWindow(target) || TopLevelOf(FindWindow(target)) != w) target = w->self;
      QueueInput({target, message, static_cast<WPARAM>(vk), KeyLParam(e.key, down, alt), e.key.timestamp, pt},
                 down && e.key.repeat != 0);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      Window* w = WindowFromSdlId(e.button.windowID);
      if (!w) return;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      UINT message;
      if (e.button.button == SDL_BUTTON_LEFT) message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
      else if (e.button.button == SDL_BUTTON_RIGHT) message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
      else if (e.button.button == SDL_BUTTON_MIDDLE) message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
      else return;
      if (down && w->sdl) x11::FocusOnClick(w->sdl.get());
      PostMouse(w, message, e.button.x, e.button.y, SDL_GetMouseState(nullptr, nullptr));
      return;
    }
    case SDL_MOUSEMOTION: {
      Window* w = WindowFromSdlId(e.motion.windowID);
      if (!w) return;
      PostMouse(w, WM_MOUSEMOVE, e.motion.x, e.motion.y, e.motion.state);
      return;
    }
    case SDL_WINDOWEVENT: {
      Window* w = WindowFromSdlId(e.window.windowID);
      if (!w) return;
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        QueueClose(w->self, e.window.timestamp);
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
        InvalidateRect(w->self, nullptr, FALSE);
      }
      // Minimized or not, as the window manager has it now (SDL reports the change in
      // several events: unmapped, hidden state, mapped again, restored).
      if (w->sdl && w->visible) {
        // On another output, or at another scale: per-monitor-aware windows are told first.
        if (w->present.highDensity) NoteDpiChanges(false);
        if (!(w = WindowFromSdlId(e.window.windowID))) return;
        NoteMinimized(w, (SDL_GetWindowFlags(w->sdl.get()) & SDL_WINDOW_MINIMIZED) != 0);
        // Moved or resized by the window manager (or maximized): WM_MOVE and WM_SIZE with
        // the new client place and size.
        if ((w = WindowFromSdlId(e.window.windowID))) NoteClientPlace(w);
        if ((w = WindowFromSdlId(e.window.windowID))) NoteClientSize(w);
      }
      return;
    }
    case SDL_QUIT:
      EndIfDisplayLost(e, nullptr);
      for (HWND top : TopLevelWindows()) QueueClose(top, e.quit.timestamp);
      return;
    case SDL_SYSWMEVENT:
      x11::NoteEvent(e.syswm.msg);
      return;
    default:
      return;
  }
}

namespace {

// After the monitors changed (a mode, a place, the primary one): every top-level window is
// told the primary monitor's size and the colour depth, as Win32 tells them.
void TellDisplayChange() {
  if (!x11::TakeMonitorsChanged()) return;
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  const std::vector<HWND> tops = TopLevelWindows();
  for (HWND top : tops)
    if (FindWindow(top)) SendMessageA(top, WM_DISPLAYCHANGE, CurrentProgramMode().bitsPerPel, MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height)));
}

// Sends `window` WM_SYSCOMMAND with `command`; true when the window procedure let it through
// DefWindowProc (idleCommandLetThrough), false when it refused it.
bool LetThrough(HWND window, WPARAM command, LPARAM lParam) {
  idleCommandLetThrough() = false;
  SendMessageA(window, WM_SYSCOMMAND, command, lParam);
  return idleCommandLetThrough();
}

// Before the screen saver starts, or the monitor's power saving, while one of the program's
// windows is active, that window is asked as Windows asks it (WM_SYSCOMMAND with
// SC_SCREENSAVE, or SC_MONITORPOWER with 1 for low power, 2 for off), once for each stretch
// of the user's idleness: a window that returns without DefWindowProc refuses, and the idle
// time starts again, so neither comes while the program keeps refusing. Looked at four
// times a second at most.
void AskBeforeIdle() {
  static Uint32 next = 0;
  static bool asked = false;
  const Uint32 now = SDL_GetTicks();
  if (next && !SDL_TICKS_PASSED(now, next)) return;
  next = now + 250;
  if (!next) next = 1;  // 0 is "never looked"
  const HWND active = GetForegroundWindow();
  if (!active) return;
  const x11::IdleDue due = x11::IdleNow(1000);
  if (!due.idle) {
    asked = false;
    return;
  }
  if (asked) return;
  asked = true;
  bool refused = due.saver && !LetThrough(active, SC_SCREENSAVE, 0);
  if (!refused && due.power && FindWindow(active)) refused = !LetThrough(active, SC_MONITORPOWER, due.power);
  if (refused) {
    x11::PutOffIdle();
    asked = false;
  }
}

// What the events taken may have changed: the desktop's DPI (per-monitor-aware windows are
// told), the monitors, and what the window manager is to be asked again.
void AfterEvents() {
  if (x11::TakeResourcesChanged()) NoteDpiChanges(true);
  TellDisplayChange();
  x11::LookAgain();
  AskBeforeIdle();
}

}  // namespace

void PumpSdlEvents() {
  // SIGINT and SIGTERM close the program's windows as their close buttons do; with no
  // window to close, the signal ends the program.
  if (const int sig = TakeSignal()) {
    if (TopLevelWindows().empty()) EndBySignal(sig);
    for (HWND top : TopLevelWindows()) QueueClose(top, SDL_GetTicks());
  }
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) TranslateSdlEvent(e);
  AfterEvents();
}

void WaitSdlEvent(int ms) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_Delay(ms);
    return;
  }
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, ms)) TranslateSdlEvent(e);
  AfterEvents();
}

}  // namespace platform
