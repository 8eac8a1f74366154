// Message boxes through SDL2, with a responder hook for tests.
#include <cstdio>

#include "platform/testing.h"
#include "platform/user32.h"
#include "platform/user32/window_object.h"

namespace platform {
namespace {

MessageBoxResponder& responder() {
  static auto* r = new MessageBoxResponder;
  return *r;
}

// Unicode code points of Windows-1252 bytes 0x80..0x9F (0 where the code page has none).
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder r) {
  MessageBoxResponder previous = std::move(responder());
  responder() = std::move(r);
  return previous;
}

std::string Cp1252ToUtf8(const char* text) {
  std::string out;
  if (!text) return out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    unsigned cp = *p;
    if (cp >= 0x80 && cp < 0xA0) cp = kHigh[cp - 0x80] ? kHigh[cp - 0x80] : 0xFFFD;
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace platform

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  const std::string utf8Text = platform::Cp1252ToUtf8(text);
  const std::string utf8Caption = platform::Cp1252ToUtf8(caption ? caption : "Error");
  // A headless run still leaves a trace of every box.
  std::fprintf(stderr, "[%s] %s\n", utf8Caption.c_str(), utf8Text.c_str());
  std::fflush(stderr);

  if (platform::responder()) return platform::responder()(text ? text : "", caption ? caption : "Error", type);

  SDL_MessageBoxButtonData buttons[2];
  int count = 0;
  const UINT kind = type & 0x0F;
  if (kind == MB_YESNO) {
    buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"};
    buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"};
    count = 2;
  } else if (kind == MB_OKCANCEL) {
    buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"};
    buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"};
    count = 2;
  } else {
    buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"};
    count = 1;
  }
  Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
  const UINT icon = type & 0xF0;
  if (icon == MB_ICONERROR) flags = SDL_MESSAGEBOX_ERROR;
  else if (icon == MB_ICONWARNING) flags = SDL_MESSAGEBOX_WARNING;

  platform::Window* w = platform::FindWindow(owner);
  SDL_MessageBoxData data = {flags, w && w->sdl ? w->sdl.get() : nullptr, utf8Caption.c_str(),
                             utf8Text.c_str(), count, buttons, nullptr};
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) return 0;  // no box could be shown
  if (pressed < 0) return kind == MB_YESNO ? IDNO : (kind == MB_OK ? IDOK : IDCANCEL);  // closed
  return pressed;
}
