// SDL events become window messages: keys with Win32 virtual-key codes, mouse buttons and
// moves with client coordinates packed as unsigned 16-bit values, closing, exposure. Input
// goes through QueueInput, which merges moves and auto-repeats as Windows does.
//
// SDL_QUIT (SIGINT or SIGTERM; SDL also sends it when the last window is closed) closes
// every top-level window as its close button does; a window with a WM_CLOSE waiting gets
// no second one. When the window loses the keyboard focus, SDL releases the keys it held
// (SDL_KEYUP events), so no key stays down in SetKey after Alt+Tab.
#include "platform/gdi32.h"
#include "platform/user32.h"
#include "platform/user32/window_object.h"

namespace platform {

int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode) {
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
  // Keys of other layouts: fall back on the key's position.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
  return 0;
}

namespace {

// The PC keyboard's scan code of a key (set 1, as Windows reports it), with 0x100 added
// for the extended keys (those sent with an E0 prefix); 0 for a key it does not have.
DWORD PcScanCode(SDL_Scancode s) {
  static constexpr unsigned char kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  static constexpr unsigned char kKeypad[10] = {0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49, 0x52};
  constexpr DWORD kExtended = 0x100;
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return kLetters[s - SDL_SCANCODE_A];
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_0) return 0x02 + (s - SDL_SCANCODE_1);  // 1..9, then 0
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F10) return 0x3B + (s - SDL_SCANCODE_F1);
  if (s >= SDL_SCANCODE_F13 && s <= SDL_SCANCODE_F23) return 0x64 + (s - SDL_SCANCODE_F13);
  if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_0) return kKeypad[s - SDL_SCANCODE_KP_1];
  switch (s) {
    case SDL_SCANCODE_ESCAPE: return 0x01;
    case SDL_SCANCODE_MINUS: return 0x0C;
    case SDL_SCANCODE_EQUALS: return 0x0D;
    case SDL_SCANCODE_BACKSPACE: return 0x0E;
    case SDL_SCANCODE_TAB: return 0x0F;
    case SDL_SCANCODE_LEFTBRACKET: return 0x1A;
    case SDL_SCANCODE_RIGHTBRACKET: return 0x1B;
    case SDL_SCANCODE_RETURN: return 0x1C;
    case SDL_SCANCODE_LCTRL: return 0x1D;
    case SDL_SCANCODE_SEMICOLON: return 0x27;
    case SDL_SCANCODE_APOSTROPHE: return 0x28;
    case SDL_SCANCODE_GRAVE: return 0x29;
    case SDL_SCANCODE_LSHIFT: return 0x2A;
    case SDL_SCANCODE_BACKSLASH: return 0x2B;
    case SDL_SCANCODE_COMMA: return 0x33;
    case SDL_SCANCODE_PERIOD: return 0x34;
    case SDL_SCANCODE_SLASH: return 0x35;
    case SDL_SCANCODE_RSHIFT: return 0x36;
    case SDL_SCANCODE_KP_MULTIPLY: return 0x37;
    case SDL_SCANCODE_LALT: return 0x38;
    case SDL_SCANCODE_SPACE: return 0x39;
    case SDL_SCANCODE_CAPSLOCK: return 0x3A;
    case SDL_SCANCODE_PAUSE: return 0x45;
    case SDL_SCANCODE_SCROLLLOCK: return 0x46;
    case SDL_SCANCODE_KP_MINUS: return 0x4A;
    case SDL_SCANCODE_KP_PLUS: return 0x4E;
    case SDL_SCANCODE_KP_PERIOD: return 0x53;
    case SDL_SCANCODE_NONUSBACKSLASH: return 0x56;
    case SDL_SCANCODE_F11: return 0x57;
    case SDL_SCANCODE_F12: return 0x58;
    case SDL_SCANCODE_F24: return 0x76;
    case SDL_SCANCODE_KP_ENTER: return kExtended | 0x1C;
    case SDL_SCANCODE_RCTRL: return kExtended | 0x1D;
    case SDL_SCANCODE_KP_DIVIDE: return kExtended | 0x35;
    case SDL_SCANCODE_PRINTSCREEN: return kExtended | 0x37;
    case SDL_SCANCODE_RALT: return kExtended | 0x38;
    case SDL_SCANCODE_NUMLOCKCLEAR: return kExtended | 0x45;
    case SDL_SCANCODE_HOME: return kExtended | 0x47;
    case SDL_SCANCODE_UP: return kExtended | 0x48;
    case SDL_SCANCODE_PAGEUP: return kExtended | 0x49;
    case SDL_SCANCODE_LEFT: return kExtended | 0x4B;
    case SDL_SCANCODE_RIGHT: return kExtended | 0x4D;
    case SDL_SCANCODE_END: return kExtended | 0x4F;
    case SDL_SCANCODE_DOWN: return kExtended | 0x50;
    case SDL_SCANCODE_PAGEDOWN: return kExtended | 0x51;
    case SDL_SCANCODE_INSERT: return kExtended | 0x52;
    case SDL_SCANCODE_DELETE: return kExtended | 0x53;
    case SDL_SCANCODE_LGUI: return kExtended | 0x5B;
    case SDL_SCANCODE_RGUI: return kExtended | 0x5C;
    case SDL_SCANCODE_APPLICATION: return kExtended | 0x5D;
    default: return 0;
  }
}

// Win32 key-message lParam: repeat count 1 (merging raises it), scan code, extended,
// context (Alt), previous state (set for a repeat and for every release), transition.
LPARAM KeyLParam(const SDL_KeyboardEvent& k, bool down, bool alt) {
  DWORD v = 1;
  v |= (PcScanCode(k.keysym.scancode) & 0x1FF) << 16;  // bits 16-23 and the extended bit 24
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

// Queues a mouse message for a position in `top`'s client pixels: to the capture window
// when there is one, else to the window under the pointer.
void PostMouse(Window* top, UINT message, int x, int y, Uint32 buttons) {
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
      const int vk = VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
      if (!vk) return;
      const bool down = e.type == SDL_KEYDOWN;
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      // Alt combinations, Alt itself and F10 are system keys.
      const bool sys = alt || vk == VK_F10 || vk == VK_MENU;
      UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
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
      return;
    }
    case SDL_QUIT:
      for (HWND top : TopLevelWindows()) QueueClose(top, e.quit.timestamp);
      return;
    default:
      return;
  }
}

void PumpSdlEvents() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) TranslateSdlEvent(e);
}

void WaitSdlEvent(int ms) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_Delay(ms);
    return;
  }
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, ms)) TranslateSdlEvent(e);
}

}  // namespace platform
