// The status window: a child window that paints its parts and their texts (FreeType
// glyphs of the system's sans-serif face, platform/gdi32/canvas.h) into its own pixels.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/comctl32.h"
#include "platform/gdi32.h"
#include "platform/gdi32/canvas.h"
#include "platform/user32.h"
#include "platform/user32/window_object.h"

namespace platform {
namespace {

// SB_SETPARTS refuses a count of 0 or more than this.
constexpr int kMaxParts = 256;
constexpr int kTextPixels = 12;        // glyph size
constexpr std::uint32_t kFace = 0xF0F0F0;     // button face
constexpr std::uint32_t kShadow = 0xA0A0A0;
constexpr std::uint32_t kHighlight = 0xFFFFFF;
constexpr std::uint32_t kText = 0x000000;

// Parallel lists, one entry per part. A new bar has one part whose edge -1 reaches the right end,
// and an empty text.
struct StatusData {
  std::vector<int> edges{-1};
  std::vector<std::string> texts{std::string()};
};

// Entries are made in WM_CREATE and erased in WM_NCDESTROY. The map is allocated once and never
// deleted, so no destructor runs for it at exit.
std::map<HWND, StatusData>& bars() {
  static auto* m = new std::map<HWND, StatusData>;
  return *m;
}

// Null for a handle this class did not create or has already destroyed.
StatusData* Data(HWND wnd) {
  auto it = bars().find(wnd);
  return it == bars().end() ? nullptr : &it->second;
}

// The face the bar's text is drawn with, opened once.
PixelFont& TextFont() {
  static auto* font = new PixelFont(kTextPixels);
  return *font;
}

void Paint(Window* w, const StatusData& data) {
  ChildState* backing = ChildBacking(w);
  if (!backing) return;
  Canvas canvas{backing->pixels.data(), backing->width, backing->height};
  canvas.Fill(0, 0, canvas.width, canvas.height, kFace);
  PixelFont& font = TextFont();
  // When the font failed to open, the glyph size stands in for the ascent.
  const int ascent = font.Ok() ? font.Ascent() : kTextPixels;
  const int descent = font.Descent();
  // Centres ascent plus descent in the bar: with height 22, ascent 10 and descent 3, this gives
  // (22 - 13) / 2 + 10 = 14.
  const int baseline = (canvas.height - ascent - descent) / 2 + ascent;
  int left = 0;
  for (std::size_t i = 0; i < data.edges.size(); ++i) {
    // Part i runs from the previous drawn edge to its own. An edge of -1, or one past the width,
    // reaches the bar's end.
    int right = data.edges[i] < 0 ? canvas.width : std::min(data.edges[i], canvas.width);
    // An edge not beyond the last drawn one skips the part without moving left: edges {100, 50,
    // -1} draw 0 to 100 and 100 to the end.
    if (right <= left) continue;
    // A sunken frame, 2 pixels in from the bar's edges.
    const int t = 2, b = canvas.height - 1, r = right - 2;
    canvas.Fill(left, t, r, t + 1, kShadow);
    canvas.Fill(left, t, left + 1, b, kShadow);
    canvas.Fill(left, b - 1, r, b, kHighlight);
    canvas.Fill(r - 1, t, r, b, kHighlight);
    // Text starts 4 pixels into the part, with r - 2 passed as its right limit.
    if (i < data.texts.size()) font.Draw(canvas, data.texts[i], left + 4, baseline, kText, r - 2);
    left = right;
  }
  backing->painted = true;
}

LRESULT StatusProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      StatusData data;
      // The text given to CreateWindowExA becomes part 0's text.
      if (cs && cs->lpszName) data.texts[0] = cs->lpszName;
      bars()[wnd] = std::move(data);
      return 0;
    }
    case WM_NCDESTROY:
      bars().erase(wnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(wnd, &ps);
      Window* w = FindWindow(wnd);
      if (StatusData* d = Data(wnd); d && w) Paint(w, *d);
      EndPaint(wnd, &ps);
      return 0;
    }
    case SB_SETPARTS: {
      StatusData* d = Data(wnd);
      const auto* edges = reinterpret_cast<const int*>(lParam);
      // On refusal the parts stay as they were.
      if (!d || !edges || wParam == 0 || wParam > kMaxParts) return FALSE;
      d->edges.assign(edges, edges + wParam);
      // Texts of parts that remain are kept, and new parts start empty.
      d->texts.resize(wParam);
      InvalidateRect(wnd, nullptr, TRUE);
      return TRUE;
    }
    case SB_GETPARTS: {
      StatusData* d = Data(wnd);
      if (!d) return 0;
      if (auto* out = reinterpret_cast<int*>(lParam))
        std::copy_n(d->edges.begin(), std::min<std::size_t>(wParam, d->edges.size()), out);
      return static_cast<LRESULT>(d->edges.size());
    }
    case SB_SETTEXTA: {
      StatusData* d = Data(wnd);
      // Only the low byte names the part; the upper bits are ignored.
      const std::size_t part = wParam & 0xFF;
      if (!d || part >= d->texts.size()) return FALSE;
      // A null text clears the part.
      d->texts[part] = lParam ? reinterpret_cast<const char*>(lParam) : "";
      InvalidateRect(wnd, nullptr, TRUE);
      return TRUE;
    }
    case SB_GETTEXTLENGTHA:
    case SB_GETTEXTA: {
      StatusData* d = Data(wnd);
      const std::size_t part = wParam & 0xFF;
      if (!d || part >= d->texts.size()) return 0;
      const std::string& t = d->texts[part];
      // Copies the whole text and its terminator, so the buffer must hold length + 1 bytes.
      if (msg == SB_GETTEXTA && lParam) std::memcpy(reinterpret_cast<char*>(lParam), t.c_str(), t.size() + 1);
      // Capped so the length fits the result's low word.
      return static_cast<LRESULT>(std::min<std::size_t>(t.size(), 0xFFFF));
    }
    default:
      return DefWindowProcA(wnd, msg, wParam, lParam);
  }
}

}  // namespace
}  // namespace platform

HWND CreateStatusWindowA(LONG style, LPCSTR text, HWND parent, UINT id) {
  if (!platform::FindWindow(parent)) return 0;
  // The class is registered on the first call only.
  if (!platform::FindClass(STATUSCLASSNAMEA)) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = platform::StatusProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(0, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = STATUSCLASSNAMEA;
    if (!RegisterClassA(&wc)) return 0;
  }
  RECT client;
  GetClientRect(parent, &client);
  // The bar is placed at the bottom of the parent's client area and spans its width. The id goes
  // through the menu argument, as it does for child windows.
  const int height = 22;  // pixels, as Windows 10 makes it at 96 dpi
  return CreateWindowExA(0, STATUSCLASSNAMEA, text, static_cast<DWORD>(style), 0, client.bottom - height,
                         client.right, height, parent, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), GetModuleHandleA(nullptr), nullptr);
}
