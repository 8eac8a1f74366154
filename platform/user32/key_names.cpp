// MapVirtualKeyA and GetKeyNameTextA over one table of a US keyboard's keys: scan code,
// virtual key, unshifted character and name.
#include <algorithm>
#include <cstring>

#include "platform/user32.h"

namespace {

// One row of the table. ByVk and ByScan walk the rows in order and return the first match, so the
// row order decides which key wins when several share a virtual key.
struct Key {
  WORD scan;  // set-1 code; 0xE000 marks the extended keys
  BYTE vk;
  char ch;    // unshifted character (0: none)
  const char* name;
};

// E is ORed into a row's scan code to mark an extended key. VK_TO_VSC masks it off and
// VK_TO_VSC_EX keeps it: Right Ctrl is 0xE01D, which gives 0x1D or 0xE01D.
constexpr WORD E = 0xE000;

// Keys that share a virtual key come with their main one first (VK_TO_VSC takes the
// first): the keypad's digit keys are VK_NUMPAD0 to 9 on the way in, and give the
// navigation keys on the way out, as Win32's layout tables do.
constexpr Key kKeys[] = {
    {0x01, VK_ESCAPE, 0x1B, "Esc"}, {0x02, '1', '1', "1"}, {0x03, '2', '2', "2"}, {0x04, '3', '3', "3"},
    {0x05, '4', '4', "4"}, {0x06, '5', '5', "5"}, {0x07, '6', '6', "6"}, {0x08, '7', '7', "7"},
    {0x09, '8', '8', "8"}, {0x0A, '9', '9', "9"}, {0x0B, '0', '0', "0"}, {0x0C, VK_OEM_MINUS, '-', "-"},
    {0x0D, VK_OEM_PLUS, '=', "="}, {0x0E, VK_BACK, '\b', "Backspace"}, {0x0F, VK_TAB, '\t', "Tab"},
    {0x10, 'Q', 'Q', "Q"}, {0x11, 'W', 'W', "W"}, {0x12, 'E', 'E', "E"}, {0x13, 'R', 'R', "R"},
    {0x14, 'T', 'T', "T"}, {0x15, 'Y', 'Y', "Y"}, {0x16, 'U', 'U', "U"}, {0x17, 'I', 'I', "I"},
    {0x18, 'O', 'O', "O"}, {0x19, 'P', 'P', "P"}, {0x1A, VK_OEM_4, '[', "["}, {0x1B, VK_OEM_6, ']', "]"},
    {0x1C, VK_RETURN, '\r', "Enter"}, {0x1D, VK_LCONTROL, 0, "Ctrl"}, {0x1E, 'A', 'A', "A"},
    {0x1F, 'S', 'S', "S"}, {0x20, 'D', 'D', "D"}, {0x21, 'F', 'F', "F"}, {0x22, 'G', 'G', "G"},
    {0x23, 'H', 'H', "H"}, {0x24, 'J', 'J', "J"}, {0x25, 'K', 'K', "K"}, {0x26, 'L', 'L', "L"},
    {0x27, VK_OEM_1, ';', ";"}, {0x28, VK_OEM_7, '\'', "'"}, {0x29, VK_OEM_3, '`', "`"},
    {0x2A, VK_LSHIFT, 0, "Shift"}, {0x2B, VK_OEM_5, '\\', "\\"}, {0x2C, 'Z', 'Z', "Z"}, {0x2D, 'X', 'X', "X"},
    {0x2E, 'C', 'C', "C"}, {0x2F, 'V', 'V', "V"}, {0x30, 'B', 'B', "B"}, {0x31, 'N', 'N', "N"},
    {0x32, 'M', 'M', "M"}, {0x33, VK_OEM_COMMA, ',', ","}, {0x34, VK_OEM_PERIOD, '.', "."},
    {0x35, VK_OEM_2, '/', "/"}, {0x36, VK_RSHIFT, 0, "Right Shift"}, {0x37, VK_MULTIPLY, '*', "Num *"},
    {0x38, VK_LMENU, 0, "Alt"}, {0x39, VK_SPACE, ' ', "Space"}, {0x3A, VK_CAPITAL, 0, "Caps Lock"},
    {0x3B, VK_F1, 0, "F1"}, {0x3C, VK_F2, 0, "F2"}, {0x3D, VK_F3, 0, "F3"}, {0x3E, VK_F4, 0, "F4"},
    {0x3F, VK_F5, 0, "F5"}, {0x40, VK_F6, 0, "F6"}, {0x41, VK_F7, 0, "F7"}, {0x42, VK_F8, 0, "F8"},
    {0x43, VK_F9, 0, "F9"}, {0x44, VK_F10, 0, "F10"}, {0x45, VK_PAUSE, 0, "Pause"},
    {0x46, VK_SCROLL, 0, "Scroll Lock"}, {0x47, VK_NUMPAD7, '7', "Num 7"}, {0x48, VK_NUMPAD8, '8', "Num 8"},
    {0x49, VK_NUMPAD9, '9', "Num 9"}, {0x4A, VK_SUBTRACT, '-', "Num -"}, {0x4B, VK_NUMPAD4, '4', "Num 4"},
    {0x4C, VK_NUMPAD5, '5', "Num 5"}, {0x4D, VK_NUMPAD6, '6', "Num 6"}, {0x4E, VK_ADD, '+', "Num +"},
    {0x4F, VK_NUMPAD1, '1', "Num 1"}, {0x50, VK_NUMPAD2, '2', "Num 2"}, {0x51, VK_NUMPAD3, '3', "Num 3"},
    {0x52, VK_NUMPAD0, '0', "Num 0"}, {0x53, VK_DECIMAL, '.', "Num Del"}, {0x54, VK_SNAPSHOT, 0, "Sys Req"},
    {0x56, VK_OEM_102, '\\', "\\"}, {0x57, VK_F11, 0, "F11"}, {0x58, VK_F12, 0, "F12"},
    {0x64, VK_F13, 0, "F13"}, {0x65, VK_F14, 0, "F14"}, {0x66, VK_F15, 0, "F15"}, {0x67, VK_F16, 0, "F16"},
    {0x68, VK_F17, 0, "F17"}, {0x69, VK_F18, 0, "F18"}, {0x6A, VK_F19, 0, "F19"}, {0x6B, VK_F20, 0, "F20"},
    {0x6C, VK_F21, 0, "F21"}, {0x6D, VK_F22, 0, "F22"}, {0x6E, VK_F23, 0, "F23"}, {0x76, VK_F24, 0, "F24"},
    {E | 0x1C, VK_RETURN, 0, "Num Enter"}, {E | 0x1D, VK_RCONTROL, 0, "Right Ctrl"},
    {E | 0x35, VK_DIVIDE, '/', "Num /"}, {E | 0x37, VK_SNAPSHOT, 0, "Prnt Scrn"},
    {E | 0x38, VK_RMENU, 0, "Right Alt"}, {E | 0x45, VK_NUMLOCK, 0, "Num Lock"}, {E | 0x46, VK_CANCEL, 0, "Break"},
    {E | 0x47, VK_HOME, 0, "Home"}, {E | 0x48, VK_UP, 0, "Up"}, {E | 0x49, VK_PRIOR, 0, "Page Up"},
    {E | 0x4B, VK_LEFT, 0, "Left"}, {E | 0x4D, VK_RIGHT, 0, "Right"}, {E | 0x4F, VK_END, 0, "End"},
    {E | 0x50, VK_DOWN, 0, "Down"}, {E | 0x51, VK_NEXT, 0, "Page Down"}, {E | 0x52, VK_INSERT, 0, "Insert"},
    {E | 0x53, VK_DELETE, 0, "Delete"}, {E | 0x5B, VK_LWIN, 0, "Left Windows"},
    {E | 0x5C, VK_RWIN, 0, "Right Windows"}, {E | 0x5D, VK_APPS, 0, "Application"},
};

// The keypad's keys as they leave a scan code: Win32's tables name the navigation keys.
BYTE KeypadOut(WORD scan, BYTE vk) {
  // Extended rows already carry the navigation keys, so only the plain keypad codes are renamed:
  // 0x47 gives VK_HOME instead of VK_NUMPAD7, while 0xE047 stays VK_HOME.
  if (scan & E) return vk;
  switch (vk) {
    case VK_NUMPAD7: return VK_HOME;
    case VK_NUMPAD8: return VK_UP;
    case VK_NUMPAD9: return VK_PRIOR;
    case VK_NUMPAD4: return VK_LEFT;
    // The keypad's 5 has no navigation key of its own, so it leaves as VK_CLEAR.
    case VK_NUMPAD5: return VK_CLEAR;
    case VK_NUMPAD6: return VK_RIGHT;
    case VK_NUMPAD1: return VK_END;
    case VK_NUMPAD2: return VK_DOWN;
    case VK_NUMPAD3: return VK_NEXT;
    case VK_NUMPAD0: return VK_INSERT;
    case VK_DECIMAL: return VK_DELETE;
    default: return vk;
  }
}

// Folds a sided modifier into its generic code; only plain VSC_TO_VK applies this. For example,
// 0x36 gives VK_RSHIFT, which becomes VK_SHIFT.
BYTE Generic(BYTE vk) {
  switch (vk) {
    case VK_LSHIFT: case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL: case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU: case VK_RMENU: return VK_MENU;
    default: return vk;
  }
}

const Key* ByVk(UINT vk) {
  // Generic modifiers have no row, so they look up their left key: VK_SHIFT finds 0x2A.
  if (vk == VK_SHIFT) vk = VK_LSHIFT;
  else if (vk == VK_CONTROL) vk = VK_LCONTROL;
  else if (vk == VK_MENU) vk = VK_LMENU;
  // An exact match comes first, so VK_RETURN finds 0x1C before the keypad's 0xE01C. The second
  // loop is reached only by a code with no row of its own, such as VK_CLEAR, which finds 0x4C
  // through KeypadOut.
  for (const Key& k : kKeys)
    if (k.vk == vk) return &k;
  // The navigation keys also sit on the keypad; their own keys come first above.
  for (const Key& k : kKeys)
    if (KeypadOut(k.scan, k.vk) == vk) return &k;
  // Callers turn an unknown virtual key into 0.
  return nullptr;
}

// The match includes the E flag, so 0x1D and 0xE01D are different keys; codes the table lacks,
// such as 0x55, give null.
const Key* ByScan(UINT scan) {
  for (const Key& k : kKeys)
    if (k.scan == scan) return &k;
  return nullptr;
}

}  // namespace

// Any map type not handled below returns 0, as does any code the table lacks.
UINT MapVirtualKeyA(UINT code, UINT mapType) {
  switch (mapType) {
    case MAPVK_VK_TO_VSC: {
      const Key* k = ByVk(code);
      return k ? (k->scan & 0xFF) : 0;
    }
    case MAPVK_VK_TO_VSC_EX: {
      const Key* k = ByVk(code);
      return k ? k->scan : 0;
    }
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX: {
      // Only VSC_TO_VK_EX reads the 0xE0 prefix; plain VSC_TO_VK takes the code alone.
      const UINT scan = mapType == MAPVK_VSC_TO_VK ? (code & 0xFF) : ((code & 0xFF00) == 0xE000 ? code : code & 0xFF);
      const Key* k = ByScan(scan);
      if (!k) return 0;
      // A plain keypad code leaves as its navigation key: 0x47 gives VK_HOME.
      const BYTE vk = KeypadOut(k->scan, k->vk);
      return mapType == MAPVK_VSC_TO_VK ? Generic(vk) : vk;
    }
    case MAPVK_VK_TO_CHAR: {
      // VK_NUMPAD0 + 3 gives '3' directly.
      if (code >= VK_NUMPAD0 && code <= VK_NUMPAD9) return '0' + (code - VK_NUMPAD0);
      const Key* k = ByVk(code);
      // A row reached through the left-modifier mapping or the keypad fallback does not count, so
      // VK_SHIFT and VK_CLEAR give 0. The cast through unsigned char keeps the character from
      // being sign-extended; letters come back in upper case.
      return k && k->vk == code ? static_cast<UINT>(static_cast<unsigned char>(k->ch)) : 0;
    }
    default: return 0;
  }
}

int GetKeyNameTextA(LONG lParam, LPSTR name, int size) {
  // With no buffer or no room, nothing is written.
  if (!name || size <= 0) return 0;
  // Bits 16 to 23 of lParam hold the scan code, bit 24 the extended flag, and bit 25 asks for the
  // name without telling left from right.
  UINT scan = (static_cast<UINT>(lParam) >> 16) & 0xFF;
  const bool extended = (lParam >> 24) & 1;
  const bool eitherSide = (lParam >> 25) & 1;
  if (eitherSide) {
    // With bit 25 set, Right Shift (0x36) is named as Shift (0x2A).
    if (scan == 0x36) scan = 0x2A;
  }
  // Under bit 25, Ctrl and Alt also lose their extended flag. So 0x011D0000 names "Right Ctrl",
  // but 0x031D0000 names "Ctrl".
  if (extended && !(eitherSide && (scan == 0x1D || scan == 0x38))) scan |= E;
  const Key* k = ByScan(scan);
  if (!k) {
    name[0] = 0;
    return 0;
  }
  // The name is cut to fit size - 1 bytes, and the count returned leaves out the terminator:
  // "Backspace" with size 5 writes "Back" and returns 4.
  const int length = std::min(static_cast<int>(std::strlen(k->name)), size - 1);
  std::memcpy(name, k->name, static_cast<std::size_t>(length));
  name[length] = 0;
  return length;
}
