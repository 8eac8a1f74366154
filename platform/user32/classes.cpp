// Window classes and the program's module instance.
#include <strings.h>

#include <vector>

#include "platform/user32.h"
#include "platform/user32/window_object.h"

namespace platform {
namespace {

std::vector<WindowClass>& classes() {
  // The list is allocated once and never deleted, so it stays usable while other static objects
  // are destroyed at exit.
  static auto* list = new std::vector<WindowClass>;
  return *list;
}

// Each successful registration takes the next atom. Atoms are not reused after UnregisterClassA.
ATOM next_atom = 0xC000;  // Win32's range for registered class atoms

}  // namespace

const WindowClass* FindClass(const char* name) {
  if (!name) return nullptr;
  // Class names match case-insensitively, and the first match wins.
  for (const WindowClass& c : classes())
    if (strcasecmp(c.name.c_str(), name) == 0) return &c;
  return nullptr;
}

}  // namespace platform

using platform::WindowClass;

namespace {

ATOM Register(WindowClass c) {
  // An empty name, a missing window procedure or a name already registered in any case is refused.
  // The atom is taken only after these checks pass.
  if (c.name.empty() || !c.proc || platform::FindClass(c.name.c_str())) return 0;
  c.atom = platform::next_atom++;
  platform::classes().push_back(c);
  return c.atom;
}

}  // namespace

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  // Only the record's own size, as 64-bit Win32 takes it (32-bit Win32's 48 is refused there).
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA)) return 0;
  // Class names given as atoms are refused.
  if (!wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName)) return 0;
  WindowClass c;
  c.name = wc->lpszClassName;
  c.style = wc->style;
  c.proc = wc->lpfnWndProc;
  c.instance = wc->hInstance;
  c.icon = wc->hIcon;
  c.iconSmall = wc->hIconSm;
  c.cursor = wc->hCursor;
  c.background = wc->hbrBackground;
  return Register(std::move(c));
}

ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (!wc) return 0;
  // The record is rebuilt in the Ex form with the correct cbSize so it passes that check. The
  // class icon is also used as the small icon.
  const WNDCLASSEXA ex = {sizeof(WNDCLASSEXA), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra,
                          wc->hInstance, wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName,
                          wc->lpszClassName, wc->hIcon};
  return RegisterClassExA(&ex);
}

// The instance is ignored, so any registered class is found. The class's atom is returned as the
// nonzero result.
BOOL GetClassInfoExA(HINSTANCE /*instance*/, LPCSTR className, WNDCLASSEXA* wc) {
  if (!className || IS_INTRESOURCE(className)) return FALSE;
  const WindowClass* c = platform::FindClass(className);
  if (!c) return FALSE;
  if (wc) {
    wc->style = c->style;
    wc->lpfnWndProc = c->proc;
    // Extra byte counts are always reported as 0. The menu name is always null, and the class name
    // is the caller's own pointer.
    wc->cbClsExtra = 0;
    wc->cbWndExtra = 0;
    wc->hInstance = c->instance;
    wc->hIcon = c->icon;
    wc->hCursor = c->cursor;
    wc->hbrBackground = c->background;
    wc->lpszMenuName = nullptr;
    wc->lpszClassName = className;
    wc->hIconSm = c->iconSmall;
  }
  return c->atom;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE /*instance*/) {
  if (!className || IS_INTRESOURCE(className)) return FALSE;
  auto& list = platform::classes();
  for (auto it = list.begin(); it != list.end(); ++it)
    if (strcasecmp(it->name.c_str(), className) == 0) {
      list.erase(it);
      return TRUE;
    }
  return FALSE;
}

HINSTANCE GetModuleHandleA(LPCSTR moduleName) {
  // One module: the program itself.
  return moduleName ? nullptr : reinterpret_cast<HINSTANCE>(std::uintptr_t{0x400000});
}
