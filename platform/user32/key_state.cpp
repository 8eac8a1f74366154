// GetKeyState and GetAsyncKeyState: the keys and mouse buttons as the program has taken
// their messages, and as they arrived.
#include "platform/user32.h"
#include "platform/user32/window_object.h"

namespace platform {
namespace {

struct KeyTable {
  BYTE down[256] = {};
  BYTE toggled[256] = {};
};

KeyTable taken;    // as of the messages taken
KeyTable arrived;  // as of the messages queued

// The key a key or button message is about, and whether it goes down; false for others.
bool KeyOf(const MSG& m, int* vk, bool* down) {
  switch (m.message) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN: *down = true; break;
    case WM_KEYUP: case WM_SYSKEYUP: *down = false; break;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: *vk = VK_LBUTTON; *down = true; return true;
    case WM_LBUTTONUP: *vk = VK_LBUTTON; *down = false; return true;
    case WM_RBUTTONDOWN: *vk = VK_RBUTTON; *down = true; return true;
    case WM_RBUTTONUP: *vk = VK_RBUTTON; *down = false; return true;
    case WM_MBUTTONDOWN: *vk = VK_MBUTTON; *down = true; return true;
    case WM_MBUTTONUP: *vk = VK_MBUTTON; *down = false; return true;
    default: return false;
  }
  *vk = static_cast<int>(m.wParam & 0xFF);
  return true;
}

void Set(KeyTable& t, int vk, bool down) {
  if (down && !t.down[vk]) t.toggled[vk] ^= 1;
  t.down[vk] = down ? 1 : 0;
}

void Note(KeyTable& t, const MSG& m) {
  int vk = 0;
  bool down = false;
  if (!KeyOf(m, &vk, &down)) return;
  const bool extended = (m.lParam >> 24) & 1;
  const int scan = static_cast<int>((m.lParam >> 16) & 0xFF);
  // The left or right key behind a generic one, then the generic one from both.
  int generic = 0, side = 0;
  if (vk == VK_SHIFT || vk == VK_LSHIFT || vk == VK_RSHIFT) {
    generic = VK_SHIFT;
    side = vk != VK_SHIFT ? vk : (scan == 0x36 ? VK_RSHIFT : VK_LSHIFT);
  } else if (vk == VK_CONTROL || vk == VK_LCONTROL || vk == VK_RCONTROL) {
    generic = VK_CONTROL;
    side = vk != VK_CONTROL ? vk : (extended ? VK_RCONTROL : VK_LCONTROL);
  } else if (vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU) {
    generic = VK_MENU;
    side = vk != VK_MENU ? vk : (extended ? VK_RMENU : VK_LMENU);
  }
  if (!generic) {
    Set(t, vk, down);
    return;
  }
  Set(t, side, down);
  const int left = generic == VK_SHIFT ? VK_LSHIFT : generic == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
  Set(t, generic, t.down[left] || t.down[left + 1]);
}

SHORT State(const KeyTable& t, int vk, bool withToggle) {
  if (vk < 0 || vk > 0xFF) return 0;
  int v = t.down[vk] ? 0x8000 : 0;
  if (withToggle && t.toggled[vk]) v |= 1;
  return static_cast<SHORT>(static_cast<std::uint16_t>(v));
}

}  // namespace

void NoteLockKeys(bool caps, bool num) {
  for (KeyTable* t : {&taken, &arrived}) {
    t->toggled[VK_CAPITAL] = caps ? 1 : 0;
    t->toggled[VK_NUMLOCK] = num ? 1 : 0;
  }
}

void NoteInputArrived(const MSG& msg) { Note(arrived, msg); }
void NoteInputTaken(const MSG& msg) { Note(taken, msg); }

}  // namespace platform

SHORT GetKeyState(int vk) { return platform::State(platform::taken, vk, true); }
SHORT GetAsyncKeyState(int vk) { return platform::State(platform::arrived, vk, false); }
