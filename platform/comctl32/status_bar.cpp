// The status window: a child window that paints its parts and their texts (FreeType
// glyphs of the system's sans-serif face) into its own pixels.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/comctl32.h"
#include "platform/gdi32.h"
#include "platform/gdi32/font_face.h"
#include "platform/user32.h"
#include "platform/user32/window_object.h"

namespace platform {
namespace {

constexpr int kMaxParts = 256;
constexpr int kTextPixels = 12;        // glyph size
constexpr std::uint32_t kFace = 0xF0F0F0;     // button face
constexpr std::uint32_t kShadow = 0xA0A0A0;
constexpr std::uint32_t kHighlight = 0xFFFFFF;
constexpr std::uint32_t kText = 0x000000;

struct StatusData {
  std::vector<int> edges{-1};
  std::vector<std::string> texts{std::string()};
};

std::map<HWND, StatusData>& bars() {
  static auto* m = new std::map<HWND, StatusData>;
  return *m;
}

StatusData* Data(HWND wnd) {
  auto it = bars().find(wnd);
  return it == bars().end() ? nullptr : &it->second;
}

// The face the bar's text is drawn with, opened once (null when there is none).
FT_Face TextFace() {
  static FT_Face face = nullptr;
  static bool tried = false;
  if (tried) return face;
  tried = true;
  LOGFONTA lf{};
  lf.lfHeight = -kTextPixels;
  lf.lfWeight = FW_NORMAL;
  lf.lfPitchAndFamily = static_cast<BYTE>(DEFAULT_PITCH | FF_SWISS);
  FontFaceChoice choice;
  if (!ChooseFontFace(lf, &choice)) return nullptr;
  face = OpenFontFace(choice);
  if (face && FT_Set_Pixel_Sizes(face, 0, kTextPixels) != 0) {
    FT_Done_Face(face);
    face = nullptr;
  }
  return face;
}

// Unicode code point of a Windows-1252 byte (0x80..0x9F hold the typographic characters).
FT_ULong CodePoint(unsigned char c) {
  static constexpr std::uint16_t k80[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  return c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : c;
}

struct Canvas {
  std::uint32_t* pixels;
  int width, height;
  void Put(int x, int y, std::uint32_t rgb) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint32_t& p = pixels[static_cast<std::size_t>(y) * width + x];
    p = (p & 0xFF000000u) | rgb;
  }
  void Fill(int l, int t, int r, int b, std::uint32_t rgb) {
    for (int y = std::max(t, 0); y < std::min(b, height); ++y)
      for (int x = std::max(l, 0); x < std::min(r, width); ++x) Put(x, y, rgb);
  }
  // Blends `rgb` over the pixel with coverage a (0..255).
  void Blend(int x, int y, std::uint32_t rgb, unsigned a) {
    if (x < 0 || y < 0 || x >= width || y >= height || a == 0) return;
    std::uint32_t& p = pixels[static_cast<std::size_t>(y) * width + x];
    std::uint32_t out = p & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      const unsigned d = (p >> shift) & 0xFF, s = (rgb >> shift) & 0xFF;
      out |= ((d * (255 - a) + s * a + 127) / 255) << shift;
    }
    p = out;
  }
};

// Draws `text` from x = left with its baseline at `baseline`, clipped at `right`.
void DrawText(Canvas& canvas, const std::string& text, int left, int right, int baseline) {
  FT_Face face = TextFace();
  if (!face) return;
  int pen = left;
  for (unsigned char c : text) {
    if (FT_Load_Char(face, CodePoint(c), FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
      for (unsigned row = 0; row < bm.rows; ++row)
        for (unsigned col = 0; col < bm.width; ++col) {
          const int x = pen + g->bitmap_left + static_cast<int>(col);
          if (x >= right) continue;
          canvas.Blend(x, baseline - g->bitmap_top + static_cast<int>(row), kText,
                       bm.buffer[static_cast<std::ptrdiff_t>(row) * bm.pitch + col]);
        }
    }
    pen += static_cast<int>(g->advance.x >> 6);
    if (pen >= right) break;
  }
}

void Paint(Window* w, const StatusData& data) {
  ChildState* backing = ChildBacking(w);
  if (!backing) return;
  Canvas canvas{backing->pixels.data(), backing->width, backing->height};
  canvas.Fill(0, 0, canvas.width, canvas.height, kFace);
  FT_Face face = TextFace();
  const int ascent = face ? static_cast<int>(face->size->metrics.ascender >> 6) : kTextPixels;
  const int descent = face ? static_cast<int>(-face->size->metrics.descender >> 6) : 0;
  const int baseline = (canvas.height - ascent - descent) / 2 + ascent;
  int left = 0;
  for (std::size_t i = 0; i < data.edges.size(); ++i) {
    int right = data.edges[i] < 0 ? canvas.width : std::min(data.edges[i], canvas.width);
    if (right <= left) continue;
    // A sunken frame, 2 pixels in from the bar's edges.
    const int t = 2, b = canvas.height - 1, r = right - 2;
    canvas.Fill(left, t, r, t + 1, kShadow);
    canvas.Fill(left, t, left + 1, b, kShadow);
    canvas.Fill(left, b - 1, r, b, kHighlight);
    canvas.Fill(r - 1, t, r, b, kHighlight);
    if (i < data.texts.size()) DrawText(canvas, data.texts[i], left + 4, r - 2, baseline);
    left = right;
  }
  backing->painted = true;
}

LRESULT StatusProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      StatusData data;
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
      if (!d || !edges || wParam == 0 || wParam > kMaxParts) return FALSE;
      d->edges.assign(edges, edges + wParam);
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
      const std::size_t part = wParam & 0xFF;
      if (!d || part >= d->texts.size()) return FALSE;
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
      if (msg == SB_GETTEXTA && lParam) std::memcpy(reinterpret_cast<char*>(lParam), t.c_str(), t.size() + 1);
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
  if (!platform::FindClass(STATUSCLASSNAMEA)) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = platform::StatusProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(0, MAKEINTRESOURCEA(IDC_ARROW));
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = STATUSCLASSNAMEA;
    if (!RegisterClassA(&wc)) return 0;
  }
  RECT client;
  GetClientRect(parent, &client);
  return CreateWindowExA(0, STATUSCLASSNAMEA, text, static_cast<DWORD>(style), 0, client.bottom - STATUSBAR_HEIGHT,
                         client.right, STATUSBAR_HEIGHT, parent, id, GetModuleHandleA(nullptr), nullptr);
}
